#include "data/CardProduceInfo.h"

#include "data/CardInfo.h"
#include "data/CardProduceDelegate.h"
#include "data/GameResManager.h"
#include "data/GameTimer.h"
#include "engine/NotificationCenter.h"

namespace {

const char* const kNumRefresh = "PRODUCE_NUM_REFRESH";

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
    return m_card != nullptr ? m_count * m_card->getPlace() : 0;
}

int CardProduceInfo::getTotlaTime() const
{
    if (m_count < 1 || m_card == nullptr) {
        return 0;
    }
    if (!m_started) {
        return m_count * m_card->getFactoryTime();
    }
    return (m_count - 1) * m_card->getFactoryTime() + m_secondsLeft;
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
        engine::NotificationCenter::shared().post(kNumRefresh);
    }
}
