#include "room/ChatHornContentLayer.h"

#include "data/DataManager.h"

ChatHornContentLayer* ChatHornContentLayer::create()
{
    ChatHornContentLayer* layer = new ChatHornContentLayer();
    if (!layer->initWithLines(DataManager::GetInstance()->hornHistory)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
