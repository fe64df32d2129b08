// The building answers: the four buildings, an upgrade, its check and its fast finish.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/GameResManager.h"
#include "data/Notifications.h"
#include "net/BuildingMessages.h"

// Ties messages 48 to 51 to their handlers and events. The building list in 48 goes to
// d.buildings(), while the three upgrade answers go to the session store.
void RegisterBuildingDispatch(DispatchTable& table)
{
    table.add<UserBuildInfoResponse>(48,
        [](Dispatch& d, UserBuildInfoResponse& r) { d.buildings().setBuildInfoResponse(&r); },
        { notify::EVENT_ACK_USER_BUILD_INFO });
    table.add<UserBuildUpdateResponse>(49,
        [](Dispatch& d, UserBuildUpdateResponse& r) { d.store().setBuildUpgradeResp(r); },
        { notify::EVENT_ACK_USER_BUILD_UPDATE });
    table.add<UserBuildCheckResponse>(50,
        [](Dispatch& d, UserBuildCheckResponse& r) { d.store().setBuildCheckUpgradeResp(r); },
        { notify::EVENT_ACK_USER_BUILD_CHECK });
    // Writes the same result and seconds-left fields as 49 and 50, so a reader sees whichever of
    // the three came last.
    table.add<UserBuildQuickResponse>(51,
        [](Dispatch& d, UserBuildQuickResponse& r) { d.store().setBuildUpgradeFastResp(r); },
        { notify::EVENT_ACK_USER_BUILD_QUICK });
}
