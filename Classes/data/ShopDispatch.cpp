// The shop answers: a bought item, the goods, a payment in money and the exchange rate.
#include "data/DataManager.h"
#include "data/DispatchGroups.h"
#include "data/DispatchTable.h"
#include "data/Notifications.h"
#include "net/ShopMessages.h"

// Registers the shop answers, which report in different ways: goods and exchange rate go to the
// store with a listed notice, a payment posts its own result, and 226 and 229 are ignored.
void RegisterShopDispatch(DispatchTable& table)
{
    table.add<BuyItemResponse>(224, [](Dispatch& d, BuyItemResponse& r) {
        // Other results post nothing from here.
        if (r.result == BuyItemResponse::kBought) {
            d.post(notify::EVENT_ACK_BUY_ITEM);
        }
    });
    table.add<ShopGoodsResponse>(225, [](Dispatch& d, ShopGoodsResponse& r) { d.store().setShopGoods(r); },
        { notify::EVENT_ACK_SHOP_GOODS_SHOW });
    table.ignore({ 226, 229 });
    table.add<PayMoneyResponse>(231, [](Dispatch& d, PayMoneyResponse& r) {
        // Stored before the post, so an observer already finds the new result.
        d.store().payResult = r.result;
        d.post(notify::EVENT_ACK_USER_PAY_MONEY, r.result);
    });
    table.add<ExchangeRateResponse>(232,
        [](Dispatch& d, ExchangeRateResponse& r) { d.store().exchangeRate(r); },
        { notify::EVENT_ACK_USER_EXCHANGE_RATE });
}
