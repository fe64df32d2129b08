#pragma once

#include "lobby/HallTipsBubbleLayer.h"

// The tip bubble of a card of the hall's card bar (slots 1 to 4). No screen opens it.
class HallCardTipsLayer : public HallTipsBubbleLayer
{
public:
    const char* kindName() const override { return "HallCardTipsLayer"; }

    void showTips(int slot, const char* text);

protected:
    HallCardTipsLayer() = default;
};
