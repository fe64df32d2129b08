// The letter answers: an opened thread, a sent letter, the unread count and summaries, a received
// letter.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/Notifications.h"
#include "net/LetterMessages.h"

void RegisterLetterDispatch(DispatchTable& table)
{
    table.add<UserReadLetterResponse>(117,
        [](Dispatch& d, UserReadLetterResponse& r) { d.store().setReadLetterResponse(r); },
        { notify::EVENT_ACK_USER_READ_LETTER });
    table.add<UserSendLetterResponse>(118,
        [](Dispatch& d, UserSendLetterResponse& r) { d.store().setSendMsgResponse(r); },
        { notify::EVENT_ACK_USER_SEND_LETTER });
    table.add<UserHasNoReadLetterResponse>(120,
        [](Dispatch& d, UserHasNoReadLetterResponse& r) {
            if (r.unreadCount > 0) {
                d.store().getNoReadLetter();
            }
        },
        { notify::EVENT_ACK_USER_HAS_NOREADLETTER });
    // The merge announces the new unread summaries itself, before this answer's own notice.
    table.add<UserNoReadLetterResponse>(121,
        [](Dispatch& d, UserNoReadLetterResponse& r) { d.store().setNoReadLetterResponse(r); },
        { notify::EVENT_ACK_USER_REQUEST_NOREADLETTER });
    table.add<UserReviceLetterResponse>(122,
        [](Dispatch& d, UserReviceLetterResponse& r) { d.store().setUserReceiveLetters(r); },
        { notify::EVENT_ACK_USER_REVICE_LETTER });
}
