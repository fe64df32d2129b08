#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

// A program run by a test through the shell: its exit code (-1 when it did not exit normally) and
// everything it wrote to stdout and stderr.
struct HostRun {
    int exitCode = -1;
    std::string output;
};

inline HostRun runCommand(const std::string& cmd)
{
    HostRun run;
    if (FILE* pipe = popen((cmd + " 2>&1").c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, pipe) != nullptr) {
            run.output += buf;
        }
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

// The desktop host on the game's package and a writable folder of the tests, with `args`.
inline HostRun runHost(const std::string& args)
{
    return runCommand(std::string(DICE_DESKTOP_BINARY) + " --package " + DICE_RESOURCES + " --writable "
        + ::testing::TempDir() + "host-writable " + args);
}
