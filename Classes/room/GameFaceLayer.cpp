#include "room/GameFaceLayer.h"

GameFaceLayer* GameFaceLayer::create()
{
    auto* layer = new GameFaceLayer();
    if (!layer->initWithDefault(kRows)) {
        layer->release();
        return nullptr;
    }
    layer->changePriorityWithMenu(kTouchPriority);
    layer->autorelease();
    return layer;
}

void GameFaceLayer::enter()
{
    BaseModalLayer::enter();
    registerDialogTouch();
}

void GameFaceLayer::exit()
{
    unregisterDialogTouch();
    BaseModalLayer::exit();
}
