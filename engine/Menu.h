#pragma once

#include <vector>

#include "engine/Layer.h"

namespace engine {

class MenuItem;

// A layer of menu items that takes its own touches. It registers a swallowing handler on enter (priority
// -128 unless set) and removes it on exit; a later priority change re-registers. It sits at the centre
// of the visible area unless placed, with the size of the visible area; items are placed relative to
// the menu's position (its anchor is ignored), so menus are often put at (0, 0).
//
// A touch is claimed only when the menu is waiting, enabled, visible with all its ancestors, and a
// visible, enabled item contains the point (through the item's transform) and no clipping ancestor (a
// scroll or table view, a clipping widget or list) cuts the point away. Overlapping items: the top-most
// in drawing order wins (higher z, then the later added).
//
// Tracking: began selects the item under the touch; moved selects whichever item is under it and
// unselects the others; ended unselects and activates the selected item, if any; cancelled unselects.
// Losing the handler mid-touch (leaving the running scene, switched off) cancels the touch, so the item
// is unselected without being activated and the menu waits for the next touch.
class Menu : public Layer
{
public:
    enum class State { Waiting, Tracking };
    static constexpr int kDefaultPriority = -128;

    static Menu* create();
    // Items in the given order (null entries are skipped).
    static Menu* create(const std::vector<MenuItem*>& items, int priority = kDefaultPriority);

    Menu();
    ~Menu() override;
    const char* kindName() const override { return "Menu"; }
    std::string debugDetails() const override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    int getHandlerPriority() const { return getTouchPriority(); }
    void setHandlerPriority(int priority) { setTouchPriority(priority); }

    // The menu's items in child order.
    std::vector<MenuItem*> items() const;

    // Public so that a parent can forward touches; began returns whether the menu took the touch.
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    // ---- for subclasses and tests
    // The top-most visible, enabled item containing the touch (or world point), or null.
    MenuItem* itemForTouch(const Touch* touch) const;
    MenuItem* itemAt(const Point& world) const;
    MenuItem* getSelectedItem() const { return m_selected; }
    State getState() const { return m_state; }

protected:
    // Selects the item (null: none), unselecting the one before.
    void selectItem(MenuItem* item);
    void unselectItem();
    void activateItem(MenuItem* item);
    // For subclasses that track touches their own way.
    void setState(State state) { m_state = state; }

private:
    State m_state = State::Waiting;
    bool m_enabled = true;
    MenuItem* m_selected = nullptr; // retained while selected
};

} // namespace engine
