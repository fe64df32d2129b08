/*
 * Places the tip bubble of a hall prop slot, slot 2 at x 740 and any other value at 640.
 */
#include "lobby/HallPropTipsLayer.h"

HallPropTipsLayer* HallPropTipsLayer::create()
{
    return engine::makeWith<HallPropTipsLayer>(&HallPropTipsLayer::initBubble);
}

void HallPropTipsLayer::showTips(int slot, const char* text)
{
    const engine::Point tail(100, -7);
    showBubble(text != nullptr ? text : "", tail, slot == 2 ? engine::Point(740, 110) : engine::Point(640, 110));
}
