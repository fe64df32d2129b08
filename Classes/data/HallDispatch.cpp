// The hall answers: entering and leaving a hall, the room list, the hall types, the returns with a
// message and the choice of a hall type.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/Notifications.h"
#include "net/HallMessages.h"

void RegisterHallDispatch(DispatchTable& table)
{
    table.add<UserEnterHallResponse>(145,
        [](Dispatch& d, UserEnterHallResponse& r) { d.store().useEnterHall(r); },
        { notify::EVENT_ACK_USER_ENTER_HALL, notify::PRE_LOAD_HALL_DATA });
    table.add<UserExitHallResponse>(146, [](Dispatch& d, UserExitHallResponse& r) {
        d.post(notify::EVENT_ACK_USER_EXIT_HALL, r.result ? 1 : 0);
    });
    table.add<UserRoomListResponse>(147,
        [](Dispatch& d, UserRoomListResponse& r) {
            d.store().setRoomList(r);
            d.store().currentHallId = r.currentHallId;
        },
        { notify::EVENT_ACK_USER_ROOMS_LIST });
    table.add<HallTypeListResponse>(
        148, [](Dispatch& d, HallTypeListResponse& r) { d.store().getHallTypeList(r); });
    table.announce(149, { notify::EVENT_ACK_RETURN_AND_MESSAGE });
    table.announce(152, { notify::EVENT_ACK_RETURN_AND_MESSAGE_ROOM });
    table.add<UserChooseHallTypeResponse>(405, [](Dispatch& d, UserChooseHallTypeResponse& r) {
        // A refusal's message is not kept; an accepted choice carries no text to keep.
        if (r.ok) {
            d.store().currentHallId = r.hallId;
        }
        d.post(notify::EVENT_ACK_USER_CHOOSE_HALL_TYPE_2, r.ok ? 1 : 0);
    });
}
