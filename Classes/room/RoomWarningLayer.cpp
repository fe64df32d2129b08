/*
 * Warns about the cost of leaving and passes the confirmation to the table through onConfirm.
 */
#include "room/RoomWarningLayer.h"

#include "engine/LabelWidget.h"
#include "room/RoomLayer.h"

namespace {
const char* const kLayout = "ui/room_warningbox.json";
const char* const kMessageName = "taWarningMsg";
} // namespace

RoomWarningLayer* RoomWarningLayer::create()
{
    return engine::make<RoomWarningLayer>();
}

bool RoomWarningLayer::init()
{
    if (!initConfirmBox(kLayout, kMessageName, kTouchPriority)) {
        return false;
    }
    std::string text;
    if (RoomLayer::leaveWarningText(text)) {
        getMessage()->setText(text);
    }
    return true;
}

void RoomWarningLayer::QuerenCallback()
{
    // The box does not close itself here, and without a callback the button does nothing.
    if (onConfirm) {
        onConfirm();
    }
}
