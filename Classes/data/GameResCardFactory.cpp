/*
 * Ties the card factory to its upgrade delegate and to the manager. Checks go out through
 * GameResManager, which calls notifyUpgradeCheckRes when an upgrade ends; without a delegate set,
 * progress and result are dropped silently.
 */
#include "data/GameResCardFactory.h"

#include "data/CardFactoryUpgradeDelegate.h"
#include "data/GameResManager.h"

GameResCardFactory::GameResCardFactory()
    : GameResBase(kTypeCardFactory)
{
}

void GameResCardFactory::update()
{
    GameResBase::update();
}

void GameResCardFactory::notifyUpgradeProgress()
{
    if (m_delegate != nullptr) {
        m_delegate->onUpgradeProgress(this);
    }
}

void GameResCardFactory::notifyUpgradeCheckRes(int result, const std::string& text)
{
    if (m_delegate != nullptr) {
        m_delegate->onUpgradeCheckRes(result, text);
    }
}

void GameResCardFactory::sendUpgradeCheck()
{
    GameResManager::getInstance()->checkCardFactoryUpgrade();
}
