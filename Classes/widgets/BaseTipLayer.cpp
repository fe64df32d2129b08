/*
 * Passes touches to the tip's menu and closes the tip when the menu refuses one. The answer from
 * touchBegan is kept in m_bMenuHasTouch, and the later touch calls reach the menu only while it is
 * set.
 */
#include "widgets/BaseTipLayer.h"

#include "engine/Menu.h"

BaseTipLayer::BaseTipLayer() = default;

BaseTipLayer::~BaseTipLayer() = default;

bool BaseTipLayer::init()
{
    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(engine::Point(0, 0));
    addChild(m_pMenu, kMenuZ, kMenuTag);
    return true;
}

bool BaseTipLayer::touchBegan(engine::Touch* touch)
{
    m_bMenuHasTouch = m_pMenu != nullptr && m_pMenu->touchBegan(touch);
    if (m_bMenuHasTouch) {
        return true;
    }
    // Not taken: the touch goes on below the tip, which is gone.
    removeFromParent(true);
    return false;
}

void BaseTipLayer::touchMoved(engine::Touch* touch)
{
    if (m_bMenuHasTouch) {
        m_pMenu->touchMoved(touch);
    }
}

void BaseTipLayer::touchEnded(engine::Touch* touch)
{
    if (m_bMenuHasTouch) {
        // Cleared before the menu reacts, so no member is written after an item may have closed
        // the tip.
        m_bMenuHasTouch = false;
        m_pMenu->touchEnded(touch);
    }
}

void BaseTipLayer::touchCancelled(engine::Touch* touch)
{
    if (m_bMenuHasTouch) {
        m_bMenuHasTouch = false;
        m_pMenu->touchCancelled(touch);
    }
}
