// The payment answers: a store receipt, an order sent for confirmation, the purchase notice and the
// store's key text.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchPlatform.h"
#include "data/DispatchTable.h"
#include "data/GameResManager.h"
#include "data/Notifications.h"
#include "net/PaymentMessages.h"

// Ties payment answer numbers to handlers that store a result, show a text or pass data to the
// platform. The receipt and order answers also list a notice, while the other two announce
// nothing.
void RegisterPaymentDispatch(DispatchTable& table)
{
    table.add<UserBuyOrderResponse>(144,
        [](Dispatch& d, UserBuyOrderResponse& r) { d.store().receiptResult = r.result; },
        { notify::EVENT_ACK_USER_BUY_ORDER });
    // ORDER_HANDLER_STATE is the notice SynDatamanager observes to drop a paid order from its
    // saved list.
    table.add<UserBuyOrderAndroidResponse>(154,
        [](Dispatch& d, UserBuyOrderAndroidResponse& r) {
            // Without a platform the order's result is passed over.
            if (DispatchPlatform* platform = d.platform()) {
                platform->setPaidOrder(r.orderId, r.result);
            }
        },
        { notify::ORDER_HANDLER_STATE });
    table.add<UserBuyOrderNotifyResponse>(155, [](Dispatch& d, UserBuyOrderNotifyResponse& r) {
        d.showText(r.message);
        d.buildings().saveFirstBuy();
    });
    table.add<UserBuyAndroidKeyResponse>(156, [](Dispatch& d, UserBuyAndroidKeyResponse& r) {
        if (DispatchPlatform* platform = d.platform()) {
            platform->setGooglePurchasePublicKey(r.keyText);
        }
    });
}
