/*
 * Connects the research lab's upgrade count-down with whoever watches it. A check is handed to
 * GameResManager, whose answer comes back through notifyUpgradeCheckRes; with a null delegate both
 * notifications do nothing.
 */
#include "data/GameResCardLab.h"

#include "data/CardLabUpgradeDelegate.h"
#include "data/GameResManager.h"

GameResCardLab::GameResCardLab()
    : GameResBase(kTypeCardLab)
{
}

void GameResCardLab::update()
{
    GameResBase::update();
}

void GameResCardLab::notifyUpgradeProgress()
{
    if (m_delegate != nullptr) {
        m_delegate->onUpgradeProgress(this);
    }
}

void GameResCardLab::notifyUpgradeCheckRes(int result, const std::string& text)
{
    if (m_delegate != nullptr) {
        m_delegate->onUpgradeCheckRes(result, text);
    }
}

void GameResCardLab::sendUpgradeCheck()
{
    GameResManager::getInstance()->checkCardLabUpgrade();
}
