#pragma once

#include <string>

#include "widgets/BaseModalLayer.h"

namespace engine {
class EditBox;
class EditBoxDelegate;
class Widget;
} // namespace engine

// The base of the room's chat, horn and face dialogs: a bare dialog at the origin holding one layout,
// closed by a tap outside the layout's background (an inside node of the root's size at its centre),
// swallowing every touch at its own priority while it is in the scene.
class RoomDialogLayer : public BaseModalLayer
{
public:
    engine::Widget* getLayoutRoot() const { return m_pRoot; }

protected:
    RoomDialogLayer() = default;
    // False when the layout is missing.
    bool initWithLayout(const std::string& layout, int priority);
    // An edit box on the nine-slice "pic/input_bg.png", at (world x of `anchor` + dx, its world y),
    // black text, return key "done", at most `maxChars` characters, edited before every dialog
    // (priority -1000), above the layout; null when its picture is missing.
    engine::EditBox* addEditBox(const engine::Widget* anchor, float width, float dx, int maxChars,
        engine::EditBoxDelegate* delegate);

private:
    engine::Widget* m_pRoot = nullptr;
};
