/*
 * Follows a touch through a menu and shares it with a listener. touchBegan picks the item and asks
 * the listener, touchMoved decides whether the touch has become a drag, and touchEnded fires the
 * item only if it has not. Both endings go through finishTouch, which puts the menu back to
 * Waiting, the state touchBegan needs before it looks for an item.
 */
#include "widgets/MenuExt.h"

#include <cmath>
#include <cstdlib>

#include "engine/Make.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"
#include "framework/MusicManager.h"

using engine::MenuItem;
using engine::Touch;

MenuExt* MenuExt::create()
{
    return createWithArray({});
}

MenuExt* MenuExt::create(const std::vector<MenuItem*>& items)
{
    return createWithArray(items);
}

MenuExt* MenuExt::createWithItem(MenuItem* item)
{
    return createWithArray({ item });
}

MenuExt* MenuExt::createWithArray(const std::vector<MenuItem*>& items)
{
    return engine::makeWith<MenuExt>(&MenuExt::initWithArray, items);
}

MenuExt::MenuExt() = default;

MenuExt::~MenuExt()
{
    // A menu destroyed during a touch still holds the item; this gives the reference back.
    setBeganItem(nullptr);
}

bool MenuExt::initWithArray(const std::vector<MenuItem*>& items)
{
    setHandlerPriority(kDefaultPriority);
    int z = 0;
    // Null entries use up no z value: { a, null, b } puts a at 0 and b at 1.
    for (MenuItem* item : items) {
        if (item != nullptr) {
            addChild(item, z++);
        }
    }
    return true;
}

// Retains the new item before releasing the old one, so that setting the same item again cannot
// destroy it in between.
void MenuExt::setBeganItem(MenuItem* item)
{
    if (item != nullptr) {
        item->retain();
    }
    if (m_beganItem != nullptr) {
        m_beganItem->release();
    }
    m_beganItem = item;
}

bool MenuExt::touchBegan(Touch* touch)
{
    m_startLocation = touch->getLocation();
    m_currentLocation = m_startLocation;
    MenuItem* item = nullptr;
    // When this test fails, item stays null: the listener is still asked below, but the touch is
    // refused.
    if (getState() == State::Waiting && isVisibleWithAncestors() && isEnabled()) {
        item = itemForTouch(touch);
        if (item != nullptr) {
            selectItem(item);
            MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect);
            setState(State::Tracking);
        }
    }
    m_dragged = false;
    setBeganItem(item);
    // Without a listener the menu behaves as a plain menu.
    m_accepted = m_delegate == nullptr || m_delegate->onToucheBegan(touch, item);
    if (item != nullptr && m_accepted) {
        return true;
    }
    // Refused: undo the selection and the Tracking state, so that the next touch finds the menu
    // Waiting.
    unselectItem();
    setState(State::Waiting);
    setBeganItem(nullptr);
    return false;
}

void MenuExt::touchMoved(Touch* touch)
{
    if (getState() != State::Tracking) {
        return;
    }
    MenuItem* item = itemForTouch(touch);
    if (item != getSelectedItem()) {
        selectItem(item);
    }
    m_currentLocation = touch->getLocation();
    // The differences are cut to whole points first: a move of 20.9 counts as 20 and is no drag,
    // one of 21 is.
    const long dx = std::labs(long(m_currentLocation.x - m_startLocation.x));
    const long dy = std::labs(long(m_currentLocation.y - m_startLocation.y));
    // Far enough on either axis: a scroll along the list is a drag, not a press.
    if (dx > long(kDragPoints) || dy > long(kDragPoints)) {
        // Stays set until the touch finishes, so moving back to the start does not make it a press
        // again.
        m_dragged = true;
    }
    if (m_dragged && m_delegate != nullptr) {
        m_delegate->onTouchMoved(touch, item);
    }
}

void MenuExt::touchEnded(Touch* touch)
{
    MenuItem* selected = getSelectedItem();
    if (selected != nullptr) {
        selected->retain();
        unselectItem();
        // Has to be read before finishTouch, which clears it.
        if (!m_dragged) {
            activateItem(selected);
        }
        selected->release();
    }
    finishTouch(touch, true);
}

void MenuExt::touchCancelled(Touch* touch)
{
    unselectItem();
    finishTouch(touch, false);
}

void MenuExt::finishTouch(Touch* touch, bool ended)
{
    m_dragged = false;
    setState(State::Waiting);
    // The listener may drop the item; keep it alive through the call.
    MenuItem* began = m_beganItem;
    // This reference must be taken before setBeganItem(nullptr) gives up the one the member held.
    if (began != nullptr) {
        began->retain();
    }
    setBeganItem(nullptr);
    if (m_delegate != nullptr) {
        if (ended) {
            m_delegate->onTouchEnded(touch, began);
        } else {
            m_delegate->onTouchCancelled(touch, began);
        }
    }
    if (began != nullptr) {
        began->release();
    }
}
