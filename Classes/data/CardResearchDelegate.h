#pragma once

#include <string>

class CardDevelopInfo;

// The research lab's card tab while it is shown.
class CardResearchDelegate
{
public:
    virtual void onCardResearchProgress(CardDevelopInfo* slot) = 0;
    // The state the slot had (0 running) and an empty text when a research has finished.
    virtual void onCardResearchCheckRes(int state, std::string text) = 0;

protected:
    ~CardResearchDelegate() = default;
};
