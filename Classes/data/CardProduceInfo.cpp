#include "data/CardProduceInfo.h"

#include <algorithm>
#include <cstdint>

#include "data/CardInfo.h"
#include "data/CardProduceDelegate.h"
#include "data/GameResManager.h"
#include "data/GameTimer.h"
#include "data/Notifications.h"
#include "engine/NotificationCenter.h"

namespace {

// Counts come from the server: products and sums are taken in 64 bits and held within an int.
int clampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

CardProduceInfo::CardProduceInfo(int cardId, CardInfo* card, int count)
    : m_cardId(cardId)
    , m_card(card)
    , m_count(count)
{
}

int CardProduceInfo::getCardTypeId() const
{
    return m_card != nullptr ? m_card->getCardTypeId() : -1;
}

int CardProduceInfo::getFactoryTime() const
{
    return m_card != nullptr ? m_card->getFactoryTime() : 0;
}

int CardProduceInfo::getSpace() const
{
    return m_card != nullptr ? clampToInt(static_cast<int64_t>(m_count) * m_card->getPlace()) : 0;
}

int CardProduceInfo::getTotlaTime() const
{
    if (m_count < 1 || m_card == nullptr) {
        return 0;
    }
    const int64_t perCard = m_card->getFactoryTime();
    if (!m_started) {
        return clampToInt(m_count * perCard);
    }
    return clampToInt((m_count - 1) * perCard + m_secondsLeft);
}

void CardProduceInfo::onCheckCardProduceCallBack()
{
    if (m_delegate != nullptr) {
        m_delegate->onProduceCheckRes(0, "", this);
    }
}

void CardProduceInfo::update()
{
    // The delegate may change the queue; this entry is released through the pool, so it stays valid
    // until the tick is over.
    --m_secondsLeft;
    GameResManager* manager = GameResManager::getInstance();
    if (manager->isProductionStopped()) {
        GameTimer::getInstance()->detach(this);
    }
    if (m_secondsLeft < 1) {
        --m_count;
        if (m_count > 0) {
            m_secondsLeft = getFactoryTime();
            return;
        }
        // The last card is done: nothing more to count.
        m_cardId = -1;
        GameTimer::getInstance()->detach(this);
        if (m_delegate != nullptr) {
            m_delegate->onProduceProgress(this);
        }
        return;
    }
    const bool lastSecond = m_secondsLeft <= 1;
    if (m_delegate != nullptr) {
        m_delegate->onProduceProgress(this);
    }
    if (lastSecond) {
        engine::NotificationCenter::shared().post(notify::PRODUCE_NUM_REFRESH);
    }
}
