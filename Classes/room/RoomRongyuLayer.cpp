#include "room/RoomRongyuLayer.h"

namespace {
const char* const kLayout = "ui/room_rongyu.json";
const char* const kCloseName = "btnClose";
} // namespace

RoomRongyuLayer* RoomRongyuLayer::create()
{
    auto* layer = new RoomRongyuLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool RoomRongyuLayer::init()
{
    if (!initStandard(kLayout)) {
        return false;
    }
    engine::Widget* closeButton = widget(kCloseName);
    if (!widgetsFound()) {
        return false;
    }
    onEnded(closeButton, [this] { clickClose(); });
    return true;
}

void RoomRongyuLayer::clickClose()
{
    close();
}
