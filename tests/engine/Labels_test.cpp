/*
 * Pins down the arithmetic behind text layout, then the labels built on it. The metric takes
 * widths from the character's byte length instead of a real font: half the font size for one byte,
 * the full size for anything else. Line breaking and content size follow from those widths. The
 * label tests repeat the sums on live objects, check how long a rendered texture lives, and map
 * characters to cells of a digit picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineTestFixture.h"
#include "common/PictureProbes.h"
#include "engine/AtlasLabel.h"
#include "engine/ImageRegistry.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextMetric.h"
#include "engine/Texture.h"

using namespace engine;

TEST(TextMetricTest, AdvancesHalfTheSizeForOneByteCharactersAndTheWholeSizeOtherwise)
{
    struct Case {
        const char* text;
        // The sum of the advances: "a黑b" at size 20 is 10 + 20 + 10 = 40.
        float width; // at size 20
        size_t characters;
    };
    // Broken UTF-8 must still be measured. In the last case the literal is split in two because
    // "a" is a hex digit and would otherwise be read as part of the escape.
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
    // Counts characters and never cuts inside one: two characters here are four bytes. A count
    // beyond the end gives the whole text.
    EXPECT_EQ(TextMetric::prefix("a黑b", 2), "a黑");
    EXPECT_EQ(TextMetric::prefix("ab", 5), "ab");
}

TEST(TextMetricTest, WrapsGreedilyPerCharacterWithNoWordRule)
{
    struct Case {
        const char* text;
        // Zero turns wrapping off, so only line breaks in the text split it.
        float width;
        // A line break at the end opens one more, empty line, while an empty text has no lines at
        // all.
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
        // Zero on an axis leaves it free, to be worked out from the text. A value above zero fixes
        // it.
        Size dimensions;
        // Free axes use the widest line and 20 per line: "abc" and three full-width characters
        // give 60 x 40. With the width fixed at 45 the result is 45, not the 40 that four
        // characters fill. Empty text is 0 x 0 even with both axes fixed.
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

using LabelFixture = EngineTestFixture;

TEST_F(LabelFixture, LabelSizeFollowsTheMetricAndItsDimensions)
{
    Label* plain = Label::create("Hello 黑体", "Arial", 20);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), Size(100, 20)); // 6 x 10 + 2 x 20
    EXPECT_EQ(plain->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(plain->getFontName(), "Arial");

    Label* wrapped = Label::create("abcdefghij", "黑体", 20, Size(45, 0), HorizontalAlignment::Center);
    // Four characters of 10 fit in 45, so ten characters need three lines of 20.
    EXPECT_EQ(wrapped->getContentSize(), Size(45, 60));
    EXPECT_EQ(wrapped->lines(), (std::vector<std::string> { "abcd", "efgh", "ij" }));
    wrapped->setString("ab");
    EXPECT_EQ(wrapped->getContentSize(), Size(45, 20));
    wrapped->setDimensions(Size(45, 100));
    EXPECT_EQ(wrapped->getContentSize(), Size(45, 100));
    wrapped->setString("");
    EXPECT_EQ(wrapped->getContentSize(), Size(0, 0));
    EXPECT_EQ(textOf(plain), "Hello 黑体");
    EXPECT_EQ(Label::create("x", "Arial", 0), nullptr);
}

TEST_F(LabelFixture, RenderedTextureIsTheContentSizeRoundedUpAndOutlivesTextChanges)
{
    Label* label = Label::create("abc", "Arial", 15); // 22.5 x 15
    Texture* first = label->getRenderedTexture();
    // Three advances of 7.5 make 22.5, and a texture needs whole pixels, so the width becomes 23.
    EXPECT_EQ(first->pixelSize(), Size(23, 15));
    // With the text unchanged, the same texture is handed out again.
    EXPECT_EQ(label->getRenderedTexture(), first);
    Sprite* copy = Sprite::createWithTexture(first);
    // Both objects come from create and have no parent, so they are retained here to survive the
    // pool drain. The releases at the end balance this.
    copy->retain();
    label->retain();
    label->setString("abcd");
    drainPool();
    EXPECT_EQ(label->getRenderedTexture()->pixelSize(), Size(30, 15));
    EXPECT_EQ(copy->getTexture(), first) << "the old texture lives on in the sprite that shows it";
    EXPECT_EQ(first->pixelSize(), Size(23, 15));
    copy->release();
    label->release();
}

TEST_F(LabelFixture, AtlasGlyphsTakeOneWidthEachAndCharactersOutsideTheMapDrawNothing)
{
    ImageRegistry::shared().registerImage("fonts/digits.png", Size(100, 20)); // "0".."9", 10 x 20 each
    AtlasLabel* coins = AtlasLabel::create("-12 5", "fonts/digits.png", 10, 20, '0');
    ASSERT_NE(coins, nullptr);
    // Characters without a glyph still take a cell's width: "-12 5" is 5 x 10 wide.
    EXPECT_EQ(coins->getContentSize(), Size(50, 20));
    EXPECT_EQ(coins->getAnchorPoint(), Point(0, 0));
    // A cell index is the character code minus that of the first character. The minus sign and the
    // space come before "0", so they get -1 and draw nothing.
    EXPECT_EQ(coins->glyphCells(), (std::vector<int> { -1, 1, 2, -1, 5 }));
    coins->setString("999");
    EXPECT_EQ(coins->getContentSize(), Size(30, 20));
    EXPECT_EQ(textOf(coins), "999");

    ImageRegistry::shared().registerImage("fonts/fps.png", Size(48, 64)); // 4 x 2 cells from "."
    AtlasLabel* fps = AtlasLabel::create("./9:", "fonts/fps.png", 12, 32, '.');
    // The picture holds 48 / 12 = 4 columns and 64 / 32 = 2 rows. "9" would be cell 11 and ":"
    // cell 12, both past the last cell, 7.
    EXPECT_EQ(fps->glyphCells(), (std::vector<int> { 0, 1, -1, -1 })) << "only 8 cells: '.' to '5'";

    ImageRegistry::shared().addMissing("fonts/none.png");
    EXPECT_EQ(AtlasLabel::create("1", "fonts/none.png", 10, 20, '0'), nullptr);
    // The picture exists here; it is the zero cell width that is refused.
    EXPECT_EQ(AtlasLabel::create("1", "fonts/digits.png", 0, 20, '0'), nullptr);
}
