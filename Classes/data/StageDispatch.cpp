// The stage hall's answers: the own stages, a stage's chart, entering a stage and the stage leaders.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/Notifications.h"
#include "net/StageMessages.h"

// Registers the stage answers, each with a handler that fills the store and a notice for its
// observers. Entering a stage keeps just the own rank from the answer.
void RegisterStageDispatch(DispatchTable& table)
{
    table.add<UserStageResponse>(97, [](Dispatch& d, UserStageResponse& r) { d.store().setUserStage(r); },
        { notify::EVENT_ACK_STAGE_USER });
    table.add<UserStageChartResponse>(99,
        [](Dispatch& d, UserStageChartResponse& r) { d.store().setCheckPointUserTop(r); },
        { notify::EVENT_ACK_STAGE_CHARTS });
    table.add<UserStageInResponse>(100,
        [](Dispatch& d, UserStageInResponse& r) { d.store().ownStageRank = r.ownRank; },
        { notify::EVENT_ACK_STAGE_IN });
    // PRE_LOAD_TOPHEAD_DATA ends the last step of the portrait preload, which reads
    // stageLeaderPortraits from the store.
    table.add<UserStageTopHeadResponse>(101,
        [](Dispatch& d, UserStageTopHeadResponse& r) { d.store().setTopHeadUserInfo(r); },
        { notify::PRE_LOAD_TOPHEAD_DATA, notify::EVENT_ACK_STAGE_TOP_HEAD });
}
