#include "room/GameConfigLayer.h"

GameConfigLayer* GameConfigLayer::create()
{
    auto* layer = new GameConfigLayer();
    if (!layer->initWithDefault(kRows)) {
        layer->release();
        return nullptr;
    }
    layer->changePriorityWithMenu(kTouchPriority);
    layer->autorelease();
    return layer;
}

void GameConfigLayer::enter()
{
    BaseModalLayer::enter();
    registerDialogTouch();
}

void GameConfigLayer::exit()
{
    unregisterDialogTouch();
    BaseModalLayer::exit();
}
