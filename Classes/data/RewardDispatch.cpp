// The reward answers: a reward taken and the reward state.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/Notifications.h"
#include "net/RewardMessages.h"

// Ties answer 135 to a bare notification with no store change here, while answer 136 writes the
// store first, so observers of its notification read the new reward state.
void RegisterRewardDispatch(DispatchTable& table)
{
    table.announce(135, { notify::EVENT_ACK_USER_REWARD_ACTION });
    table.add<UserRewardStateResponse>(136,
        [](Dispatch& d, UserRewardStateResponse& r) {
            d.store().rewardState.ratingState = r.ratingState;
            d.store().refreshRewardInfo(r);
        },
        { notify::EVENT_ACK_USER_REWARD_STATE });
}
