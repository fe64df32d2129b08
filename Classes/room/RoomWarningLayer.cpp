#include "room/RoomWarningLayer.h"

#include "data/DataManager.h"
#include "data/HallTypeInfo.h"
#include "engine/LabelWidget.h"
#include "room/RoomLeave.h"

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
    DataManager* store = DataManager::GetInstance();
    auto hallType = store->hallTypes.find(store->currentHallId);
    if (hallType != store->hallTypes.end() && hallType->second) {
        const long long cost = 2LL * hallType->second->getWager();
        message->setText(uiText("roomquithead") + std::to_string(cost) + uiText("roomquitback"));
    }
    onEnded(confirm, [this] { QuerenCallback(); });
    onEnded(cancel, [this] { QuxiaoCallback(); });
    return true;
}

void RoomWarningLayer::QuerenCallback()
{
    DataManager* store = DataManager::GetInstance();
    const int target = store->leaveTarget;
    if (target != RoomLeave::kTargetNone && RoomLeave::leaveFor(target)) {
        store->leaveTarget = RoomLeave::kTargetNone;
    } else {
        store->leaveTarget = RoomLeave::kTargetNone;
        RoomLeave::sendLeave();
    }
    click();
}

void RoomWarningLayer::QuxiaoCallback()
{
    close();
    click();
}
