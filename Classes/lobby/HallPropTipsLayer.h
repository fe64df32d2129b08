#pragma once

#include "engine/Make.h"
#include "lobby/HallTipsBubbleLayer.h"

// The tip bubble of a hall prop slot. Slot 1 stands over the first prop picture; slot 2, which no
// screen opens, over the horn picture.
class HallPropTipsLayer : public HallTipsBubbleLayer
{
public:
    static HallPropTipsLayer* create();

    const char* kindName() const override { return "HallPropTipsLayer"; }

    void showTips(int slot, const char* text);

private:
    friend class engine::MakeAccess;
    HallPropTipsLayer() = default;
};
