/*
 * Checks that stored settings keep their values and types, both in a store backed by a text file
 * and in one held in memory. The file tests write through one store object, let it close and read
 * back through a second one on the same path, so what they compare has passed through the disk.
 * Other tests put damaged text or a leftover temporary file in place before a store opens, then
 * look at what was loaded and how many lines were skipped. The last test replaces the process-wide
 * store and has to leave a memory store installed for whatever runs next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "common/TempFolder.h"
#include "engine/FileUserDefaults.h"
#include "engine/Log.h"
#include "engine/MemoryUserDefaults.h"

using engine::FileUserDefaults;
using engine::MemoryUserDefaults;
using engine::UserDefaults;
using Value = UserDefaults::Value;

namespace {

// Values that a naive line format would break: separators, line ends, escapes, UTF-8, bytes that
// are not UTF-8, NUL, and keys that look like the format itself.
UserDefaults::Values oddValues()
{
    // The binary value gets an explicit length because it starts with a NUL, where the constructor
    // taking a plain char pointer would stop. Its 13 bytes are the 12 written out plus the
    // literal's closing NUL, so the value ends in one as well. INT_MIN and INT_MAX are the two
    // ends of the int range, and the string "1" must not come back as a number or a flag.
    return {
        { "12lostorder", Value::ofString("channel=360&ok|channel=91&fail|") },
        { "playerdata_4", Value::ofString("玩家\xF0\x9F\x8E\xB2 名字") },
        { "multi", Value::ofString("line1\nline2\r\n\ttabbed\\n not an escape") },
        { "binary", Value::ofString(std::string("\x00\x01\xFF\xFE\x7F\xC3(\xED\xA0\x80\x80z", 13)) },
        { "empty", Value::ofString("") },
        { "spaces", Value::ofString("  lead and trail  ") },
        { "key=with=equals", Value::ofString("=") },
        { "s fake=line\ni x=1", Value::ofString("\\") },
        { "", Value::ofString("empty key") },
        { "guideIndex_5", Value::ofInt(500) },
        { "min", Value::ofInt(INT_MIN) },
        { "max", Value::ofInt(INT_MAX) },
        { "stringOne", Value::ofString("1") },
        { "userid7buildopen", Value::ofBool(true) },
        { "off", Value::ofBool(false) },
    };
}

// The store learns the type from the setter that is called, so the tag decides the call and only
// the field matching the tag is read. There is no default case: a new type without a case here
// would simply not be stored.
void setAll(UserDefaults& store, const UserDefaults::Values& values)
{
    for (const auto& entry : values) {
        switch (entry.second.type) {
        case UserDefaults::Type::Bool: store.setBool(entry.first, entry.second.boolValue); break;
        case UserDefaults::Type::Int: store.setInt(entry.first, entry.second.intValue); break;
        case UserDefaults::Type::String: store.setString(entry.first, entry.second.stringValue); break;
        }
    }
}

class UserDefaultsFile : public ::testing::Test
{
protected:
    // The log switch is global to the program. TearDown also runs when an ASSERT leaves a test
    // early, so the switch is turned back on in that case too.
    void SetUp() override { engine::setLogEnabled(false); }
    void TearDown() override { engine::setLogEnabled(true); }
    TempFolder dir;
    // Built from dir, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    std::string path = dir.file("user_defaults.txt");
};

} // namespace

TEST_F(UserDefaultsFile, OddValuesSurviveARestart)
{
    {
        FileUserDefaults store(path);
        setAll(store, oddValues());
        ASSERT_TRUE(store.flush());
    }
    FileUserDefaults reopened(path);
    EXPECT_EQ(0, reopened.skippedLines());
    for (const auto& entry : oddValues()) {
        const Value& v = entry.second;
        switch (v.type) {
        // The default passed is the opposite of the expected flag, so a lost key cannot pass as a
        // correct one. The defaults 42 and "absent" do the same below, since no odd value equals
        // them.
        case UserDefaults::Type::Bool: EXPECT_EQ(v.boolValue, reopened.getBool(entry.first, !v.boolValue)); break;
        case UserDefaults::Type::Int: EXPECT_EQ(v.intValue, reopened.getInt(entry.first, 42)) << entry.first; break;
        case UserDefaults::Type::String:
            EXPECT_EQ(v.stringValue, reopened.getString(entry.first, "absent")) << entry.first;
            break;
        }
    }
    // Plain, readable text: one line per value, UTF-8 and separators left as they are.
    const std::string text = TempFolder::read(path);
    EXPECT_NE(std::string::npos, text.find("s 12lostorder=channel=360&ok|channel=91&fail|\n"));
    EXPECT_NE(std::string::npos, text.find("i guideIndex_5=500\n"));
    EXPECT_NE(std::string::npos, text.find("b userid7buildopen=1\n"));
    EXPECT_NE(std::string::npos, text.find("s playerdata_4=玩家"));
    // Inside a key an equals sign is written with a backslash, so the first bare one ends the key.
    // The key "key=with=equals" with the value "=" gives two escaped signs, then the separator,
    // then the value itself, which needs no escape.
    EXPECT_NE(std::string::npos, text.find("s key\\=with\\=equals==\n"));
}

TEST_F(UserDefaultsFile, UnflushedValuesAreFlushedWhenTheStoreCloses)
{
    {
        // The inner block ends the store's life without a call to flush, so its destructor has to
        // write the value.
        FileUserDefaults store(path);
        store.setInt("guideIndex_5", 123);
    }
    EXPECT_EQ(123, FileUserDefaults(path).getInt("guideIndex_5"));
}

TEST_F(UserDefaultsFile, CrashBetweenWriteAndRenameKeepsTheLastFlush)
{
    // What a flush that died before its rename leaves behind in the temporary file.
    const std::string complete = FileUserDefaults::serialize(
        { { "guideIndex_5", Value::ofInt(123) }, { "playerdata_3", Value::ofString("new") } });
    // The complete leftover holds 123 and "new" while the committed file holds 500 and "old", so a
    // store that read the temporary file would be found out. The garbage takes 5 bytes by count,
    // which keeps its NUL and leaves off the final newline.
    const struct
    {
        const char* name;
        std::string leftover;
    } cases[] = {
        { "complete but not renamed", complete },
        { "cut off half way", complete.substr(0, complete.size() / 2) },
        { "empty", "" },
        { "garbage", std::string("\xFF\x00s x\n", 5) },
    };
    for (const auto& c : cases) {
        // A folder for each case, so a temporary file from one case cannot influence the next.
        TempFolder scratch;
        const std::string file = scratch.file("user_defaults.txt");
        {
            FileUserDefaults store(file);
            store.setInt("guideIndex_5", 500);
            store.setString("playerdata_3", "old");
            ASSERT_TRUE(store.flush());
        }
        ASSERT_TRUE(TempFolder::write(file + ".tmp", c.leftover));

        FileUserDefaults restarted(file);
        EXPECT_EQ(500, restarted.getInt("guideIndex_5")) << c.name;
        EXPECT_EQ("old", restarted.getString("playerdata_3")) << c.name;
        EXPECT_EQ(0, restarted.skippedLines()) << c.name;

        // The next flush replaces the leftover and commits.
        restarted.setString("playerdata_3", "next");
        ASSERT_TRUE(restarted.flush());
        EXPECT_TRUE(TempFolder::read(file + ".tmp").empty()) << c.name;
        // Empty text alone would also fit an empty file that was left behind; access returning -1
        // shows that the name itself is gone.
        EXPECT_EQ(::access((file + ".tmp").c_str(), F_OK), -1) << c.name;
        EXPECT_EQ("next", FileUserDefaults(file).getString("playerdata_3")) << c.name;
    }
}

TEST_F(UserDefaultsFile, DamagedFileLoadsWhatItCan)
{
    // In the first case a and h load, and six lines are skipped: an unknown type letter, a word
    // for an int, "yes" for a bool, an unknown escape, a line without an equals sign and a number
    // too large for an int. A last line without its newline counts as cut off and is dropped even
    // if it looks whole, as "i a=1" does. Comments and blank lines are not counted as skipped, and
    // the later of two duplicates wins.
    const struct
    {
        const char* name;
        std::string text;
        UserDefaults::Values expected;
        int skipped;
    } cases[] = {
        { "good lines around bad ones",
            "i a=1\nx b=2\ni c=notanumber\nb d=yes\ns e=bad\\qescape\ns f\ni g=99999999999\ns h=ok\n",
            { { "a", Value::ofInt(1) }, { "h", Value::ofString("ok") } }, 6 },
        { "last line cut off", "s a=complete\ns b=cut of", { { "a", Value::ofString("complete") } }, 1 },
        { "dangling escapes", "s a=\\\ns b=\\x4\ns c=\\x41\n", { { "c", Value::ofString("A") } }, 2 },
        { "comments, blank lines and duplicates", "# note\n\ni a=1\ni a=2\n", { { "a", Value::ofInt(2) } }, 0 },
        { "binary garbage", std::string("\x00\xFF\n\x01\x02i\n\n", 8), {}, 2 },
        { "no newline at all", "i a=1", {}, 1 },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(TempFolder::write(path, c.text));
        FileUserDefaults store(path);
        UserDefaults::Values got;
        // The text is parsed a second time on its own because parse hands back the whole map with
        // its types. Comparing maps also catches entries that should not have been loaded, which
        // the contains checks below cannot do.
        FileUserDefaults::parse(c.text, got);
        EXPECT_EQ(c.expected, got) << c.name;
        EXPECT_EQ(c.skipped, store.skippedLines()) << c.name;
        for (const auto& entry : c.expected) {
            EXPECT_TRUE(store.contains(entry.first)) << c.name;
        }
    }
}

TEST_F(UserDefaultsFile, FailedFlushKeepsThePreviousFileAndStaysPending)
{
    {
        FileUserDefaults store(path);
        store.setInt("a", 1);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = TempFolder::read(path);
    // The parent folders were never created, so this flush has nowhere to write.
    FileUserDefaults missingFolder(dir.file("no/such/folder/user_defaults.txt"));
    missingFolder.setInt("a", 2);
    EXPECT_FALSE(missingFolder.flush());
    EXPECT_FALSE(missingFolder.flush()) << "still pending, so it is tried again";
    EXPECT_EQ(before, TempFolder::read(path));
}

TEST(UserDefaultsTypes, TheStoredTypeIsKept)
{
    // The checks here are all EXPECTs, which carry on after a failure, so the line that turns
    // logging on again is reached.
    engine::setLogEnabled(false);
    MemoryUserDefaults store;
    store.setString("n", "5");
    store.setInt("i", 7);
    store.setBool("b", true);
    // A value of another type counts as absent: the string "5" is not parsed, and the caller's
    // default comes back, 0 or -1. Likewise the bool true does not read as 1.
    EXPECT_EQ(0, store.getInt("n"));
    EXPECT_EQ(-1, store.getInt("n", -1));
    EXPECT_EQ("", store.getString("i"));
    EXPECT_FALSE(store.getBool("i"));
    EXPECT_EQ(0, store.getInt("b"));
    EXPECT_EQ("5", store.getString("n"));
    // Absent keys give the defaults.
    EXPECT_FALSE(store.getBool("none"));
    EXPECT_EQ(0, store.getInt("none"));
    EXPECT_EQ("", store.getString("none"));
    EXPECT_EQ("d", store.getString("none", "d"));
    // Setting another type replaces the value and its type.
    store.setInt("n", 9);
    EXPECT_EQ(9, store.getInt("n"));
    EXPECT_EQ("", store.getString("n"));
    engine::setLogEnabled(true);
}

TEST(MemoryUserDefaults, PresetInspectCountFlushesAndRestart)
{
    MemoryUserDefaults store({ { "guideIndex_5", Value::ofInt(500) } });
    EXPECT_EQ(500, store.getInt("guideIndex_5"));
    EXPECT_TRUE(store.unflushedKeys().empty());

    store.setString("playerdata_3", "acct");
    store.setInt("guideIndex_5", 123);
    // The preset key is listed only because it was set again; preset values start out as already
    // flushed.
    EXPECT_EQ((std::set<std::string> { "guideIndex_5", "playerdata_3" }), store.unflushedKeys());
    EXPECT_EQ(0, store.flushCount());
    store.flush();
    EXPECT_EQ(1, store.flushCount());
    EXPECT_TRUE(store.unflushedKeys().empty());

    store.setBool("unflushed", true);
    store.simulateRestart();
    EXPECT_EQ(0, store.flushCount());
    EXPECT_TRUE(store.getBool("unflushed")) << "every value set survives a restart";
    EXPECT_EQ("acct", store.getString("playerdata_3"));
    EXPECT_EQ(3u, store.values().size());
}

TEST(UserDefaultsShared, InstalledBackendIsTheSharedOne)
{
    auto memory = std::make_unique<MemoryUserDefaults>();
    // The store is moved into setShared, so this pointer is the test's only direct view of it. It
    // must not be used after the next setShared, which replaces the store.
    MemoryUserDefaults* raw = memory.get();
    UserDefaults::setShared(std::move(memory));
    UserDefaults::shared().setInt("x", 3);
    EXPECT_EQ(3, raw->getInt("x"));
    // Leave a memory store behind: later tests of this program must never reach a real file.
    UserDefaults::setShared(std::make_unique<MemoryUserDefaults>());
}
