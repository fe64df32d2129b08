// The social answers: charts, slaves, friends and nearby players.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/Notifications.h"
#include "net/SocialMessages.h"

// Registers the social answers: lists and details are handed to the store's loaders, and the
// listed notices tell observers about them. Two of these notices also drive the portrait preload
// in SynDatamanager, and 164 and 178 are announced without a handler.
void RegisterSocialDispatch(DispatchTable& table)
{
    // PRE_LOAD_HERO_DATA moves a chart step of the preload on; its observer takes the portraits
    // from the store's rankingRows.
    table.add<UserTopResponse>(73, [](Dispatch& d, UserTopResponse& r) { d.store().setUserTop(r); },
        { notify::EVENT_ACK_USER_CHARTS, notify::PRE_LOAD_HERO_DATA });
    table.add<UserSlavesResponse>(80, [](Dispatch& d, UserSlavesResponse& r) { d.store().loadSlavesList(r); },
        { notify::EVENT_ACK_USER_SLAVES_LIST });
    table.add<FriendsLoadResponse>(160,
        [](Dispatch& d, FriendsLoadResponse& r) { d.store().loadFriendList(r); },
        { notify::EVENT_ACK_FRIENDS_LOAD_RESP });
    table.add<FriendsDetailResponse>(161,
        [](Dispatch& d, FriendsDetailResponse& r) { d.store().setFriendDetail(r); },
        { notify::EVENT_ACK_FRIENDS_DETAIL_RESP });
    table.add<FriendAddResponse>(162,
        [](Dispatch& d, FriendAddResponse& r) {
            d.store().friendAddFirst = r.firstUserId;
            d.store().friendAddSecond = r.secondUserId;
        },
        { notify::EVENT_ACK_FRIENDS_ADD_RESP, notify::EVENT_ACK_FRIENDS_ADD_ANIMATION });
    table.announce(164, { notify::EVENT_ACK_FRIENDS_DELETE_RESP });
    // PRE_LOAD_NEAR_DATA does the same for the first preload step, which reads nearbyPlayers.
    table.add<AroundLoadResponse>(176,
        [](Dispatch& d, AroundLoadResponse& r) { d.store().loadAroundList(r); },
        { notify::EVENT_ACK_AROUND_LOAD_RESP, notify::PRE_LOAD_NEAR_DATA });
    table.announce(178, { notify::EVENT_ACK_ALL_AROUND_LOAD_RESP });
}
