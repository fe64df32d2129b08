#pragma once

#include <string>

class CardProduceInfo;

// One unit of the factory's production queue on screen.
class CardProduceDelegate
{
public:
    // Each second while the entry's card is being made, and once when its last card is done.
    virtual void onProduceProgress(CardProduceInfo* entry) = 0;
    // While production is stopped: result 0, an empty text and the queue head.
    virtual void onProduceCheckRes(int result, std::string text, CardProduceInfo* entry) = 0;
    // Never called by the store.
    virtual void onFinishProduce() = 0;

protected:
    ~CardProduceDelegate() = default;
};
