/*
 * Checks text editing on UTF-8 strings and the routing of keyboard input. The editing tests work
 * on plain strings, where limits and deletion go by characters, not bytes. The keyboard test
 * drives the shared keyboard with two recording clients and compares the order of their events, so
 * opening, handing over and closing must happen in the sequence written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Keyboard.h"
#include "engine/Log.h"
#include "engine/TextEditing.h"

using engine::Keyboard;
using engine::TextEditing;

TEST(TextEditingTest, LimitsCountCharactersAndNeverSplitOne)
{
    // A max of 0 means no limit. In the last case the text holds 2 characters in 3 bytes, so a
    // limit of 3 still admits x; counting bytes would admit nothing.
    const struct
    {
        std::string text, insert;
        size_t max;
        std::string result;
    } cases[] = {
        { "", "abc", 0, "abc" },
        { "ab", "cdef", 4, "abcd" },
        { "abcd", "e", 4, "abcd" },
        { "", "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", 2, "\xE4\xBD\xA0\xE5\xA5\xBD" }, // three CJK characters, two fit
        { "a\xC3\xA9", "xyz", 3, "a\xC3\xA9x" },
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        TextEditing::appendLimited(text, c.insert, c.max);
        EXPECT_EQ(c.result, text) << c.text << " + " << c.insert;
    }
    // The literal is split because a hex escape takes as many hex digits as follow, and a and b
    // are hex digits.
    EXPECT_EQ(3u, TextEditing::characterCount("\xE4\xBD\xA0" "ab"));
}

TEST(TextEditingTest, DeleteRemovesWholeCharacters)
{
    std::string text = "a\xE4\xBD\xA0";
    EXPECT_TRUE(TextEditing::deleteLastCharacter(text));
    EXPECT_EQ("a", text);
    // This empties the string, so the next call has nothing to remove and returns false.
    EXPECT_TRUE(TextEditing::deleteLastCharacter(text));
    EXPECT_FALSE(TextEditing::deleteLastCharacter(text));
    std::string broken = "\x80\x80";
    EXPECT_TRUE(TextEditing::deleteLastCharacter(broken)) << "stray continuation bytes go as one";
    EXPECT_EQ("", broken);
}

namespace {
struct Field : engine::KeyboardClient {
    std::vector<std::string> events;
    void keyboardInsert(const std::string& t) override { events.push_back("insert " + t); }
    void keyboardDeleteBackward() override { events.push_back("delete"); }
    void keyboardReturn() override { events.push_back("return"); }
    void keyboardDetached() override { events.push_back("detached"); }
    void keyboardWillShow(const engine::KeyboardNotice&) override { events.push_back("willShow"); }
    void keyboardDidShow(const engine::KeyboardNotice&) override { events.push_back("didShow"); }
    void keyboardWillHide(const engine::KeyboardNotice&) override { events.push_back("willHide"); }
    void keyboardDidHide(const engine::KeyboardNotice&) override { events.push_back("didHide"); }
};
} // namespace

TEST(KeyboardTest, InputGoesToTheAttachedClientAndShowHideReachListeners)
{
    engine::setLogEnabled(false);
    Keyboard& keyboard = Keyboard::shared();
    // The keyboard is shared by the whole process, so its earlier state must go before the log is
    // counted.
    keyboard.reset();
    Field a, b;
    // Listening is separate from being attached: the first field still hears the hide after the
    // second has taken over, and the second, never added, hears no show or hide.
    keyboard.addListener(&a);

    EXPECT_FALSE(keyboard.type("x")) << "nothing attached";
    keyboard.open(&a);
    EXPECT_TRUE(keyboard.type("hi"));
    keyboard.backspace();
    keyboard.open(&b); // takes the keyboard over without hiding it
    keyboard.pressReturn();
    keyboard.close(&a); // not attached: ignored
    EXPECT_EQ(&b, keyboard.attachedClient());
    keyboard.close(&b);
    EXPECT_FALSE(keyboard.isOpen());

    EXPECT_EQ((std::vector<std::string> { "willShow", "didShow", "insert hi", "delete", "detached", "willHide",
                  "didHide" }),
        a.events);
    EXPECT_EQ((std::vector<std::string> { "return" }), b.events);
    // Two opens and one effective close; the ignored close leaves no entry.
    ASSERT_EQ(3u, keyboard.log().size());
    EXPECT_TRUE(keyboard.log()[0].opened);
    EXPECT_EQ(&b, keyboard.log()[1].client);
    EXPECT_FALSE(keyboard.log()[2].opened);

    // The fields are locals, so the listener is dropped before they go out of scope.
    keyboard.forget(&a);
    keyboard.reset();
    engine::setLogEnabled(true);
}
