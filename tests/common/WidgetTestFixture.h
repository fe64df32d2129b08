#pragma once

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/Keyboard.h"
#include "engine/Widget.h"

namespace engine {
class EditBox;
class WidgetGroup;
}

// The test driver's widget helpers, on top of the engine fixture: find widgets by their layout names
// in the running scene, tap and drag them the way a person would (failing loudly when the widget is
// missing or could not be touched there), fire a widget's listener directly, type on the keyboard, and
// read a widget's visible state.
//
// Set-up also clears what the engine fixture does not: the keyboard, the picture registry and texture
// cache, and parsed layout files.
class WidgetTestFixture : public EngineTestFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- pictures
    // Gives a picture a pixel size without a file.
    static void registerPicture(const std::string& path, const engine::Size& pixels);
    // A picture treated as missing.
    static void markPictureMissing(const std::string& path);

    // ---- finding widgets in the running scene (depth first, child order)
    engine::Widget* findWidget(const std::string& name) const;
    template <typename T>
    T* findWidgetAs(const std::string& name) const
    {
        return dynamic_cast<T*>(findWidget(name));
    }
    // Whether a widget of that name is in the running scene and shown, its ancestors with it.
    bool shown(const std::string& name) const;
    // The widget group that hosts a widget, or null.
    static engine::WidgetGroup* groupOf(const engine::Widget* widget);

    // ---- touching widgets
    // The world centre of a widget's rectangle: where tapWidget touches it.
    static engine::Point widgetCentre(const engine::Widget* widget);
    // Why a touch at the widget's centre would not reach it, or "" when it would (as far as its widget
    // group can tell: a handler served before the group may still swallow the touch).
    std::string whyNotTouchable(const engine::Widget* widget) const;
    // Tap at the widget's centre; a missing or untouchable widget fails the test and touches nothing.
    TouchReport tapWidget(const std::string& name, int id = 1);
    // Down at the centre, `moves` moves to centre + delta, up there.
    TouchReport dragWidget(const std::string& name, const engine::Point& delta, int moves = 5, int id = 1);
    // Fires the widget's listener as a touch would, without dispatch.
    void fireWidgetEvent(engine::Widget* widget, engine::WidgetTouchEvent event);

    // ---- keyboard (the active edit box or IME field); a missing field fails the test
    void typeText(const std::string& text);
    // Types into an edit box as the player does: a tap on it, then the keys; a missing box, or one the
    // tap did not put into editing, fails the test and types nothing.
    void typeInto(engine::EditBox* box, const std::string& text);
    void pressBackspace();
    void pressReturn();
    // "open" / "close" per keyboard change, in order.
    static std::vector<std::string> keyboardLog();

    // ---- visible state of a widget: "key=value" pairs (enabled, bright, focused, touch, visible, and
    // the kind's text, percent, pictures, page index, inner offset)
    static std::string widgetState(const engine::Widget* widget);
    // The text of the label widget of that name in the running scene, or "<missing>" without one.
    std::string labelText(const std::string& name) const;
    // The digits of the atlas label widget of that name in the running scene, or "<missing>".
    std::string atlasText(const std::string& name) const;
};
