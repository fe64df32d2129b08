/*
 * Shows a panel whose only behaviour is closing itself, by wiring its close button once the layout
 * has loaded.
 */
#include "room/RoomRongyuLayer.h"

namespace {
const char* const kLayout = "ui/room_rongyu.json";
const char* const kCloseName = "btnClose";
} // namespace

RoomRongyuLayer* RoomRongyuLayer::create()
{
    return engine::make<RoomRongyuLayer>();
}

bool RoomRongyuLayer::init()
{
    if (!initStandard(kLayout)) {
        return false;
    }
    engine::Widget* closeButton = widget(kCloseName);
    // Checked before closeButton is used, because the lookup may have failed.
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
