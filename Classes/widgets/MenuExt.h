#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Menu.h"

#include "widgets/MenuToucheItemDelegate.h"

namespace engine {
class MenuItem;
class Touch;
} // namespace engine

// The menu for buttons inside scroll lists. It reports every touch to its listener, which forwards it
// to the list so that a drag starting on a button still scrolls the list, and it does not fire a button
// when the touch was dragged: more than 20 whole points away from where it began.
class MenuExt : public engine::Menu
{
public:
    static constexpr float kDragPoints = 20;

    static MenuExt* create();
    static MenuExt* create(const std::vector<engine::MenuItem*>& items);
    static MenuExt* createWithItem(engine::MenuItem* item);
    static MenuExt* createWithArray(const std::vector<engine::MenuItem*>& items);

    MenuExt();
    ~MenuExt() override;
    const char* kindName() const override { return "MenuExt"; }
    bool initWithArray(const std::vector<engine::MenuItem*>& items);

    void setDelegate(MenuToucheItemDelegate* delegate) { m_delegate = delegate; }
    MenuToucheItemDelegate* getDelegate() const { return m_delegate; }
    bool isDragged() const { return m_dragged; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

private:
    void setBeganItem(engine::MenuItem* item);
    // Back to waiting after a touch, telling the listener with the item the touch began on.
    void finishTouch(engine::Touch* touch, bool ended);

    engine::MenuItem* m_beganItem = nullptr; // retained while the touch lasts
    MenuToucheItemDelegate* m_delegate = nullptr;
    bool m_dragged = false;
    bool m_accepted = false;
    engine::Point m_startLocation;
    engine::Point m_currentLocation;
};
