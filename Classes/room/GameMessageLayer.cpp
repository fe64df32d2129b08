#include "room/GameMessageLayer.h"

GameMessageLayer* GameMessageLayer::create()
{
    auto* layer = new GameMessageLayer();
    if (!layer->initWithDefault(kRows)) {
        layer->release();
        return nullptr;
    }
    layer->changePriorityWithMenu(kTouchPriority);
    layer->autorelease();
    return layer;
}

void GameMessageLayer::enter()
{
    BaseModalLayer::enter();
    registerDialogTouch();
}

void GameMessageLayer::exit()
{
    unregisterDialogTouch();
    BaseModalLayer::exit();
}
