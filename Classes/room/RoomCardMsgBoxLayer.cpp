#include "room/RoomCardMsgBoxLayer.h"

#include "data/DataManager.h"
#include "engine/LabelWidget.h"
#include "framework/ViewManager.h"
#include "framework/ViewType.h"

namespace {
const char* const kLayout = "ui/hall_cardmsgbox.json";
const char* const kMessageName = "taCardMsg";
const char* const kConfirmName = "btnqueren";
const char* const kCancelName = "btnquxiao";
} // namespace

RoomCardMsgBoxLayer* RoomCardMsgBoxLayer::create()
{
    return engine::make<RoomCardMsgBoxLayer>();
}

bool RoomCardMsgBoxLayer::init()
{
    if (!initStandard(kLayout)) {
        return false;
    }
    auto* message = widgetAs<engine::LabelWidget>(kMessageName);
    engine::Widget* confirm = widget(kConfirmName);
    engine::Widget* cancel = widget(kCancelName);
    if (!widgetsFound()) {
        return false;
    }
    message->setText(uiText("roomcardbody"));
    onEnded(confirm, [this] { QuerenCallback(); });
    onEnded(cancel, [this] { QuxiaoCallback(); });
    return true;
}

void RoomCardMsgBoxLayer::QuerenCallback()
{
    DataManager::GetInstance()->warehouseUpgradeTab = true;
    ViewManager::GetInstance()->showViewbyName(kViewCardFactory);
}

void RoomCardMsgBoxLayer::QuxiaoCallback()
{
    close();
    click();
}
