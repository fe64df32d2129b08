#pragma once

#include "data/GameObserver.h"
#include "engine/Ref.h"

class CardInfo;
class CardProduceDelegate;

// One entry of the card factory's production queue (count = cards left to make), or one entry of
// the card bag (count = cards owned). A queue entry that is being made is attached to the game
// timer and counts its current card down second by second.
class CardProduceInfo : public engine::Ref, public GameObserver
{
public:
    CardProduceInfo() = default;
    CardProduceInfo(int cardId, CardInfo* card, int count);

    // One second of production: see the production queue of GameResManager.
    void update() override;
    virtual CardProduceDelegate* getCardIProduceDelegate() const { return m_delegate; }
    virtual void setCardIProduceDelegate(CardProduceDelegate* delegate) { m_delegate = delegate; }

    // Seconds until the whole entry is made: 0 without cards, count x the card's factory time before
    // it has started, otherwise the cards after the current one plus the seconds left. An entry
    // whose card is not in the catalogue counts 0.
    int getTotlaTime() const;
    // While production is stopped: tells the delegate (result 0, an empty text, this entry).
    void onCheckCardProduceCallBack();
    // The warehouse units the entry's cards take (0 without a catalogue card).
    int getSpace() const;

    // -1 when the entry is finished or empty.
    int getCardId() const { return m_cardId; }
    void setCardId(int id) { m_cardId = id; }
    // The catalogue's card (not owned); null when the catalogue lacks it.
    CardInfo* getCardInfo() const { return m_card; }
    void setCardInfo(CardInfo* card) { m_card = card; }
    int getCount() const { return m_count; }
    void setCount(int count) { m_count = count; }
    int getSecondsLeft() const { return m_secondsLeft; }
    void setSecondsLeft(int seconds) { m_secondsLeft = seconds; }
    bool isStarted() const { return m_started; }
    void setStarted(bool started) { m_started = started; }
    // Set by the factory screen when the player takes the entry's last card off the queue.
    bool isCancelled() const { return m_cancelled; }
    void setCancelled(bool cancelled) { m_cancelled = cancelled; }
    // Set when a fast finish emptied the entry; the factory screen clears it after its animation.
    bool isProduced() const { return m_produced; }
    void setProduced(bool produced) { m_produced = produced; }

    // The card type of the entry's card, or -1 without a catalogue card.
    int getCardTypeId() const;
    // The factory time of one card in seconds, or 0 without a catalogue card.
    int getFactoryTime() const;

private:
    int m_cardId = -1;
    CardInfo* m_card = nullptr;
    int m_count = 0;
    int m_secondsLeft = 0;
    bool m_started = false;
    bool m_cancelled = false;
    bool m_produced = false;
    CardProduceDelegate* m_delegate = nullptr;
};
