#include "lobby/ShopLayer.h"

bool ShopLayer::m_bToBuyDiamond = false;

ShopLayer* ShopLayer::create()
{
    auto* layer = new ShopLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
