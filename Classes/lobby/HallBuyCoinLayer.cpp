/*
 * Prices a fixed amount of coins in diamonds once, when the dialog is built, and buys that amount
 * on request. The amount, price and whether a price exists are kept from init, so the tap charges
 * what the player was shown. A tap ends in one of three ways: a failure message without a rate, a
 * hand-over to another dialog, or the payment request.
 */
#include "lobby/HallBuyCoinLayer.h"

#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/LabelWidget.h"
#include "engine/Make.h"
#include "framework/ViewManager.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "widgets/BaseScene.h"
#include "widgets/Purchases.h"

namespace {
const char* const kLayout = "ui/hall_buyCoin.json";
} // namespace

HallBuyCoinLayer* HallBuyCoinLayer::create()
{
    return engine::make<HallBuyCoinLayer>();
}

bool HallBuyCoinLayer::init()
{
    if (!initWithLayout(kLayout, kTouchPriority)) {
        return false;
    }
    auto* text = widgetAs<engine::LabelWidget>("taBuyCoin");
    auto* price = widgetAs<engine::AtlasLabelWidget>("lblPrice");
    engine::Widget* buy = widget("btnBuy");
    engine::Widget* close = widget("btnClose");
    if (!widgetsFound()) {
        return false;
    }
    m_nCoins = Purchases::coinsForEntryFees(kFeeTimes);
    // With an entry fee of 1000 the offer is 5000 coins; at 300 coins per diamond that costs 17
    // diamonds, rounded up.
    m_bHasPrice = DataManager::GetInstance()->coinsPerDiamond > 0;
    m_nPrice = Purchases::diamondsForCoins(m_nCoins);
    text->setText(uiText("hallnotenouchcoin1") + std::to_string(m_nCoins) + uiText("roomnotenouchcoin2"));
    Purchases::showDiamondPrice(price, m_nPrice, m_bHasPrice);
    onEnded(buy, [this] { buyCoin(); });
    onEnded(close, [this] { clickClose(); });
    return true;
}

void HallBuyCoinLayer::buyCoin()
{
    DataManager* data = DataManager::GetInstance();
    if (!m_bHasPrice) {
        // No exchange rate yet: nothing can be priced.
        if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
            scene->showMessage(kNotifyFailure);
        }
        return;
    }
    // Set before the diamonds are checked, so both the hand-over and the direct payment leave the
    // same purchase kind in the store.
    data->pendingPurchaseKind = Purchases::kCoinsForFight;
    if (Purchases::diamondsShort(m_nPrice)) {
        NotEnoughMoneyLayer::openOver(this);
        close();
        return;
    }
    Purchases::payForCoins(m_nCoins, kBusySeconds);
}

void HallBuyCoinLayer::clickClose()
{
    closeWin(this, engine::WidgetTouchEvent::Ended);
}
