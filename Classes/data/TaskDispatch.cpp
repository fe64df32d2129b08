// The mission answers: a finished mission, the current missions and a submitted one.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/Notifications.h"
#include "net/TaskMessages.h"

void RegisterTaskDispatch(DispatchTable& table)
{
    // Messages 128 and 130 pass just the task list to updateUserTask and share their second
    // notification.
    table.add<UserFinishTaskResponse>(128,
        [](Dispatch& d, UserFinishTaskResponse& r) { d.store().updateUserTask(r.tasks); },
        { notify::EVENT_ACK_USER_FINISH_TASK, notify::EVENT_USER_UPDATE_TASK_INFO });
    // Here the whole answer goes to setUserTask, and EVENT_USER_UPDATE_TASK_INFO is not listed, so
    // its observers get no such notification from this entry.
    table.add<UserCurrentTaskResponse>(129,
        [](Dispatch& d, UserCurrentTaskResponse& r) { d.store().setUserTask(r); },
        { notify::EVENT_ACK_USER_CURRENT_TASK });
    table.add<UserSubmitTaskResponse>(130,
        [](Dispatch& d, UserSubmitTaskResponse& r) { d.store().updateUserTask(r.tasks); },
        { notify::EVENT_ACK_SEND_SUBMIT_TASK, notify::EVENT_USER_UPDATE_TASK_INFO });
}
