#include "room/RoomWarningLayer.h"

#include "engine/LabelWidget.h"
#include "room/RoomLayer.h"

namespace {
const char* const kLayout = "ui/room_warningbox.json";
const char* const kMessageName = "taWarningMsg";
const char* const kConfirmName = "btnqueren";
const char* const kCancelName = "btnquxiao";
} // namespace

RoomWarningLayer* RoomWarningLayer::create()
{
    return engine::make<RoomWarningLayer>();
}

bool RoomWarningLayer::init()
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
    std::string text;
    if (RoomLayer::leaveWarningText(text)) {
        message->setText(text);
    }
    onEnded(confirm, [this] { QuerenCallback(); });
    onEnded(cancel, [this] { QuxiaoCallback(); });
    return true;
}

void RoomWarningLayer::QuerenCallback()
{
    if (onConfirm) {
        onConfirm();
    }
}

void RoomWarningLayer::QuxiaoCallback()
{
    close();
    click();
}
