#include "widgets/BaseLayer.h"

#include "engine/WidgetGroup.h"

BaseLayer* BaseLayer::create()
{
    auto* layer = new BaseLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BaseLayer::BaseLayer() = default;

BaseLayer::~BaseLayer() = default;

bool BaseLayer::init()
{
    return true;
}
