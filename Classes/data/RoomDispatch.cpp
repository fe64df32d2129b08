// The room answers: entering a room, players coming and going, the room's lock; the table's own
// messages of the group go to the room message queue.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchScreens.h"
#include "data/DispatchTable.h"
#include "data/EventManager.h"
#include "data/Notifications.h"
#include "data/ViewType.h"
#include "net/HallMessages.h"
#include "net/RequestSink.h"
#include "net/RoomMessages.h"

#include <string>

namespace {

// An accepted entry fades into the room; a refusal ends the busy indicator and shows its text.
void roomEntry(Dispatch& d, GameRoomCreateResponse& answer)
{
    DataManager& store = d.store();
    if (answer.result == 0) {
        store.gameRoomCreate(answer);
        // A new table: an exit answer lost at the last one must not swallow the next own exit.
        store.leaveElsewhere = false;
        d.screens().showView(kViewRoom, EventManager::kRoomFadeSeconds);
    } else {
        d.screens().loadEnd();
        if (answer.result >= 1 && answer.result <= 10) {
            d.showText(Dispatch::uiText("roomcreatetip" + std::to_string(answer.result)));
        }
    }
    d.post(notify::EVENT_ACK_GAME_ROOM_CREATE);
}

// Another player's exit is announced; the own exit empties the table and, unless the room already
// chose where to go, asks for the room list and returns to the hall.
void playerExit(Dispatch& d, GamePlayerExitResponse& answer)
{
    DataManager& store = d.store();
    store.exitRoomPlayer(answer.userId);
    if (answer.userId != store.self.userId) {
        d.post(notify::EVENT_ACK_GAME_PLAYER_EXIT, answer.userId);
        return;
    }
    store.clearRoomPlayers();
    // The table is left: its last seat map, start, turn or result never reaches the next one.
    store.clearRoomMessages();
    if (store.leaveElsewhere) {
        // The room has already switched to the scene it chose.
        store.leaveElsewhere = false;
        return;
    }
    UserRoomListRequest request;
    RequestSink::send(request);
    store.reopenStageDialog = true;
    d.screens().showView(kViewHall, 0);
}

} // namespace

void RegisterRoomDispatch(DispatchTable& table)
{
    table.add<GameRoomCreateResponse>(193, roomEntry);
    table.add<GamePlayerEnterResponse>(194,
        [](Dispatch& d, GamePlayerEnterResponse& r) { d.store().gamePlayerEnter(r); },
        { notify::EVENT_ACK_GAME_PLAYER_ENTER });
    table.add<GamePlayerExitResponse>(197, playerExit);
    table.add<GameRoomLockResponse>(201, [](Dispatch& d, GameRoomLockResponse& r) {
        // Announced first: the room compares the new state with the flag it still holds.
        if (d.post(notify::EVENT_ACK_ROOM_LOCK, r.lockState)) {
            d.store().roomInfo.locked = r.lockState == 1;
        }
    });
    table.ignore({ 207 });
    // The table's messages: the room scene applies them one at a time.
    table.toRoomQueue({ 107, 195, 196, 198, 454 });
}
