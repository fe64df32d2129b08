/*
 * Fills a confirm box with its message and, on confirmation, switches to the card factory view.
 */
#include "lobby/HallCardMsgBoxLayer.h"

#include "data/DataManager.h"
#include "engine/LabelWidget.h"
#include "framework/ViewManager.h"

namespace {
const char* const kLayout = "ui/hall_cardmsgbox.json";
} // namespace

bool HallCardMsgBoxLayer::init()
{
    if (!initConfirmBox(kLayout, "taCardMsg", kTouchPriority)) {
        return false;
    }
    getMessage()->setText(uiText("roomcardbody"));
    return true;
}

void HallCardMsgBoxLayer::QuerenCallback()
{
    // Set before the view is shown, so the factory can find its tab choice while opening.
    DataManager::GetInstance()->warehouseUpgradeTab = true;
    ViewManager::GetInstance()->showViewbyName(kViewCardFactory);
}
