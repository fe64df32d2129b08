#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

// Something a menu can activate: a plain item has only a content size (it still hit-tests, for
// invisible tap areas); picture items build on it. Activation calls target->handler(item) and then the
// callback, when the item is enabled. The handler may remove the item, its menu or the whole dialog:
// removed nodes stay valid until the event is over.
//
// The target is not retained; if it is destroyed first, the item forgets it.
class MenuItem : public Node
{
public:
    using Callback = std::function<void(MenuItem* item)>;

    static MenuItem* create(Ref* target = nullptr, SEL_MenuHandler handler = nullptr);
    static MenuItem* create(const Size& size, Ref* target = nullptr, SEL_MenuHandler handler = nullptr);

    MenuItem();
    ~MenuItem() override;
    const char* kindName() const override { return "MenuItem"; }
    std::string debugDetails() const override;

    void setTarget(Ref* target, SEL_MenuHandler handler);
    Ref* getTarget() const { return m_target; }
    SEL_MenuHandler getHandler() const { return m_handler; }
    // Called after the target's handler.
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    virtual void activate();
    virtual void select();
    virtual void unselect();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // The item's rectangle in its menu's space (its bounding box).
    Rect rectInMenu() const { return boundingBox(); }
    // Whether a world point lies in the item's own rectangle through its full transform (scale
    // included). An item squashed to nothing (scale 0) contains no point.
    bool containsWorldPoint(const Point& world) const;

private:
    static void onRefDestroyed(Ref* dying);

    Ref* m_target = nullptr;
    SEL_MenuHandler m_handler = nullptr;
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

} // namespace engine
