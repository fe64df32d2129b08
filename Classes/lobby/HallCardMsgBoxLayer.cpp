#include "lobby/HallCardMsgBoxLayer.h"

#include "data/DataManager.h"
#include "engine/LabelWidget.h"
#include "framework/ViewManager.h"

namespace {
const char* const kLayout = "ui/hall_cardmsgbox.json";
} // namespace

bool HallCardMsgBoxLayer::init()
{
    if (!initWithLayout(kLayout, kTouchPriority)) {
        return false;
    }
    auto* text = widgetAs<engine::LabelWidget>("taCardMsg");
    engine::Widget* confirm = widget("btnqueren");
    engine::Widget* cancel = widget("btnquxiao");
    if (!widgetsFound()) {
        return false;
    }
    text->setText(uiText("roomcardbody"));
    onEnded(confirm, [this] { QuerenCallback(); });
    onEnded(cancel, [this] { QuxiaoCallback(); });
    return true;
}

void HallCardMsgBoxLayer::QuerenCallback()
{
    DataManager::GetInstance()->warehouseUpgradeTab = true;
    ViewManager::GetInstance()->showViewbyName(kViewCardFactory);
}

void HallCardMsgBoxLayer::QuxiaoCallback()
{
    close();
    click();
}
