// The horn's answer: a broadcast line for the marquee, and the own sender's outcome.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/Notifications.h"
#include "net/HornMessages.h"

#include <string>

namespace {

// A broadcast reaches the marquee; the own sender's broadcast goes into the horn history, any other
// outcome of the own sender (results up to 3) shows its text.
void horn(Dispatch& d, UserTrumpetResponse& answer)
{
    if (answer.result == UserTrumpetResponse::kBroadcast) {
        d.store().setMsgs(answer);
        if (!d.post(notify::LABA_MAG_UPDATE)) {
            return;
        }
    }
    DataManager& store = d.store();
    if (answer.senderId != store.self.userId || answer.result > 3) {
        return;
    }
    if (answer.result == UserTrumpetResponse::kBroadcast) {
        store.hornHistory.push_back(answer.senderName + ":" + answer.content);
        d.post(notify::EVENT_ACK_USE_TRUMPET, answer.senderId);
    } else {
        d.showText(Dispatch::uiText("roomlaba" + std::to_string(answer.result)));
    }
}

} // namespace

void RegisterHornDispatch(DispatchTable& table)
{
    table.add<UserTrumpetResponse>(133, horn);
}
