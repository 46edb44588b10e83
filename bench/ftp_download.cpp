// LinkAgent's table download against curl: a 100 MB table on the loopback
// FTP server (pyftpdlib), fetched by `LinkAgent LOGIN` (an ATCARQ.BIN
// listing it with its size and CRC; the time is the program's whole run,
// start to exit) and by `curl -o` into the same folder, in the same run, in
// turns; and the same LinkAgent run with nothing listed, so the time the
// table itself costs is told apart from the program's start and logon.
// Memory: LinkAgent's peak resident size (wait4's ru_maxrss) in that
// run against a LOGIN run with nothing to fetch (its idle size).
// Usage: ftp_download [MB] [rounds]
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FtpServerProcess.h"
#include "vtx/platform/Crc32.h"
#include "vtx/platform/IniFile.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
};

Run runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::fflush(stdout);
    const auto started = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Run r;
    r.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    r.maxRssKb = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const size_t mb = argc > 1 ? std::stoul(argv[1]) : 100;
    const int rounds = argc > 2 ? std::stoi(argv[2]) : 3;
    char templ[] = "/tmp/ftp_download.XXXXXX";
    const std::string root = ::mkdtemp(templ);
    ::setenv("VTX_ROOT", root.c_str(), 1);
    ::unsetenv("VTX_WINDIR");
    const std::string ftp = root + "/ftp", install = root + "/C/Vantrix";
    fs::create_directories(ftp);
    fs::create_directories(install);

    std::string block(1 << 20, '\0');
    std::uint32_t crc = vtx::platform::kCrc32Mpeg2Start;
    {
        std::ofstream out(ftp + "/BIG.BIN", std::ios::binary);
        for (size_t i = 0; i < mb; ++i) {
            for (size_t k = 0; k < block.size(); ++k)
                block[k] = static_cast<char>((k * 31 + i * 7) & 0xFF);
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            crc = vtx::platform::crc32Mpeg2(block, crc);
        }
    }
    const std::string size = std::to_string(mb << 20);
    vtx::linkagent::test::FtpServerProcess server(ftp);
    if (!server.start()) {
        std::fprintf(stderr, "the FTP server did not start\n");
        return 1;
    }
    const std::string core = install + "/CORE.INI";
    vtx::platform::iniWrite(core, {{"CONFIG", "_TSTPRM_FTPSERVER", "127.0.0.1"},
                                   {"CONFIG", "PORT", std::to_string(server.port())},
                                   {"CONFIG", "PASSIVE MODE", "S"},
                                   {"CONFIG", "ESTAB_CODE", "12345"},
                                   {"CONFIG", "PWD", "secret"}});
    const std::string agent = std::string(VTX_BIN_DIR) + "/LinkAgent";
    const Run idle = runProgram({agent, "LOGIN"});

    const std::string url = "ftp://12345:secret@127.0.0.1:" + std::to_string(server.port()) +
                            "/BIG.BIN";
    double bestAgent = 1e9, bestCurl = 1e9, bestIdle = idle.seconds;
    long peak = 0;
    for (int round = 0; round < rounds; ++round) {
        // The program's run with nothing listed: start, logon, the route
        // file and list look-ups, end (what the download of the table adds
        // to LinkAgent's run is the difference).
        fs::remove(ftp + "/ATCARQ.BIN");
        bestIdle = std::min(bestIdle, runProgram({agent, "LOGIN"}).seconds);
        const Run c = runProgram({"/usr/bin/curl", "-s", "-o", install + "/CURL.BIN", url});
        fs::remove(install + "/CURL.BIN");
        std::ofstream(ftp + "/ATCARQ.BIN")
            << "[LIST]\r\nCount=1\r\n0001=BIG.BIN;" << size << ";"
            << vtx::platform::crcText(crc) << ";\r\n";
        const Run a = runProgram({agent, "LOGIN"});
        const bool stored = fs::exists(install + "/BIG.BIN") &&
                            fs::file_size(install + "/BIG.BIN") == (mb << 20);
        fs::rename(ftp + "/BIG.BIN.OLD", ftp + "/BIG.BIN");
        fs::remove(install + "/BIG.BIN");
        fs::remove(install + "/BIG.BIN.OLD");
        std::printf("round %d: curl %.3f s (status %d), LinkAgent %.3f s (status %d, %s), "
                    "peak %ld kB\n",
                    round + 1, c.seconds, c.status, a.seconds, a.status,
                    stored ? "stored" : "NOT STORED", a.maxRssKb);
        bestAgent = std::min(bestAgent, a.seconds);
        bestCurl = std::min(bestCurl, c.seconds);
        peak = std::max(peak, a.maxRssKb);
    }
    std::printf("%zu MB: curl best %.3f s, LinkAgent best %.3f s, ratio %.2f\n", mb, bestCurl,
                bestAgent, bestAgent / bestCurl);
    std::printf("LinkAgent's run with nothing to fetch %.3f s; the table's download itself "
                "%.3f s, ratio to curl %.2f (curl does not flush the file to disk, LinkAgent does)\n",
                bestIdle, bestAgent - bestIdle, (bestAgent - bestIdle) / bestCurl);
    std::printf("LinkAgent peak resident %ld kB, idle run %ld kB, over idle %ld kB\n", peak,
                idle.maxRssKb, peak - idle.maxRssKb);
    fs::remove_all(root);
    return 0;
}
