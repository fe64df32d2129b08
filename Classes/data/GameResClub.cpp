/*
 * Relays the club's upgrade progress and results to its delegate, if one is set, and sends its
 * checks through GameResManager. The manager reports a finished upgrade only after the new level
 * is stored.
 */
#include "data/GameResClub.h"

#include "data/ClubUpgradeDelegate.h"
#include "data/GameResManager.h"

GameResClub::GameResClub()
    : GameResBase(kTypeClub)
{
    (void)m_unused;
}

void GameResClub::update()
{
    GameResBase::update();
}

void GameResClub::notifyUpgradeProgress()
{
    if (m_delegate != nullptr) {
        m_delegate->onUpgradeProgress(this);
    }
}

void GameResClub::notifyUpgradeCheckRes(int result, const std::string& text)
{
    if (m_delegate != nullptr) {
        m_delegate->onUpgradeCheckRes(result, text);
    }
}

void GameResClub::sendUpgradeCheck()
{
    GameResManager::getInstance()->checkClubUpgrade();
}
