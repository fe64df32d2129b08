/*
 * Plays a user editing text: taps, typed characters, backspace and return go through the keyboard
 * to an edit box or to the plain text field below it. Delegates and notice handlers append each
 * callback they receive to a list of strings, so one comparison checks which calls came, with what
 * text and in what order. The edit box tests share a fixture that puts a box with a five-character
 * limit into a running scene. The last test puts its own text field on the same layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/WidgetTestFixture.h"
#include "engine/EditBox.h"
#include "engine/EditBoxDelegate.h"
#include "engine/ImeTextField.h"
#include "engine/ImeTextFieldDelegate.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"

using engine::EditBox;
using engine::ImeTextField;
using engine::Point;
using engine::Size;

namespace {
struct BoxLog : engine::EditBoxDelegate {
    std::vector<std::string> events;
    void editBoxBegan(EditBox*) override { events.push_back("began"); }
    void editBoxEnded(EditBox*) override { events.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { events.push_back("changed " + text); }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
};

class EditBoxTest : public WidgetTestFixture
{
protected:
    void SetUp() override
    {
        WidgetTestFixture::SetUp();
        // Logging is a global switch, so TearDown turns it on again for the tests that follow.
        engine::setLogEnabled(false);
        registerPicture("ui/input_bg.png", Size(40, 40));
        layer = engine::Layer::create();
        box = EditBox::create(Size(300, 50), "ui/input_bg.png");
        box->setPosition(Point(480, 320));
        // Set before the box joins the scene, so the first test also shows that the priority is
        // kept until the box is registered for touches.
        box->setTouchPriority(-1000);
        box->setMaxLength(5);
        box->setDelegate(&log);
        layer->addChild(box);
        startSceneWith(layer);
    }
    void TearDown() override
    {
        WidgetTestFixture::TearDown();
        engine::setLogEnabled(true);
    }

    // Plain pointers with no retain of their own: the box is held by the layer, so it is valid
    // while the layer is.
    engine::Layer* layer = nullptr;
    EditBox* box = nullptr;
    // The box is given the address of this log. As a fixture member it outlives TearDown, so a
    // callback during the teardown still has a target.
    BoxLog log;
};
} // namespace

TEST_F(EditBoxTest, TapEditsTypingStopsAtTheLimitAndDoneEndsThenReturns)
{
    EXPECT_EQ(-1000, engine::TouchDispatcher::shared().priorityOf(box));
    EXPECT_TRUE(tap(Point(480, 320)).claimedBy(box));
    EXPECT_TRUE(box->isEditing());
    typeText("ab");
    // The limit counts characters, not bytes: 2 letters plus 3 CJK characters make 5, though they
    // take 2 + 9 = 11 bytes. What doesn't fit is dropped and the rest is kept.
    typeText("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97\xE5\x90\x97"); // four CJK characters, three fit
    typeText("z"); // full: nothing changes, nothing fires
    // Removes one whole character, here three bytes, and leaves "ab" with two CJK characters.
    pressBackspace();
    pressReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ("ab\xE4\xBD\xA0\xE5\xA5\xBD", box->getText());
    // One insertion gives one change event, however many characters it brings. The box reports the
    // end of editing before the return, so a return handler finds it already closed.
    EXPECT_EQ((std::vector<std::string> { "began", "changed ab", "changed ab\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97",
                  "changed ab\xE4\xBD\xA0\xE5\xA5\xBD", "ended", "return" }),
        log.events);
    EXPECT_EQ((std::vector<std::string> { "open", "close" }), keyboardLog());
}

TEST_F(EditBoxTest, OnlyAVisibleBoxTakesTapsInsideItsRectangle)
{
    // The box is 50 high and this point is 60 above its position, so the tap misses wherever the
    // anchor lies within the box.
    EXPECT_FALSE(tap(Point(480, 380)).claimedBy(box)) << "above the box";
    layer->setVisible(false);
    EXPECT_FALSE(tap(Point(480, 320)).claimedBy(box)) << "a hidden ancestor hides the box";
    EXPECT_TRUE(keyboardLog().empty());
    layer->setVisible(true);
    box->setInputFlag(EditBox::InputFlag::Password);
    box->setPlaceholder("password");
    // The password flag masks typed text, not the placeholder shown while the box is empty.
    EXPECT_EQ("password", box->displayedText());
    box->openKeyboard();
    // Four bytes but three characters: the last two bytes are one accented letter, so the mask has
    // three stars.
    typeText("se\xC3\xA9");
    EXPECT_EQ("***", box->displayedText());
    // Leaving the screen closes the keyboard and ends editing.
    layer->removeFromParent();
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(engine::Keyboard::shared().isOpen());
    EXPECT_FALSE(engine::TouchDispatcher::shared().hasHandler(box));
}

TEST_F(EditBoxTest, AMissingBackgroundGivesNoBox)
{
    markPictureMissing("ui/none.png");
    EXPECT_EQ(nullptr, EditBox::create(Size(10, 10), "ui/none.png"));
}

namespace {
struct FieldLog : engine::ImeTextFieldDelegate {
    std::vector<std::string> events;
    // Returned from the insert callback. True tells the field to leave its text alone; false lets
    // the field insert as usual.
    bool refuseInsert = false;
    bool onTextFieldAttach(ImeTextField*) override
    {
        events.push_back("attach");
        return false;
    }
    bool onTextFieldDetach(ImeTextField*) override
    {
        events.push_back("detach");
        return false;
    }
    bool onTextFieldInsertText(ImeTextField*, const char* text, size_t length) override
    {
        // Builds the string from the given length, so the log doesn't depend on a terminating NUL.
        events.push_back("insert " + std::string(text, length));
        return refuseInsert;
    }
    bool onTextFieldDeleteBackward(ImeTextField*, const char* text, size_t length) override
    {
        events.push_back("delete " + std::string(text, length));
        return false;
    }
};

struct NoticedField : ImeTextField {
    std::vector<std::string> notices;
    void keyboardWillShow(const engine::KeyboardNotice&) override { notices.push_back("willShow"); }
    void keyboardDidShow(const engine::KeyboardNotice&) override { notices.push_back("didShow"); }
    void keyboardWillHide(const engine::KeyboardNotice&) override { notices.push_back("willHide"); }
    void keyboardDidHide(const engine::KeyboardNotice&) override { notices.push_back("didHide"); }
};
} // namespace

TEST_F(EditBoxTest, ImeFieldDelegateMayRefuseInsertionAndHearsTheKeyboard)
{
    // Created with new because the test needs this subclass. After autorelease the layer's
    // reference keeps the field alive.
    auto* field = new NoticedField();
    field->autorelease();
    layer->addChild(field);
    FieldLog fieldLog;
    field->setDelegate(&fieldLog);

    EXPECT_TRUE(field->attachWithIME());
    typeText("hi");
    fieldLog.refuseInsert = true;
    typeText("X"); // the delegate inserts in its own way, or not at all
    fieldLog.refuseInsert = false;
    pressBackspace();
    pressReturn(); // a line break detaches
    EXPECT_FALSE(field->isAttached());
    // Only "h" is left: "hi" went in, "X" was refused, backspace took the "i", and the line break
    // ended input without becoming text.
    EXPECT_EQ("h", field->getText());
    // The delegate is asked before the text changes, so the refused "X" and the line break are
    // both logged as insertions. The line break comes before the detach it causes.
    EXPECT_EQ((std::vector<std::string> { "attach", "insert hi", "insert X", "delete i", "insert \n", "detach" }),
        fieldLog.events);
    EXPECT_EQ((std::vector<std::string> { "willShow", "didShow", "willHide", "didHide" }), field->notices);

    ImeTextField* plain = ImeTextField::create("type here", "Arial", 20);
    // Nine one-byte characters at half of size 20 give 9 x 10 = 90.
    EXPECT_EQ(Size(90, 20), plain->getContentSize()) << "the placeholder's size while empty";
}
