#include "net/ResponseGroups.h"

void RegisterResponseGroups()
{
    // One call per message group, in any order (the first registration of an id stays), e.g.
    //     RegisterAccountResponses();
    RegisterAccountResponses();
    RegisterPlayerResponses();
    RegisterLetterResponses();
    RegisterSocialResponses();
    RegisterHallResponses();
    RegisterRoomResponses();
    RegisterGameResponses();
    RegisterBuildingResponses();
    RegisterCardResponses();
    RegisterShopResponses();
    RegisterPaymentResponses();
    RegisterTaskResponses();
    RegisterStageResponses();
    RegisterRewardResponses();
    RegisterHornResponses();
}
