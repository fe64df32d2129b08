/*
 * Defines the process-wide diamond page flag, false at start, and the layer's factory.
 */
#include "lobby/ShopLayer.h"

#include "engine/Make.h"

bool ShopLayer::m_bToBuyDiamond = false;

ShopLayer* ShopLayer::create()
{
    return engine::make<ShopLayer>();
}
