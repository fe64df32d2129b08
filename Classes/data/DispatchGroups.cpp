#include "data/DispatchGroups.h"

void RegisterDispatchGroups(DispatchTable& table)
{
    // One call per message group, in any order (the first row of an id stays).
    RegisterAccountDispatch(table);
    RegisterPlayerDispatch(table);
    RegisterLetterDispatch(table);
    RegisterSocialDispatch(table);
    RegisterHallDispatch(table);
    RegisterRoomDispatch(table);
    RegisterGameDispatch(table);
    RegisterBuildingDispatch(table);
    RegisterCardDispatch(table);
    RegisterShopDispatch(table);
    RegisterPaymentDispatch(table);
    RegisterTaskDispatch(table);
    RegisterStageDispatch(table);
    RegisterRewardDispatch(table);
    RegisterHornDispatch(table);
}
