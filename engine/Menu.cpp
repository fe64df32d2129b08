/*
 * Runs one touch at a time through a two-state machine: touchBegan moves from Waiting to Tracking,
 * and the end or cancellation of the touch moves back. The hit test walks the children from the
 * top-most down, and selectItem and unselectItem keep m_selected paired with one reference. Only
 * touchEnded activates an item.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

namespace engine {

Menu::Menu()
{
    const Size visible = Director::shared().visibleSize();
    const Point origin = Director::shared().visibleOrigin();
    setPosition(Point(origin.x + visible.width / 2, origin.y + visible.height / 2));
    setTouchPriority(kDefaultPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

Menu::~Menu()
{
    // Gives back the reference of an item still selected when the menu dies; its unselect is not
    // called.
    if (m_selected != nullptr) {
        m_selected->releaseLater();
    }
}

Menu* Menu::create() { return create({}); }

Menu* Menu::create(const std::vector<MenuItem*>& items, int priority)
{
    Menu* menu = new Menu();
    menu->setTouchPriority(priority);
    for (MenuItem* item : items) {
        if (item != nullptr) {
            menu->addChild(item);
        }
    }
    menu->autorelease();
    return menu;
}

std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> out;
    for (Node* child : children()) {
        if (MenuItem* item = dynamic_cast<MenuItem*>(child)) {
            out.push_back(item);
        }
    }
    return out;
}

MenuItem* Menu::itemAt(const Point& world) const
{
    const std::vector<Node*>& list = children();
    // Reverse drawing order: the top-most first.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        MenuItem* item = dynamic_cast<MenuItem*>(*it);
        // An item that fails one of these tests is passed over, so a disabled item does not shield
        // an enabled one beneath it.
        if (item != nullptr && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)
            && !item->isClippedAt(world)) {
            return item;
        }
    }
    return nullptr;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    return touch == nullptr ? nullptr : itemAt(touch->getLocation());
}

bool Menu::touchBegan(Touch* touch)
{
    // A second finger is refused while the first is tracked.
    if (m_state != State::Waiting || !m_enabled || !isVisibleWithAncestors()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) {
        return false;
    }
    m_state = State::Tracking;
    selectItem(item);
    return true;
}

void Menu::touchMoved(Touch* touch)
{
    if (m_state != State::Tracking) {
        return;
    }
    // Off every item this is null: the selection is dropped but tracking goes on, so sliding back
    // selects again.
    MenuItem* item = itemForTouch(touch);
    if (item != m_selected) {
        selectItem(item);
    }
}

void Menu::touchEnded(Touch*)
{
    if (m_state != State::Tracking) {
        return;
    }
    MenuItem* item = m_selected;
    if (item != nullptr) {
        // unselectItem gives up the menu's own reference, so this one carries the item through its
        // activation.
        item->retain();
    }
    unselectItem();
    // Back to Waiting before the handler runs, so code called from it finds the menu ready and
    // with no selection.
    m_state = State::Waiting;
    if (item != nullptr) {
        // An item taken out of the menu while the finger was down is not activated.
        if (item->getParent() == this) {
            activateItem(item);
        }
        item->releaseLater();
    }
}

void Menu::touchCancelled(Touch*)
{
    if (m_state != State::Tracking) {
        return;
    }
    unselectItem();
    m_state = State::Waiting;
}

void Menu::selectItem(MenuItem* item)
{
    unselectItem();
    if (item == nullptr) {
        return;
    }
    item->retain();
    m_selected = item;
    item->select();
}

void Menu::unselectItem()
{
    if (m_selected == nullptr) {
        return;
    }
    MenuItem* item = m_selected;
    // Cleared before the virtual unselect, so an override that asks the menu already sees no
    // selected item.
    m_selected = nullptr;
    item->unselect();
    item->releaseLater();
}

void Menu::activateItem(MenuItem* item)
{
    if (item != nullptr) {
        item->activate();
    }
}

std::string Menu::debugDetails() const
{
    std::string out = "priority=" + std::to_string(getTouchPriority());
    out += m_state == State::Waiting ? " waiting" : " tracking";
    if (!m_enabled) {
        out += " disabled";
    }
    return out;
}

} // namespace engine
