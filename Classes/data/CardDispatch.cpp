// The card answers: the research lab's slot, the card factory's queue, card use and purchase, and the
// card bag.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/GameResManager.h"
#include "data/Notifications.h"
#include "net/CardMessages.h"

// Ties the card messages to their handlers and events. Lab answers 53 to 55 leave their result in
// the session store, while the lab slot, the factory queue and the card bag go to d.buildings().
void RegisterCardDispatch(DispatchTable& table)
{
    table.add<UserCardDevelopInfoResponse>(52,
        [](Dispatch& d, UserCardDevelopInfoResponse& r) { d.buildings().setCardDevelopInfoResponse(&r); },
        { notify::EVENT_ACK_USER_CARD_DEVELOP_INFO });
    table.add<UserCardDevelopUpdateResponse>(53,
        [](Dispatch& d, UserCardDevelopUpdateResponse& r) { d.store().setCardResearchUpgradeResp(r); },
        { notify::EVENT_ACK_USER_CARD_DEVELOP_UPDATE });
    table.add<UserCardDevelopCheckResponse>(54,
        [](Dispatch& d, UserCardDevelopCheckResponse& r) { d.store().setCardResearchCheckResp(r); },
        { notify::EVENT_ACK_USER_CARD_DEVELOP_CHECK });
    table.add<UserCardDevelopQuickResponse>(55,
        [](Dispatch& d, UserCardDevelopQuickResponse& r) { d.store().setCardResearchFastFinishResp(r); },
        { notify::EVENT_ACK_USER_CARD_DEVELOP_QUICK });
    // Answers 56 to 59 all end in setUserProduceCardList, so that function has to accept a pointer
    // to each of the four answer types.
    table.add<UserCardFactoryInfoResponse>(56,
        [](Dispatch& d, UserCardFactoryInfoResponse& r) { d.buildings().setUserProduceCardList(&r); },
        { notify::EVENT_ACK_USER_CARD_FACTORY_INFO });
    table.add<UserCardFactoryUpdateResponse>(57,
        [](Dispatch& d, UserCardFactoryUpdateResponse& r) { d.buildings().setUserProduceCardList(&r); },
        { notify::EVENT_ACK_USER_CARD_FACTORY_UPDATE });
    table.add<UserCardFactoryCheckResponse>(58,
        [](Dispatch& d, UserCardFactoryCheckResponse& r) { d.buildings().setUserProduceCardList(&r); },
        { notify::EVENT_ACK_USER_CARD_FACTORY_CHECK });
    table.add<UserCardFactoryQuickResponse>(59,
        [](Dispatch& d, UserCardFactoryQuickResponse& r) {
            // The result and message are stored before the queue is handed on, so whatever
            // setUserProduceCardList sets off already finds the new values in the store.
            d.store().setCardProduceFastResp(r);
            d.buildings().setUserProduceCardList(&r);
        },
        { notify::EVENT_ACK_USER_CARD_FACTORY_QUICK });
    // Only the card ids are kept, and they replace those of the previous card use.
    table.add<UserCardUseResponse>(60,
        [](Dispatch& d, UserCardUseResponse& r) { d.store().setUseCards(r.cardIds); },
        { notify::EVENT_ACK_USER_CARD_USE });
    // Message 61 is registered with its event alone: it has no answer type and no handler, so
    // nothing is stored for it here.
    table.announce(61, { notify::EVENT_ACK_USER_CARD_BUY });
    table.add<UserCardBagShowResponse>(233,
        [](Dispatch& d, UserCardBagShowResponse& r) { d.buildings().setMyCardList(r.cards); },
        { notify::EVENT_ACK_USER_CARD_BAG_SHOW });
}
