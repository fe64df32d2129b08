/*
 * Makes a layer whose init() does nothing, leaving the group to derived screens.
 */
#include "widgets/BaseLayer.h"

#include "engine/Make.h"
#include "engine/WidgetGroup.h"

BaseLayer* BaseLayer::create()
{
    return engine::make<BaseLayer>();
}

BaseLayer::BaseLayer() = default;

BaseLayer::~BaseLayer() = default;

bool BaseLayer::init()
{
    return true;
}
