/*
 * Shows a copy of DataManager's horn history, so lines added later do not appear.
 */
#include "room/ChatHornContentLayer.h"

#include "engine/Make.h"

#include "data/DataManager.h"

ChatHornContentLayer* ChatHornContentLayer::create()
{
    return engine::make<ChatHornContentLayer>();
}

bool ChatHornContentLayer::init()
{
    return initWithLines(DataManager::GetInstance()->hornHistory);
}
