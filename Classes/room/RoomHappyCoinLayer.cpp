#include "room/RoomHappyCoinLayer.h"

#include "data/DataManager.h"
#include "engine/LabelWidget.h"
#include "framework/FuncHelper.h"

namespace {
const char* const kLayout = "ui/room_happyCoin.json";
const char* const kContentName = "taContent";
const char* const kOkName = "btnOK";
} // namespace

RoomHappyCoinLayer* RoomHappyCoinLayer::create()
{
    return engine::make<RoomHappyCoinLayer>();
}

bool RoomHappyCoinLayer::init()
{
    if (!initStandard(kLayout)) {
        return false;
    }
    auto* content = widgetAs<engine::LabelWidget>(kContentName);
    engine::Widget* ok = widget(kOkName);
    if (!widgetsFound()) {
        return false;
    }
    // Filled now: the opener marks the offer as shown right after making the notice.
    DataManager* store = DataManager::GetInstance();
    content->setText(FuncHelper::formatText(uiText("roomhappycoin"),
                                            { static_cast<int>(store->happyCoinByte), store->happyCoins }));
    onEnded(ok, [this] { btnOkCallback(); });
    return true;
}

void RoomHappyCoinLayer::btnOkCallback()
{
    close();
}
