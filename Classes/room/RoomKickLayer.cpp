#include "room/RoomKickLayer.h"

#include "engine/LabelWidget.h"

namespace {
const char* const kLayout = "ui/room_kick.json";
const char* const kContentName = "taContent";
const char* const kOkName = "btnOK";
} // namespace

RoomKickLayer* RoomKickLayer::create()
{
    return engine::make<RoomKickLayer>();
}

bool RoomKickLayer::init()
{
    if (!initStandard(kLayout)) {
        return false;
    }
    auto* content = widgetAs<engine::LabelWidget>(kContentName);
    engine::Widget* ok = widget(kOkName);
    if (!widgetsFound()) {
        return false;
    }
    content->setText(uiText("roomkick"));
    onEnded(ok, [this] { btnOkCallback(); });
    return true;
}

void RoomKickLayer::btnOkCallback()
{
    close();
}
