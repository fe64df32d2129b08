/*
 * Checks the helper functions for stored player data, the sealed password, texts, paths, random
 * draws, distances, times and prices. The fixture starts each test with a new data singleton and
 * an empty list of captured log lines, which the password tests search for clear text. Those tests
 * look at both ends: the value the helper returns and the raw value in the store, which depends on
 * a key file in the writable folder. Most of the others run tables of inputs and expected results,
 * with the random source and the clock set by the test where they matter.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/EngineTestFixture.h"
#include "common/TempFolder.h"
#include "data/DataManager.h"
#include "data/TemplateInfo.h"
#include "engine/FileAccess.h"
#include "engine/FileUserDefaults.h"
#include "engine/Log.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/UserDefaults.h"
#include "framework/DeviceSecretBox.h"
#include "framework/FuncHelper.h"

namespace {

// The store key behind FuncHelper::kPassword. The tests write through the helper and look here for
// the raw value, so the two must stay in step.
const std::string kPasswordKey = "playerdata_5";

class FuncHelperTest : public EngineTestFixture
{
protected:
    // The base class goes first. The singleton is then dropped so that a language or tips set by
    // one test do not reach the next, and old log lines are cleared before the sink starts to
    // collect new ones.
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        DataManager::destoryInstance();
        logLines().clear();
        engine::setLogSink([](engine::LogLevel, const char* line) { logLines().emplace_back(line); });
    }
    // The sink comes off before the singleton and the base fixture are torn down, so nothing
    // logged from there on is collected.
    void TearDown() override
    {
        engine::setLogSink(nullptr);
        DataManager::destoryInstance();
        EngineTestFixture::TearDown();
    }

    // A function-level static lets the sink, a lambda without captures, reach the list. It lives
    // across tests, which is why SetUp has to clear it.
    static std::vector<std::string>& logLines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static bool logMentions(const std::string& text)
    {
        for (const std::string& line : logLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // The value as it lies in the store, without the unsealing that getPlayerData does.
    std::string storedPassword() const { return userDefaults().getString(kPasswordKey); }
};

// ---------------------------------------------------------------- player data

TEST_F(FuncHelperTest, PlayerDataIsStoredFlushedAndNeverClearedByAnEmptyText)
{
    EXPECT_EQ("", FuncHelper::getPlayerData(3)) << "absent reads as empty";

    EXPECT_TRUE(FuncHelper::setPlayerData(3, "player@example.com"));
    EXPECT_EQ("player@example.com", FuncHelper::getPlayerData(3));
    // The number of the entry is appended to a fixed prefix, giving one key for each kind of data.
    EXPECT_EQ("player@example.com", userDefaults().getString("playerdata_3"));
    EXPECT_TRUE(userDefaults().unflushedKeys().empty()) << "every write is flushed";

    // An empty text is refused with false and the earlier value stays, so this call cannot be used
    // to erase an entry.
    EXPECT_FALSE(FuncHelper::setPlayerData(3, ""));
    EXPECT_EQ("player@example.com", FuncHelper::getPlayerData(3));
}

TEST_F(FuncHelperTest, GuideProgressIsDecimalTextAndAbsentReadsZero)
{
    EXPECT_EQ(0, FuncHelper::getGuideIndex(7));
    EXPECT_EQ(0, FuncHelper::getGuideIndex(FuncHelper::kFirstGameGuide));

    FuncHelper::setGuideIndex(FuncHelper::kFirstGameGuide, 500);
    EXPECT_EQ("500", userDefaults().getString("guideIndex_5"));
    EXPECT_TRUE(userDefaults().unflushedKeys().empty());
    EXPECT_EQ(500, FuncHelper::getGuideIndex(5));
    EXPECT_EQ(0, FuncHelper::getGuideIndex(7)) << "the shop guide is read and never written";

    // Written straight to the store, since setGuideIndex takes a number and could not produce such
    // a value.
    userDefaults().setString("guideIndex_9", "not a number");
    EXPECT_EQ(0, FuncHelper::getGuideIndex(9));
}

// ---------------------------------------------------------------- the protected password

TEST_F(FuncHelperTest, PasswordIsStoredSealedAndReadBackInTheClear)
{
    const std::string password = "s3cret-Passw0rd";
    ASSERT_TRUE(FuncHelper::setPlayerData(FuncHelper::kPassword, password));

    const std::string stored = storedPassword();
    EXPECT_EQ(std::string::npos, stored.find(password)) << "the clear text never reaches the store";
    EXPECT_TRUE(DeviceSecretBox::isSealed(stored));
    EXPECT_EQ(password, FuncHelper::getPlayerData(FuncHelper::kPassword));
    EXPECT_FALSE(logMentions(password));

    // Sealing the same password again gives another stored value (a fresh nonce each time).
    ASSERT_TRUE(FuncHelper::setPlayerData(FuncHelper::kPassword, password));
    EXPECT_NE(stored, storedPassword());

    struct stat info {};
    ASSERT_EQ(0, ::stat(DeviceSecretBox::keyFilePath().c_str(), &info));
    // st_mode also holds the file type, so the mask leaves just the permission bits: read and
    // write for the owner, nothing for others.
    EXPECT_EQ(0600u, info.st_mode & 0777u) << "the device key is for the app alone";
    EXPECT_EQ(32, info.st_size);
}

TEST_F(FuncHelperTest, PasswordSurvivesARestartOverTheSameFiles)
{
    const std::string file = writableFolder().file(engine::FileUserDefaults::kFileName);
    // A store kept in a file replaces the shared one, because a restart can only be played out if
    // the data outlives the store object.
    engine::UserDefaults::setShared(std::make_unique<engine::FileUserDefaults>(file));
    ASSERT_TRUE(FuncHelper::setPlayerData(FuncHelper::kPassword, "pässwörd"));
    ASSERT_TRUE(FuncHelper::setPlayerData(FuncHelper::kAccount, "guest123"));

    // A new process: a fresh store instance reads the same file and the same device key.
    engine::UserDefaults::setShared(std::make_unique<engine::FileUserDefaults>(file));
    EXPECT_EQ("pässwörd", FuncHelper::getPlayerData(FuncHelper::kPassword));
    EXPECT_EQ("guest123", FuncHelper::getPlayerData(FuncHelper::kAccount));
    // Searches the raw bytes of the file, so the clear password would be found under whichever key
    // it was written.
    EXPECT_EQ(std::string::npos, TempFolder::read(file).find("pässwörd"));
}

TEST_F(FuncHelperTest, ClearPasswordOfAnEarlierInstallIsTakenOnceAndSealed)
{
    // Puts a clear text in the store directly, past the sealing that setPlayerData would do.
    userDefaults().setString(kPasswordKey, "legacy-pass");

    // This read also writes: finding a value that is not sealed, it returns it and stores the
    // sealed form in its place, which the next lines check.
    EXPECT_EQ("legacy-pass", FuncHelper::getPlayerData(FuncHelper::kPassword));
    EXPECT_TRUE(DeviceSecretBox::isSealed(storedPassword()));
    EXPECT_EQ(std::string::npos, storedPassword().find("legacy-pass"));
    EXPECT_TRUE(userDefaults().unflushedKeys().empty());
    EXPECT_EQ("legacy-pass", FuncHelper::getPlayerData(FuncHelper::kPassword)) << "and reads the same later";
}

TEST_F(FuncHelperTest, DamagedOrForeignPasswordReadsEmpty)
{
    ASSERT_TRUE(FuncHelper::setPlayerData(FuncHelper::kPassword, "right-one"));
    const std::string good = storedPassword();
    std::string flipped = good;
    // Swaps the third character from the end for 'A', or for 'B' if it is 'A' already, so the
    // value always differs. The place lies before any base64 padding, which is at most two
    // characters.
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';

    const std::string prefix = DeviceSecretBox::kSealedPrefix;
    const std::vector<std::string> damaged = {
        flipped,                          // one character changed: the authenticator fails
        good.substr(0, good.size() / 2),  // cut short
        prefix,                           // nothing after the prefix
        prefix + "%%%% not base64 %%%%",
        prefix + "AAAA",                  // shorter than a nonce and an authenticator
    };
    for (const std::string& value : damaged) {
        userDefaults().setString(kPasswordKey, value);
        EXPECT_EQ("", FuncHelper::getPlayerData(FuncHelper::kPassword)) << value;
        // The values must count as sealed though they cannot be opened. Taken for clear text, they
        // would be returned as the password and sealed again, which would destroy the stored
        // value.
        EXPECT_EQ(value, storedPassword()) << "an unreadable value is left as it is";
    }

    // Sealed on another device: this device's key is different.
    userDefaults().setString(kPasswordKey, good);
    ASSERT_EQ(0, ::unlink(DeviceSecretBox::keyFilePath().c_str()));
    // This key has the right size but other bytes, so the sealed value is well formed and still
    // must not open.
    ASSERT_TRUE(TempFolder::write(DeviceSecretBox::keyFilePath(), std::string(32, 'k')));
    EXPECT_EQ("", FuncHelper::getPlayerData(FuncHelper::kPassword));

    // A damaged key file (wrong size) opens nothing, and the next write replaces it.
    ASSERT_TRUE(TempFolder::write(DeviceSecretBox::keyFilePath(), "short"));
    EXPECT_EQ("", FuncHelper::getPlayerData(FuncHelper::kPassword));
    // Writing recovers by making a new key, while the reads before it only report an empty
    // password. Values sealed under the former key stay unreadable.
    ASSERT_TRUE(FuncHelper::setPlayerData(FuncHelper::kPassword, "new-one"));
    EXPECT_EQ("new-one", FuncHelper::getPlayerData(FuncHelper::kPassword));
    EXPECT_FALSE(logMentions("right-one"));
    EXPECT_FALSE(logMentions("new-one"));
}

TEST_F(FuncHelperTest, PasswordIsNotStoredWhenItCannotBeProtected)
{
    // The writable folder is gone and cannot be made again: no key, so nothing is stored at all.
    ASSERT_TRUE(TempFolder::write(writableFolder().file("blocker"), "x"));
    // A folder cannot be made beneath a regular file, so creating the key file has to fail.
    engine::FileAccess::shared().setWritableFolder(writableFolder().file("blocker") + "/sub");
    EXPECT_FALSE(FuncHelper::setPlayerData(FuncHelper::kPassword, "clear-text"));
    // The failure must not fall back to storing the clear text, so the key is absent altogether.
    EXPECT_FALSE(userDefaults().contains(kPasswordKey));
    EXPECT_FALSE(logMentions("clear-text"));
}

// ---------------------------------------------------------------- texts

TEST_F(FuncHelperTest, SplitKeepsEmptyPiecesAndTheLastOne)
{
    struct Case
    {
        std::string text, separator;
        std::vector<std::string> pieces;
    };
    // N separators give N + 1 pieces, so an empty text still gives one empty piece. The four bars
    // hold two separators in a row, with an empty piece between them. An empty separator splits
    // nothing.
    const Case cases[] = {
        { "a,b,c", ",", { "a", "b", "c" } },
        { "a,,b", ",", { "a", "", "b" } },
        { ",a,", ",", { "", "a", "" } },
        { "", ",", { "" } },
        { "host1:80||||host2:81", "||", { "host1:80", "", "host2:81" } },
        { "abc", "", { "abc" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pieces, FuncHelper::split(c.text, c.separator)) << c.text;
    }
}

TEST_F(FuncHelperTest, Utf8SplittingTakesWholeCharactersAndStepsOverBadBytes)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> pieces;
    };
    // A byte that does not begin a complete character becomes a piece of its own, and scanning
    // goes on at the very next byte. In "\xE9x\xBB\x91" the first byte calls for two continuation
    // bytes but 'x' follows, so it stands alone, 'x' is kept as a character, and the two stray
    // continuation bytes come out singly. No byte is lost.
    const Case cases[] = {
        { "a黑b", { "a", "黑", "b" } },
        { "é😀", { "é", "😀" } },
        { "\x80z", { "\x80", "z" } },            // a continuation byte cannot start a character
        { "\xE9\xBB", { "\xE9", "\xBB" } },       // a character cut short at the end
        { "\xE9x\xBB\x91", { "\xE9", "x", "\xBB", "\x91" } },
        { "\xFF\xC0", { "\xFF", "\xC0" } },
        { "", {} },
    };
    for (const Case& c : cases) {
        std::vector<std::string> list;
        FuncHelper::parseUTF8(c.text, list);
        EXPECT_EQ(c.pieces, list) << c.text;
    }
}

TEST_F(FuncHelperTest, EmailNeedsADotAfterTheAt)
{
    // The check is only for a dot somewhere after the at sign, which is why "@." passes. In
    // "first.last@host" the dot comes before it, so that text fails.
    const std::pair<std::string, bool> cases[] = {
        { "a@b.c", true }, { "first.last@host", false }, { "a.b@c.d", true }, { "nobody", false }, { "@.", true },
        { "a@b", false },
    };
    for (const auto& [text, email] : cases) {
        EXPECT_EQ(email, FuncHelper::isEmail(text)) << text;
    }
    EXPECT_EQ(" spaced text ", FuncHelper::clearSpace(" spaced text "));
    // The optional second argument goes in front of the number; left out, the number stands alone.
    EXPECT_EQ("cardinfo12", FuncHelper::getStringByInt(12, "cardinfo"));
    EXPECT_EQ("-3", FuncHelper::getStringByInt(-3));
}

TEST_F(FuncHelperTest, LanguageFoldersFollowTheStoredLanguage)
{
    // The language is looked up on each call, so changing the index takes effect at once: 1
    // selects chn and 2 selects eng. The modal path has an extra "pic" folder before the language.
    DataManager::GetInstance()->languageIndex = 1;
    EXPECT_EQ("lan/chn/btn_ok.png", FuncHelper::getLanguagePicPath("btn_ok.png"));
    EXPECT_EQ("lan/pic/chn/uitext.xml", FuncHelper::getLanguageModalPath("uitext.xml"));
    DataManager::GetInstance()->languageIndex = 2;
    EXPECT_EQ("lan/eng/btn_ok.png", FuncHelper::getLanguagePicPath("btn_ok.png"));
    EXPECT_EQ("lan/pic/eng/uitext.xml", FuncHelper::getLanguageModalPath("uitext.xml"));
    EXPECT_EQ(std::string(DICE_TEST_FIXTURES) + "/ui/x.json", FuncHelper::getFilePath("ui/x.json"));
}

TEST_F(FuncHelperTest, TemplatePicturesByType)
{
    TemplateInfo info;
    info.setPicName("item/horn");
    // Types 4 and 6 take the "-0" picture, while 1 and 5 use the plain name. The same object is
    // reused with only its type changed, so the suffix must not stick to the stored name.
    const std::pair<int, std::string> cases[] = {
        { 4, "item/horn-0.png" }, { 6, "item/horn-0.png" }, { 1, "item/horn.png" }, { 5, "item/horn.png" },
    };
    for (const auto& [type, picture] : cases) {
        info.setType(type);
        EXPECT_EQ(picture, FuncHelper::getTemplatePic(&info)) << type;
        EXPECT_EQ(picture, FuncHelper::getItemPic(&info)) << type;
    }
    EXPECT_EQ("", FuncHelper::getTemplatePic(nullptr));
}

// ---------------------------------------------------------------- numbers

TEST_F(FuncHelperTest, RandomNumbersComeFromTheInjectedSource)
{
    // Each call uses up one scripted value and returns its remainder: 7 % 5 = 2 and 12 % 10 = 2.
    // The last value has the top bit set and must be reduced as unsigned, giving 3; as a signed -1
    // it would give a negative result.
    scriptRandom({ 0, 7, 12, 0xFFFFFFFFu });
    EXPECT_EQ(0, FuncHelper::getRandom(5));
    EXPECT_EQ(2, FuncHelper::getRandom(5));
    EXPECT_EQ(2, FuncHelper::getRandom(10));
    EXPECT_EQ(static_cast<int>(0xFFFFFFFFu % 6u), FuncHelper::getRandom(6));

    // A fixed seed makes the 200 rounds repeatable, so the check that all six values turn up
    // cannot fail by chance from run to run.
    seedRandom(42);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(0, FuncHelper::getRandom(1));
        const int value = FuncHelper::getRandom(6);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 6);
        seen.insert(value);
    }
    EXPECT_EQ(6u, seen.size());
    // A count of zero or less gives 0, where a plain remainder would divide by zero.
    for (int n : { 0, -1, -100 }) {
        EXPECT_EQ(0, FuncHelper::getRandom(n)) << n;
    }
}

TEST_F(FuncHelperTest, LoadingTipIsDrawnAmongTheTipsPresent)
{
    std::string tip = "unchanged";
    DataManager::GetInstance()->loadingTips.clear();
    EXPECT_FALSE(FuncHelper::getRandomLoadingTip(tip));
    // With no tips the output argument is left alone, so a caller has to look at the return value.
    EXPECT_EQ("unchanged", tip);

    // Numbers with a gap: every draw lands on a tip, and the highest number is reachable.
    DataManager::GetInstance()->loadingTips = { { 0, "first" }, { 2, "third" }, { 7, "eighth" } };
    // The draw picks a position among the tips and not a tip number: positions 0, 1 and 2 lead to
    // numbers 0, 2 and 7. Drawing a number instead could land in the gap at 1.
    scriptRandom({ 0, 1, 2 });
    std::vector<std::string> drawn;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(FuncHelper::getRandomLoadingTip(tip));
        drawn.push_back(tip);
    }
    EXPECT_EQ(std::vector<std::string>({ "first", "third", "eighth" }), drawn);
}

TEST_F(FuncHelperTest, GreatCircleDistanceInKilometres)
{
    struct Case
    {
        double lon1, lat1, lon2, lat2, km;
    };
    // The expected lengths match an equatorial radius of about 6378 km: 6378.137 × π / 180 is
    // 111.319 for one degree, and 180 times that is about 20037.5.
    const Case cases[] = {
        { 116.4, 39.9, 116.4, 39.9, 0.0 },
        { 0, 0, 1, 0, 111.319 },       // one degree along the equator
        { 0, 0, 180, 0, 20037.5 },     // half way round: rounding must not give NaN
        { 121.47, 31.23, 116.40, 39.90, 1068.0 },
    };
    for (const Case& c : cases) {
        const double km = FuncHelper::GetDistanceByLongitudeLatitude(c.lon1, c.lat1, c.lon2, c.lat2);
        EXPECT_FALSE(std::isnan(km));
        // The tolerance is 0.2 percent plus 10 metres. One degree may be off by about 0.23 km,
        // while for equal points, where the percentage is zero, the fixed part alone remains.
        EXPECT_NEAR(c.km, km, c.km * 0.002 + 0.01) << c.lon1 << "," << c.lat1 << " " << c.lon2 << "," << c.lat2;
    }
}

TEST_F(FuncHelperTest, WallClockInHundredths)
{
    setWallClock(1400000000, 25);
    // 1400000000 × 100 + 25. The result does not fit in 32 bits, so the time has to be carried in
    // 64.
    EXPECT_EQ(140000000025, FuncHelper::getTime());
}

TEST_F(FuncHelperTest, FormatTextsAreFilledOnlyWhenTheirArgumentsMatch)
{
    using Args = std::vector<FuncHelper::FormatArg>;
    struct Case
    {
        std::string format;
        Args args;
        std::string text;
    };
    // Filling is all or nothing. Only %d, %s and %% are understood, and the arguments must agree
    // in number, order and kind; otherwise the format comes back untouched, with even its valid
    // parts unfilled, as "%d/%d" with one argument shows. Numbers are 64-bit, hence the INT64_MAX
    // row.
    const Case cases[] = {
        { "缺少%d金币，用%d钻石购买？", { 850, 9 }, "缺少850金币，用9钻石购买？" },
        { "%s %d级（%d/%d）", { "仓库", 2, 10, 40 }, "仓库 2级（10/40）" },
        { "%s到%s", { std::string("a"), std::string("") }, "a到" },
        { "%d", { -1LL }, "-1" },
        { "%d", { INT64_MAX }, "9223372036854775807" },
        { "100%%", {}, "100%" },
        { "%d%%", { 5 }, "5%" },
        { "no format", {}, "no format" },
        // A text where a number goes and the other way round.
        { "%s金币", { 10 }, "%s金币" },
        { "%d金币", { "10" }, "%d金币" },
        // Too few and too many arguments.
        { "%d/%d", { 1 }, "%d/%d" },
        { "%d", { 1, 2 }, "%d" },
        { "plain", { 1 }, "plain" },
        // Anything else after a percent sign, including a trailing one.
        { "%02d:%02d", { 1, 2 }, "%02d:%02d" },
        { "%ld秒", { 3 }, "%ld秒" },
        { "50%", {}, "50%" },
        { "%n%s", { "x" }, "%n%s" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, FuncHelper::formatText(c.format, c.args)) << c.format;
    }
}

TEST_F(FuncHelperTest, TimeTextsByTheStrictRule)
{
    // A larger unit is used only when the remaining time is strictly more than one of it, and
    // parts that are zero are left out. So 3600 is not yet an hour and reads as 60 minutes, while
    // 3660 takes one hour and leaves 60 seconds, which is not more than a minute and stays in
    // seconds. Zero and negative times give an empty text.
    const std::pair<int64_t, std::string> cases[] = {
        { -5, "" },
        { 0, "" },
        { 1, "1秒" },
        { 59, "59秒" },
        { 60, "60秒" },
        { 61, "1分1秒" },
        { 3600, "60分" },
        { 3601, "1小时1秒" },
        { 3660, "1小时60秒" },
        { 86400, "24小时" },
        { 86401, "1天1秒" },
        { 90061, "1天1小时1分1秒" },
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(text, FuncHelper::getTimeString(seconds)) << seconds;
    }
}

TEST_F(FuncHelperTest, DiamondPricesNeverComeFromAnUnknownRate)
{
    struct Case
    {
        int64_t seconds;
        int minutesPerDiamond;
        int diamonds;
    };
    // Two roundings up follow each other, first to whole minutes and then to whole diamonds: 601 s
    // is 11 minutes, and at 10 minutes for each diamond that costs 2. A rate of zero or less, or
    // no time left, costs 0. The last row is capped at INT32_MAX, and the rounding must not
    // overflow on the way there.
    const Case finishNow[] = {
        { 61, 10, 1 },     // 2 minutes
        { 601, 10, 2 },    // 11 minutes
        { 3601, 10, 7 },   // 61 minutes
        { 60, 1, 1 },
        { 0, 10, 0 },
        { -30, 10, 0 },
        { 600, 0, 0 },     // no rate yet
        { 600, -1, 0 },
        { INT64_MAX, 1, INT32_MAX },
    };
    for (const Case& c : finishNow) {
        EXPECT_EQ(c.diamonds, FuncHelper::getFinishNowDiamond(c.seconds, c.minutesPerDiamond))
            << c.seconds << " s at " << c.minutesPerDiamond;
    }
    // Coins are rounded up to whole diamonds as well: 250 at 100 for each needs 3, while 200
    // divides evenly and needs 2. A missing rate or a negative amount gives 0.
    EXPECT_EQ(3, FuncHelper::getDiamondsForCoins(250, 100));
    EXPECT_EQ(2, FuncHelper::getDiamondsForCoins(200, 100));
    EXPECT_EQ(0, FuncHelper::getDiamondsForCoins(250, 0));
    EXPECT_EQ(0, FuncHelper::getDiamondsForCoins(250, -1));
    EXPECT_EQ(0, FuncHelper::getDiamondsForCoins(-10, 100));
}

} // namespace
