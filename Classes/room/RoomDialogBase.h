#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

namespace engine {
class Widget;
}

// The set-up the room's small dialogs share: a bare dialog at the origin with its close button hidden,
// one layout loaded into the panel and, unless a dialog chooses otherwise, an inside node: an empty node
// at the centre of the layout's root, sized like the layout's background (the root's first picture),
// so a tap outside the background closes the dialog. The dialog swallows every touch at its priority
// (-129 unless changed) while it is in the scene, and stops observing every notification when it
// leaves.
class RoomDialogBase : public BaseModalLayer
{
public:
    static constexpr int kRoomDialogPriority = -129;

    void exit() override;

    engine::Widget* getLayoutRoot() const { return m_pRoot; }
    engine::Node* getInsideNode() const { return m_pInsideNode.get(); }

protected:
    RoomDialogBase() = default;

    // False when the layout cannot be loaded.
    bool initStandard(const char* layout, bool withInsideNode = true);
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

    // Runs `action` when a touch on the widget ends.
    static void onEnded(engine::Widget* widget, std::function<void()> action);
    // The button click (sound effect 5).
    static void click();
    // A text notice on the current scene.
    static void showNotice(const std::string& text);
    // An interface text by key.
    static const std::string& uiText(const std::string& key);
    // Removes the dialog from its parent, without a sound.
    void close();

    engine::Widget* m_pRoot = nullptr;

private:
    std::string m_layout;
    std::vector<std::string> m_missing;
};
