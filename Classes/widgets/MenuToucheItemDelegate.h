#pragma once

namespace engine {
class MenuItem;
class Touch;
} // namespace engine

// Hears every touch of a MenuExt, with the item concerned (null when the touch is on no item).
class MenuToucheItemDelegate
{
public:
    virtual ~MenuToucheItemDelegate() = default;
    // Whether the listener wants the touch; the menu takes it only when there is also an item.
    virtual bool onToucheBegan(engine::Touch* touch, engine::MenuItem* item) = 0;
    virtual void onTouchEnded(engine::Touch* touch, engine::MenuItem* item) = 0;
    virtual void onTouchCancelled(engine::Touch* touch, engine::MenuItem* item) = 0;
    virtual void onTouchMoved(engine::Touch* touch, engine::MenuItem* item) = 0;
};
