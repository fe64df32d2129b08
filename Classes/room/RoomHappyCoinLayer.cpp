#include "room/RoomHappyCoinLayer.h"

#include "data/DataManager.h"
#include "framework/FuncHelper.h"

namespace {
const char* const kLayout = "ui/room_happyCoin.json";
} // namespace

RoomHappyCoinLayer* RoomHappyCoinLayer::create()
{
    return engine::make<RoomHappyCoinLayer>();
}

bool RoomHappyCoinLayer::init()
{
    // Filled now: the opener marks the offer as shown right after making the notice.
    DataManager* store = DataManager::GetInstance();
    return initNotice(kLayout,
        FuncHelper::formatText(uiText("roomhappycoin"), { static_cast<int>(store->happyCoinByte), store->happyCoins }),
        [this] { btnOkCallback(); });
}

void RoomHappyCoinLayer::btnOkCallback()
{
    close();
}
