#pragma once

#include <functional>
#include <string>
#include <vector>

#include "widgets/BaseModalLayer.h"

namespace engine {
class EditBox;
class EditBoxDelegate;
class Widget;
} // namespace engine

// A dialog made of one layout, the set-up the hall's, the room's and the shop's small dialogs share: a
// bare dialog at the origin with the base's close button hidden and the layout's root in the panel. It
// swallows every touch at its priority while it is in the scene, and stops observing every notification
// when it leaves.
//
// Unless a dialog asks for none, an inside node covers the layout's background (see backgroundOf): an
// empty node of the background's size centred on it, so that a tap outside the background closes the
// dialog.
class LayoutDialog : public BaseModalLayer
{
public:
    // The edit box of addEditBox.
    static constexpr float kEditBoxHeight = 52;
    static constexpr int kEditBoxPriority = -1000;
    static constexpr int kEditBoxZ = 100;

    void exit() override;

    engine::Widget* getLayoutRoot() const { return m_pRoot; }
    engine::Node* getInsideNode() const { return m_pInsideNode.get(); }

    // The widget whose picture is a layout's background: the root when it has a picture of its own,
    // else the root's first picture; null when there is neither.
    static engine::Widget* backgroundOf(engine::Widget* root);

protected:
    LayoutDialog() = default;

    // False when the layout cannot be loaded.
    bool initWithLayout(const char* layout, int priority, bool withInsideNode = true);

    // The named widget of the layout; a missing one is remembered for widgetsFound.
    engine::Widget* widget(const char* name);
    template <typename T>
    T* widgetAs(const char* name)
    {
        engine::Widget* found = widget(name);
        T* typed = dynamic_cast<T*>(found);
        if (found != nullptr && typed == nullptr) {
            m_missing.push_back(name);
        }
        return typed;
    }
    // True when every widget asked for was there; otherwise one warning naming the missing ones.
    bool widgetsFound();

    // Runs `action` when a touch on the widget ends (nothing for a null widget).
    static void onEnded(engine::Widget* widget, std::function<void()> action);
    // The button click (sound effect 5).
    static void click();
    // A text notice on the current scene.
    static void showNotice(const std::string& text);
    // An interface text by key.
    static const std::string& uiText(const std::string& key);
    // Removes the dialog from its parent, without a sound.
    void close();

    // An edit box kEditBoxHeight high on the nine-slice "pic/input_bg.png", at (world x of `anchor` + dx,
    // its world y), black text, return key "done", at most `maxChars` characters, edited before every
    // dialog (kEditBoxPriority), above the layout (kEditBoxZ); null when its picture is missing.
    engine::EditBox* addEditBox(const engine::Widget* anchor, float width, float dx, int maxChars,
        engine::EditBoxDelegate* delegate);
    // The send step of a dialog with an edit box: closes the dialog, then, when the box holds a text,
    // hands it to `send` and plays the click. The text is copied first, so the box may go with the
    // dialog.
    void closeAndSend(const engine::EditBox* box, const std::function<void(const std::string&)>& send);
    // Moves the dialog `lift` points above its initial position (0: back to it), for a keyboard that
    // would cover it.
    void liftBy(float lift);

    engine::Widget* m_pRoot = nullptr;

private:
    void addInsideNode();

    std::string m_layout;
    std::vector<std::string> m_missing;
};
