// The game answers: a player's coins, too few coins for the table; the table's own messages of the
// group go to the room message queue.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/Notifications.h"
#include "net/GameMessages.h"

void RegisterGameDispatch(DispatchTable& table)
{
    table.add<GameRoomPlayerCoinResponse>(206,
        [](Dispatch& d, GameRoomPlayerCoinResponse& r) {
            DataManager& store = d.store();
            store.playerCoinChange.userId = r.userId;
            store.playerCoinChange.coinsAdded = r.coinsAdded;
            store.playerCoinChange.coinsNow = r.coinsNow;
        },
        { notify::EVENT_ACK_ROOM_PLAYER_COIN });
    table.add<CoinNotEnoughResponse>(240, [](Dispatch& d, CoinNotEnoughResponse& r) {
        d.store().setCoinNotEnough(r);
        if (r.coins != 0) {
            d.post(notify::EVENT_ACK_HAPPY_COIN);
        }
    });
    // The table's messages: the room scene applies them one at a time.
    table.toRoomQueue({ 8, 199, 202, 208, 209, 210, 211, 212, 213 });
}
