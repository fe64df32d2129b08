/*
 * Shows one prop offer and buys it. The owner calls setBuyItem after creation; that fills the
 * labels and the price which buyItem later compares with the player's coins. Until then the price
 * is 0 and the buy button does nothing.
 */
#include "room/RoomBuyItemLayer.h"

#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/LabelWidget.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "lobby/ShopBuyFastLayer.h"

namespace {
const char* const kLayout = "ui/hall_buyItem.json";
const char* const kTextName = "taBuyItem";
const char* const kBuyName = "btnBuy";
const char* const kPriceName = "lblPrice";
const char* const kCloseName = "btnClose";
} // namespace

RoomBuyItemLayer* RoomBuyItemLayer::create()
{
    return engine::make<RoomBuyItemLayer>();
}

bool RoomBuyItemLayer::init()
{
    if (!initStandard(kLayout)) {
        return false;
    }
    m_pText = widgetAs<engine::LabelWidget>(kTextName);
    engine::Widget* buy = widget(kBuyName);
    m_pPrice = widgetAs<engine::AtlasLabelWidget>(kPriceName);
    engine::Widget* closeButton = widget(kCloseName);
    if (!widgetsFound()) {
        return false;
    }
    onEnded(buy, [this] { buyItem(); });
    onEnded(closeButton, [this] { clickClose(); });
    return true;
}

void RoomBuyItemLayer::setBuyItem(int slot)
{
    const Purchases::PropOffer* offer = Purchases::propOfSlot(slot);
    if (offer == nullptr) {
        // A zero price also blocks buyItem, so an unknown slot cannot buy the shop item left
        // pending by an earlier offer.
        m_nPrice = 0;
        m_pText->setText("");
        m_pPrice->setStringValue("");
        return;
    }
    m_nPrice = offer->price;
    Purchases::offerProp(*offer, m_pText, m_pPrice);
}

void RoomBuyItemLayer::buyItem()
{
    DataManager* store = DataManager::GetInstance();
    if (m_nPrice <= 0) {
        return;
    }
    store->pendingPurchaseKind = Purchases::kPropWaitingForCoins;
    // Coins equal to the price are enough: at a price of 4000, a player with 4000 buys and one
    // with 3999 goes to the fast shop.
    if (store->self.coins < m_nPrice) {
        // This flag is static, shared beyond this dialog, and is set before the shop layer opens.
        NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = true;
        ShopBuyFastLayer::openForPropOver(this, m_nPrice);
        close();
        return;
    }
    Purchases::buyPendingShopItem(kBusySeconds);
}

void RoomBuyItemLayer::clickClose()
{
    close();
}
