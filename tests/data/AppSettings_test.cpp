/*
 * Checks that the settings loader accepts the packaged settings.json, and that it refuses bad text
 * as a whole, keeping the URL already held and leaving loaded false.
 */
#include <gtest/gtest.h>

#include "data/AppSettings.h"

TEST(AppSettings, PackageFileLoads)
{
    AppSettings s;
    ASSERT_TRUE(s.loadFromFile(std::string(DICE_RESOURCES) + "/settings.json"));
    EXPECT_FALSE(s.defaultGameServerHost.empty());
    EXPECT_EQ(3u, s.guestRegistrationCode.size());
}

TEST(AppSettings, BadInputLeavesValuesUnchanged)
{
    // The first two objects carry a valid defaultConfigUrl and fail on the key array, which is too
    // short or holds 256, so a loader that stored fields while parsing would leave "a" instead of
    // "keep".
    const char* cases[] = {
        "", "[]", "{not json",
        R"({"defaultConfigUrl":"a","defaultGameServerHost":"b","guestRegistrationCode":"123","scramblerInitialKey":[1,2,3]})",
        R"({"defaultConfigUrl":"a","defaultGameServerHost":"b","guestRegistrationCode":"123","scramblerInitialKey":[1,2,3,4,5,6,7,256]})",
        R"({"defaultConfigUrl":1,"defaultGameServerHost":"b","guestRegistrationCode":"123","scramblerInitialKey":[1,2,3,4,5,6,7,8]})",
    };
    for (const char* text : cases) {
        AppSettings s;
        s.defaultConfigUrl = "keep";
        EXPECT_FALSE(s.loadFromText(text)) << text;
        EXPECT_EQ("keep", s.defaultConfigUrl) << text;
        EXPECT_FALSE(s.loaded);
    }
}
