#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "../../desktop/DesktopHost.h"
#include "HostRun.h"

TEST(DesktopHost, ExitsZeroAfterTheGivenFrames)
{
    HostRun r = runHost("--frames 10");
    EXPECT_EQ(0, r.exitCode) << r.output;
}

TEST(DesktopHost, UntilViewTimesOutWithNonZero)
{
    HostRun r = runHost("--frames 3 --fast --until-view 4242");
    EXPECT_NE(0, r.exitCode) << r.output;
}

TEST(DesktopHost, OptionErrors)
{
    const char* bad[][2] = { { "--frames", "x" }, { "--seconds", "-1" }, { "--bogus", "" }, { "--until-view", "" },
        { "--language", "fr" }, { "--language", "" }, { "--density", "0" }, { "--density", "high" } };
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
    // English and 160 dpi unless told, whatever the machine's locale.
    EXPECT_FALSE(o.chinese);
    EXPECT_EQ(160, o.dpi);
    ASSERT_TRUE(DesktopHost::parseOptions({ "--language", "chn", "--density", "480" }, o, error));
    EXPECT_TRUE(o.chinese);
    EXPECT_EQ(480, o.dpi);
}

// A newcomer's run from another folder with relative folders: the tables land in the writable folder
// given and are read from there, and the sample tables are clean (no damaged rows logged). Waiting for
// the home page needs no run time of its own (as ./run.sh --until-view 1002 runs).
TEST(DesktopHost, RelativeFoldersAndTheSampleTablesGiveACleanStart)
{
    const std::string base = ::testing::TempDir() + "host-relative-" + std::to_string(getpid());
    ASSERT_EQ(0, system(("mkdir -p " + base).c_str()));
    const std::string cmd = "cd " + base + " && " + DICE_LOCAL_RUN_BINARY + " " + DICE_RESOURCES + " "
        + DICE_SAMPLE_TABLES + " " + DICE_DESKTOP_BINARY + " --writable device --until-view 1002 --fast";
    const HostRun r = runCommand(cmd);
    ASSERT_EQ(0, r.exitCode) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("view 1002\n")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("file missing")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("missing fields")) << r.output;
    for (const char* table : { "bi.png", "bt.png", "ct.png", "ci.png", "hi.png", "ii.png", "li.png", "si.png", "vip.png" }) {
        EXPECT_EQ(0, access((base + "/device/" + table).c_str(), F_OK)) << table;
    }
    EXPECT_EQ(0, system(("rm -rf " + base).c_str()));
}
