#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextMetric.h"

using namespace engine;

TEST(TextMetricTest, AdvancesHalfTheSizeForOneByteCharactersAndTheWholeSizeOtherwise)
{
    struct Case {
        const char* text;
        float width; // at size 20
        size_t characters;
    };
    const std::vector<Case> cases = {
        { "", 0, 0 },
        { "abc", 30, 3 },
        { "黑体", 40, 2 },
        { "a黑b", 40, 3 },
        { "é", 20, 1 },              // two bytes, one character
        { "\xF0\x9F\x8E\xB2", 20, 1 }, // four bytes
        { "\xE9\xBB", 40, 2 },         // a cut sequence: each stray byte is a full-width character
        { "\xFF" "a", 30, 2 },
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TextMetric::lineWidth(c.text, 20), c.width) << c.text;
        EXPECT_EQ(TextMetric::characterCount(c.text), c.characters) << c.text;
    }
    EXPECT_EQ(TextMetric::prefix("a黑b", 2), "a黑");
    EXPECT_EQ(TextMetric::prefix("ab", 5), "ab");
}

TEST(TextMetricTest, WrapsGreedilyPerCharacterWithNoWordRule)
{
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // Size 10: one-byte characters are 5 wide, others 10.
    const std::vector<Case> cases = {
        { "hello world", 0, { "hello world" } },
        { "hello world", 25, { "hello", " worl", "d" } }, // exactly W fits; no word rule
        { "黑黑黑", 25, { "黑黑", "黑" } },
        { "a黑", 12, { "a", "黑" } },              // the character that would pass W starts the next line
        { "黑黑", 5, { "黑", "黑" } },             // a character wider than W still takes a line
        { "ab\ncd", 0, { "ab", "cd" } },
        { "ab\n", 0, { "ab", "" } },
        { "\n", 100, { "", "" } },
        { "abcd\nef", 10, { "ab", "cd", "ef" } },
        { "", 10, {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextMetric::lines(c.text, 10, c.width), c.lines) << c.text << " at " << c.width;
    }
}

TEST(TextMetricTest, ContentSizeFollowsTheDimensions)
{
    struct Case {
        const char* text;
        Size dimensions;
        Size size;
    };
    // Size 20.
    const std::vector<Case> cases = {
        { "abc\n黑体黑", {}, { 60, 40 } },
        { "abcdefgh", { 45, 0 }, { 45, 40 } },   // 4 characters per line
        { "abcdefgh", { 45, 300 }, { 45, 300 } },
        { "", {}, { 0, 0 } },
        { "", { 45, 0 }, { 0, 0 } },
        { "", { 45, 300 }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextMetric::contentSize(c.text, 20, c.dimensions), c.size) << c.text;
    }
}
