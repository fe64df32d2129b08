/*
 * Picks the bubble and tail positions for a card slot and passes them to the shared bubble.
 */
#include "lobby/HallCardTipsLayer.h"

void HallCardTipsLayer::showTips(int slot, const char* text)
{
    // Slot 1 alone replaces this tail.
    engine::Point tail(100, -7);
    engine::Point bubble;
    switch (slot) {
    case 1:
        tail = engine::Point(30, -7);
        bubble = engine::Point(135, 110);
        break;
    case 2: bubble = engine::Point(150, 110); break;
    case 3: bubble = engine::Point(240, 110); break;
    default: bubble = engine::Point(330, 110); break;
    }
    showBubble(text != nullptr ? text : "", tail, bubble);
}
