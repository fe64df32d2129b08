// The own player's answers: private and base data, ping, login award, picture report, master detail,
// feedback, profile change and online time.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/Notifications.h"
#include "net/PlayerMessages.h"

// Registers the own player's answers by number. Handlers either put the answer's data into the
// store, with a notice listed beside them, or send the outcome along with the notice itself.
// Numbers 7, 82 and 266 have no handler and just announce that the answer came.
void RegisterPlayerDispatch(DispatchTable& table)
{
    table.add<UpdatePrivateInfoResponse>(2,
        [](Dispatch& d, UpdatePrivateInfoResponse& r) { d.store().setUpdatePrivateInfoInfo(r); },
        { notify::EVENT_ACK_UPDATE_PRIVATE_INFO });
    table.add<UpdateBaseInfoResponse>(3,
        [](Dispatch& d, UpdateBaseInfoResponse& r) { d.store().setUpdateBaseInfoInfo(r); },
        { notify::EVENT_ACK_UPDATE_BASE_INFO, notify::EVENT_USER_UPDATE_NOTIFY_LOGIN,
            notify::EVENT_ACK_UPDATE_BASE_INFO_PROFILE });
    table.announce(7, { notify::EVENT_ACK_PING_ACK });
    table.add<LoginAwardResponse>(9, [](Dispatch& d, LoginAwardResponse& r) { d.store().setLoginAward(r); },
        { notify::EVENT_ACK_LOGIN_AWARD });
    // The outcome travels as the notice's value, 1 when result is set and 0 otherwise; this
    // handler keeps nothing in the store.
    table.add<UserReportResponse>(21, [](Dispatch& d, UserReportResponse& r) {
        d.post(notify::EVENT_ACK_USER_REPORT_PIC, r.result ? 1 : 0);
    });
    table.announce(82, { notify::EVENT_ACK_USER_MASTER_DETAIL });
    table.add<UserFeedbackResponse>(96, [](Dispatch& d, UserFeedbackResponse& r) {
        d.post(notify::EVENT_ACK_USER_FEEDBACK, r.result ? 1 : 0);
    });
    // The flag and its message are stored together, so a refusal's text never stands beside an
    // older flag.
    table.add<UserUpdateInfoResponse>(256,
        [](Dispatch& d, UserUpdateInfoResponse& r) {
            d.store().profileChangeOk = r.ok;
            d.store().profileChangeMessage = r.message;
        },
        { notify::EVENT_ACK_USER_UPDATE_INFO });
    table.announce(266, { notify::EVENT_ACK_USER_ONLINE_TIME });
}
