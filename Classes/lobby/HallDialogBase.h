#pragma once

#include <functional>
#include <string>

#include "widgets/BaseModalLayer.h"

namespace engine {
class Widget;
}

// The set-up the stage hall's small dialogs share: a bare dialog at the origin with the base's close
// button hidden, one layout loaded into the panel and an inside node: an empty node centred on the
// layout's background (the root's own picture, else the root's first picture), of its size, so a tap
// outside the background closes the dialog. The dialog swallows every touch at its priority while it
// is in the scene, and stops observing every notification when it leaves.
class HallDialogBase : public BaseModalLayer
{
public:
    void exit() override;

    engine::Widget* getLayoutRoot() const { return m_pRoot; }
    engine::Node* getInsideNode() const { return m_pInsideNode.get(); }

protected:
    HallDialogBase() = default;

    // False when the layout cannot be loaded.
    bool initWithLayout(const char* layout, int priority);
    // The named widget of the layout, or null with one warning naming the layout.
    engine::Widget* widget(const char* name) const;
    template <typename T>
    T* widgetAs(const char* name) const
    {
        T* typed = dynamic_cast<T*>(widget(name));
        return typed;
    }

    // Runs `action` when a touch on the widget ends.
    static void onEnded(engine::Widget* widget, std::function<void()> action);
    static void click();
    static const std::string& uiText(const std::string& key);
    // Removes the dialog from its parent, without a sound.
    void close();

    engine::Widget* m_pRoot = nullptr;

private:
    std::string m_layout;
};
