/*
 * Shows the interface text "roomkick" as a notice; its button runs btnOkCallback, which closes the
 * dialog.
 */
#include "room/RoomKickLayer.h"

namespace {
const char* const kLayout = "ui/room_kick.json";
} // namespace

RoomKickLayer* RoomKickLayer::create()
{
    return engine::make<RoomKickLayer>();
}

bool RoomKickLayer::init()
{
    return initNotice(kLayout, uiText("roomkick"), [this] { btnOkCallback(); });
}

void RoomKickLayer::btnOkCallback()
{
    close();
}
