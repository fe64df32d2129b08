/*
 * Counts a card research down by one second per update and, once the time is up, asks for a check
 * on each tick while the slot stays running.
 */
#include "data/CardDevelopInfo.h"

#include "data/CardResearchDelegate.h"
#include "data/GameResManager.h"
#include "data/GameTimer.h"

CardDevelopInfo::CardDevelopInfo()
{
    m_card.setCardId(-1);
    m_card.setCardTypeId(-1);
}

std::string CardDevelopInfo::getNeedTimeString()
{
    return GameTimer::getTimeStringBySecond(m_remainingSeconds);
}

int CardDevelopInfo::getNeedDiamond()
{
    return GameResManager::getFinishNowDiamond(m_remainingSeconds);
}

void CardDevelopInfo::update()
{
    if (m_state != kStateRunning) {
        return;
    }
    if (m_remainingSeconds > 0) {
        if (m_delegate != nullptr) {
            m_delegate->onCardResearchProgress(this);
        }
        // Lowered after the call: from 2 the delegate sees 2, then 1, and the third tick checks.
        --m_remainingSeconds;
        return;
    }
    m_remainingSeconds = -1;
    GameResManager::getInstance()->checkCardResearch();
    if (m_delegate != nullptr) {
        m_delegate->onCardResearchProgress(this);
    }
}
