#pragma once

#include <string>

#include "data/CardInfo.h"
#include "data/GameObserver.h"
#include "engine/Ref.h"

class CardResearchDelegate;

// The research lab's single slot: the card being researched (before the research the card the player
// has, when it finishes the card reached) and the research count-down. While running it is attached
// to the game timer; at the end it asks the server (message 54) once a second until an answer
// finishes it.
class CardDevelopInfo : public engine::Ref, public GameObserver
{
public:
    static constexpr int kStateRunning = 0;
    static constexpr int kStateIdle = 2;

    // An idle slot with no card (card id and card type -1).
    CardDevelopInfo();

    void update() override;
    virtual CardResearchDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(CardResearchDelegate* delegate) { m_delegate = delegate; }
    // The remaining time as a count-down text.
    virtual std::string getNeedTimeString();
    // Diamonds to finish the research now; 0 when no time remains or the rate is not known.
    virtual int getNeedDiamond();

    CardInfo& getCardInfo() { return m_card; }
    const CardInfo& getCardInfo() const { return m_card; }
    void setCardInfo(const CardInfo& card) { m_card = card; }
    int getState() const { return m_state; }
    void setState(int state) { m_state = state; }
    bool isRunning() const { return m_state == kStateRunning; }
    int getRemainingSeconds() const { return m_remainingSeconds; }
    void setRemainingSeconds(int seconds) { m_remainingSeconds = seconds; }
    int getTotalSeconds() const { return m_totalSeconds; }
    void setTotalSeconds(int seconds) { m_totalSeconds = seconds; }

private:
    CardInfo m_card;
    CardResearchDelegate* m_delegate = nullptr;
    int m_state = kStateIdle;
    int m_remainingSeconds = 0;
    int m_totalSeconds = 0;
};
