/*
 * Passes the warehouse's upgrade events to a delegate and its upgrade checks to GameResManager.
 * The manager has already stored the new level and capacity when it reports a finished upgrade, so
 * the delegate can read both then.
 */
#include "data/GameResCardWareHourse.h"

#include "data/CardWareHouseUpgradeDelegate.h"
#include "data/GameResManager.h"

GameResCardWareHourse::GameResCardWareHourse()
    : GameResBase(kTypeCardWareHouse)
{
}

void GameResCardWareHourse::update()
{
    GameResBase::update();
}

void GameResCardWareHourse::notifyUpgradeProgress()
{
    if (m_delegate != nullptr) {
        m_delegate->onUpgradeProgress(this);
    }
}

void GameResCardWareHourse::notifyUpgradeCheckRes(int result, const std::string& text)
{
    if (m_delegate != nullptr) {
        m_delegate->onUpgradeCheckRes(result, text);
    }
}

void GameResCardWareHourse::sendUpgradeCheck()
{
    GameResManager::getInstance()->checkWareHouseUpgrade();
}
