/*
 * Drives a text field with simulated keys and touches, and checks its text, length, cursor and
 * change notices against a box of known character sizes. The fixture puts one field on a layer,
 * starts the scene and hangs a change log on the field. Table rows replay typing, backspacing and
 * setting text on that same field, so it is emptied between rows. The keyboard is opened before
 * keys are sent, because they go to the field attached to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/WidgetTestFixture.h"
#include "engine/Keyboard.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/TouchDispatcher.h"
#include "widgets/CursorTextField.h"
#include "widgets/InsertTextDelegate.h"

using engine::Point;
using engine::Size;

namespace {
const std::string kHao = "\xE5\xA5\xBD"; // one three-byte character, as wide as the font size

// Keeps the whole text at each notice, in order, so a test sees the states in between as well as
// the last one.
struct ChangeLog : InsertTextDelegate {
    std::vector<std::string> texts;
    void onTextChanged(CursorTextField* field) override { texts.push_back(field->getText()); }
};

// A field of font size 20 (an ASCII character is 10 wide, a CJK one 20; the cursor and a line are 24
// high) and 100 x 120, at the centre of a layer.
class CursorTextFieldTest : public WidgetTestFixture
{
protected:
    void SetUp() override
    {
        WidgetTestFixture::SetUp();
        engine::setLogEnabled(false);
        layer = engine::Layer::create();
        field = CursorTextField::textFieldWithPlaceHolder("say something", "Arial", 20, Size(100, 120));
        ASSERT_NE(nullptr, field);
        field->setPosition(Point(480, 320));
        field->setTextDelegate(&changes);
        layer->addChild(field);
        startSceneWith(layer);
    }
    void TearDown() override
    {
        WidgetTestFixture::TearDown();
        engine::setLogEnabled(true);
    }

    engine::Layer* layer = nullptr;
    CursorTextField* field = nullptr;
    ChangeLog changes;
};
} // namespace

// The limit counts bytes and leaves out breaks put in by wrapping: "abcdefghij\nk" holds 12 bytes
// but has length 11. A new line lowers the cursor by 24, from 120 to 96. Setting text leaves the
// cursor at x 0, so "abc" set and then "de" typed gives x 20.
TEST_F(CursorTextFieldTest, LengthLimitWrapAndBackspace)
{
    // One byte below the limit of 300: "b" brings the length to 300 and is taken, while the three
    // bytes of kHao would make 302 and are refused whole.
    const std::string a299(299, 'a');
    struct Step {
        char op; // 't' type, 'b' backspace, 's' set the text
        std::string text;
    };
    const struct
    {
        const char* name;
        int max;
        std::vector<Step> steps;
        std::string text;
        int length;
        Point cursor;
    } cases[] = {
        { "one byte fits the last place", 300, { { 's', a299 }, { 't', "b" } }, a299 + "\nb", 300, { 10, 96 } },
        { "three bytes do not fit one place", 300, { { 's', a299 }, { 't', kHao } }, a299, 299, { 0, 120 } },
        { "a full field refuses even one byte", 300, { { 's', a299 }, { 't', "b" }, { 't', "c" } }, a299 + "\nb",
            300, { 10, 96 } },
        { "a line exactly as wide as the field stays", 100, { { 't', "abcdefghij" } }, "abcdefghij", 10,
            { 100, 120 } },
        { "the next character wraps to x 0 one line lower", 100, { { 't', "abcdefghij" }, { 't', "k" } },
            "abcdefghij\nk", 11, { 10, 96 } },
        { "backspace removes a whole multi-byte character", 100, { { 't', "a" }, { 't', kHao }, { 'b', "" } }, "a", 1,
            { 10, 120 } },
        { "backspace to the start of the new line", 100, { { 't', "abcdefghij" }, { 't', "k" }, { 'b', "" } },
            "abcdefghij\n", 10, { 0, 96 } },
        { "backspace over the inserted break goes back up to the line's end", 100,
            { { 't', "abcdefghij" }, { 't', "k" }, { 'b', "" }, { 'b', "" } }, "abcdefghij", 10, { 100, 120 } },
        { "inserted breaks take no room under the limit", 11, { { 't', "abcdefghij" }, { 't', "k" }, { 't', "l" } },
            "abcdefghij\nk", 11, { 10, 96 } },
        { "set text counts its bytes, then typing stops at the limit", 5,
            { { 's', "abc" }, { 't', "de" }, { 't', "f" } }, "abcde", 5, { 20, 120 } },
        { "set text forgets the old breaks", 20, { { 't', "abcdefghij" }, { 't', "k" }, { 's', "xy" }, { 'b', "" } },
            "x", 1, { 10, 120 } },
        { "the return key inserts nothing", 100, { { 't', "ab" }, { 't', "\n" } }, "ab", 2, { 20, 120 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the text also drops the breaks of the row before, so each row starts at length
        // 0.
        field->setText("");
        field->setMaxLength(c.max);
        for (const Step& s : c.steps) {
            // Repeated before each step, so that no step depends on the one before having left the
            // keyboard open.
            field->openIME();
            if (s.op == 's') {
                field->setText(s.text);
            } else if (s.op == 't') {
                typeText(s.text);
            } else {
                pressBackspace();
            }
        }
        EXPECT_EQ(c.text, field->getText());
        EXPECT_EQ(c.length, field->getLength());
        EXPECT_EQ(c.cursor.x, field->getCursorPosition().x);
        EXPECT_EQ(c.cursor.y, field->getCursorPosition().y);
        EXPECT_EQ(c.cursor.x, field->getCursor()->getPositionX()) << "the cursor node follows";
    }
}

TEST_F(CursorTextFieldTest, ListenerHearsEveryPieceAndTheCursorStaysOnTheBottomLine)
{
    // 40 high: the second line is the bottom one (its cursor y 16 is not above the font size).
    CursorTextField* low = CursorTextField::textFieldWithPlaceHolder(nullptr, "Arial", 20, Size(100, 40));
    ASSERT_NE(nullptr, low);
    low->setTextDelegate(&changes);
    low->setMaxLength(100);
    layer->addChild(low);
    low->openIME();
    typeText("abcdefghij");
    // This one key gives two notices: ten characters already fill the 100 points, so the break is
    // inserted and reported first, then "k".
    typeText("k");
    typeText("l");
    EXPECT_EQ("abcdefghij\nkl", low->getText());
    EXPECT_EQ(0, low->getCursorPosition().x) << "on the bottom line the cursor stays put";
    EXPECT_EQ(16, low->getCursorPosition().y);
    EXPECT_EQ((std::vector<std::string> { "abcdefghij", "abcdefghij\n", "abcdefghij\nk", "abcdefghij\nkl" }),
        changes.texts)
        << "the inserted break is a piece of its own";

    // Emptied because the next lines expect silence from the other field, which writes to this log
    // too.
    changes.texts.clear();
    field->openIME();
    pressBackspace();
    EXPECT_EQ("", field->getText());
    EXPECT_EQ("say something", field->placeholder());
    EXPECT_TRUE(changes.texts.empty()) << "nothing deleted, nothing to hear";
}

TEST_F(CursorTextFieldTest, TouchesOpenAndCloseTheKeyboard)
{
    EXPECT_EQ(CursorTextField::kTouchPriority, engine::TouchDispatcher::shared().priorityOf(field));
    EXPECT_FALSE(field->isCursorShown());
    EXPECT_EQ(Size(4, 24), field->getCursor()->getPreferredSize());
    EXPECT_EQ(Point(0, 120), field->getCursor()->getPosition()) << "top left";

    // The field's rectangle runs from (430, 260) to (530, 380).
    EXPECT_TRUE(tap(Point(525, 375)).claimedBy(field));
    EXPECT_TRUE(field->isCursorShown());
    EXPECT_TRUE(field->isAttached());
    EXPECT_EQ(field, engine::Keyboard::shared().attachedClient());

    // x 600 lies past the right edge at 530. The touch closes the keyboard but is not claimed, so
    // whatever lies there can still receive it.
    TouchReport outside = tap(Point(600, 320));
    EXPECT_FALSE(outside.claimedBy(field)) << "a touch elsewhere goes on";
    EXPECT_FALSE(field->isCursorShown());
    EXPECT_FALSE(engine::Keyboard::shared().isOpen());

    field->openIME();
    pressReturn();
    EXPECT_FALSE(engine::Keyboard::shared().isOpen()) << "return closes";
    EXPECT_FALSE(field->isCursorShown());

    // The tap is still claimed while the parent is hidden; what is held back is the opening.
    layer->setVisible(false);
    EXPECT_TRUE(tap(Point(480, 320)).claimedBy(field));
    EXPECT_FALSE(engine::Keyboard::shared().isOpen()) << "a hidden parent keeps the keyboard closed";
    // Two pairs: the tap inside and the tap outside, then openIME and return. The tap under the
    // hidden parent adds nothing.
    EXPECT_EQ((std::vector<std::string> { "open", "close", "open", "close" }), keyboardLog());

    // Removal from the parent must also end the touch registration, or the dispatcher would go on
    // offering touches to a field that has left the screen.
    layer->removeChild(field);
    EXPECT_FALSE(engine::TouchDispatcher::shared().hasHandler(field));
}
