/*
 * Sells one prop for coins, with the slot chosen after creation. Call setBuyItem with a valid slot
 * before the player can buy: until then the price is 0 and the text and price widgets keep the
 * layout's contents. Buying compares the own coins with that price and either sends the purchase
 * or hands over to the coins dialog.
 */
#include "lobby/HallBuyItemLayer.h"

#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/LabelWidget.h"
#include "lobby/ShopBuyFastLayer.h"

namespace {
const char* const kLayout = "ui/hall_buyItem.json";
} // namespace

HallBuyItemLayer* HallBuyItemLayer::create()
{
    return engine::make<HallBuyItemLayer>();
}

bool HallBuyItemLayer::init()
{
    if (!initWithLayout(kLayout, kTouchPriority)) {
        return false;
    }
    m_pText = widgetAs<engine::LabelWidget>("taBuyItem");
    m_pPrice = widgetAs<engine::AtlasLabelWidget>("lblPrice");
    engine::Widget* buy = widget("btnBuy");
    engine::Widget* close = widget("btnClose");
    if (!widgetsFound()) {
        return false;
    }
    onEnded(buy, [this] { buyItem(); });
    onEnded(close, [this] { clickClose(); });
    return true;
}

void HallBuyItemLayer::setBuyItem(int slot)
{
    const Purchases::PropOffer* offer = Purchases::propOfSlot(slot);
    if (offer == nullptr) {
        return;
    }
    m_nPrice = offer->price;
    Purchases::offerProp(*offer, m_pText, m_pPrice);
}

void HallBuyItemLayer::buyItem()
{
    DataManager* data = DataManager::GetInstance();
    data->pendingPurchaseKind = Purchases::kPropWaitingForCoins;
    // Holding exactly the price is enough: at 23000 coins a prop of 23000 is bought, at 22999 the
    // other dialog opens.
    if (data->self.coins < m_nPrice) {
        // The coins-short dialog buys only the coins: the player taps the slot again.
        ShopBuyFastLayer::openForPropOver(this, m_nPrice);
        // Closing comes last, since the other dialog is opened over this one and needs it as its
        // argument.
        close();
        return;
    }
    Purchases::buyPendingShopItem(kBusySeconds);
}

void HallBuyItemLayer::clickClose()
{
    closeWin(this, engine::WidgetTouchEvent::Ended);
}
