/*
 * Sends the request that takes the player off the table, either alone or together with opening
 * another scene. sendLeave leaves the next view to others, while leaveFor first maps its target to
 * a view and then leaves and opens it in one go.
 */
#include "room/RoomLeave.h"

#include "data/DataManager.h"
#include "framework/ViewManager.h"
#include "framework/ViewType.h"
#include "lobby/ShopLayer.h"
#include "net/HallMessages.h"
#include "net/RequestSink.h"
#include "net/RoomMessages.h"

namespace RoomLeave {

void sendLeave()
{
    UserLevelRoomRequest leave;
    RequestSink::send(leave);
    if (!DataManager::GetInstance()->inHall) {
        UserRoomListRequest rooms;
        RequestSink::send(rooms);
    }
}

bool leaveFor(int target)
{
    int view = kViewNone;
    DataManager* store = DataManager::GetInstance();
    switch (target) {
    case kTargetFactory:
        view = kViewCardFactory;
        break;
    case kTargetShopDiamonds:
        ShopLayer::m_bToBuyDiamond = true;
        view = kViewShop;
        break;
    case kTargetWarehouse:
        // This flag is stored before showViewbyName runs, so a scene built by that call can
        // already read it.
        store->warehouseUpgradeTab = true;
        view = kViewWarehouse;
        break;
    case kTargetFactoryProduce:
        store->warehouseUpgradeTab = true;
        view = kViewCardFactory;
        break;
    default:
        // Returning before the request is built keeps the player at the table; kTargetNone ends
        // here too.
        return false;
    }
    UserLevelRoomRequest leave;
    RequestSink::send(leave);
    store->leaveElsewhere = true;
    ViewManager::GetInstance()->showViewbyName(view);
    return true;
}

} // namespace RoomLeave
