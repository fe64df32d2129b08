#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "../../desktop/DesktopHost.h"

namespace {

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult runHost(const std::string& args)
{
    std::string cmd = std::string(DICE_DESKTOP_BINARY) + " --package " + DICE_RESOURCES + " --writable "
        + ::testing::TempDir() + "host-writable " + args + " 2>&1";
    RunResult r { -1, "" };
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) {
        return r;
    }
    char buf[256];
    while (fgets(buf, sizeof buf, p) != nullptr) {
        r.output += buf;
    }
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace

TEST(DesktopHost, ExitsZeroAfterTheGivenFrames)
{
    RunResult r = runHost("--frames 10");
    EXPECT_EQ(0, r.exitCode) << r.output;
}

TEST(DesktopHost, UntilViewTimesOutWithNonZero)
{
    RunResult r = runHost("--frames 3 --fast --until-view 4242");
    EXPECT_NE(0, r.exitCode) << r.output;
}

TEST(DesktopHost, OptionErrors)
{
    const char* bad[][2] = { { "--frames", "x" }, { "--seconds", "-1" }, { "--bogus", "" }, { "--until-view", "" } };
    for (auto& b : bad) {
        DesktopHost::Options o;
        std::string error;
        std::vector<std::string> args { b[0] };
        if (b[1][0] != '\0') {
            args.push_back(b[1]);
        }
        EXPECT_FALSE(DesktopHost::parseOptions(args, o, error)) << b[0];
        EXPECT_FALSE(error.empty());
    }
    DesktopHost::Options o;
    std::string error;
    ASSERT_TRUE(DesktopHost::parseOptions({ "--seconds", "2.5", "--until-view", "1002", "--fast" }, o, error));
    EXPECT_DOUBLE_EQ(2.5, o.seconds);
    EXPECT_EQ(1002, o.untilView);
    EXPECT_FALSE(o.realTime);
}
