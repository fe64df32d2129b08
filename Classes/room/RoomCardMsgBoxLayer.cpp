/*
 * Fills a standard confirm box with the warehouse text and turns its confirm button into a jump to
 * the card factory.
 */
#include "room/RoomCardMsgBoxLayer.h"

#include "data/DataManager.h"
#include "engine/LabelWidget.h"
#include "framework/ViewManager.h"
#include "framework/ViewType.h"

namespace {
const char* const kLayout = "ui/hall_cardmsgbox.json";
const char* const kMessageName = "taCardMsg";
} // namespace

RoomCardMsgBoxLayer* RoomCardMsgBoxLayer::create()
{
    return engine::make<RoomCardMsgBoxLayer>();
}

bool RoomCardMsgBoxLayer::init()
{
    if (!initConfirmBox(kLayout, kMessageName, kTouchPriority)) {
        return false;
    }
    getMessage()->setText(uiText("roomcardbody"));
    return true;
}

void RoomCardMsgBoxLayer::QuerenCallback()
{
    // Set before the view is shown, so the flag is already in the store when the factory opens.
    DataManager::GetInstance()->warehouseUpgradeTab = true;
    ViewManager::GetInstance()->showViewbyName(kViewCardFactory);
}
