/*
 * Works out the coin amount and its diamond price once, when the dialog is built, and keeps both
 * for the tap on the buy button. The tap checks the exchange rate again, then either hands over to
 * the not-enough-money dialog or sends the payment.
 */
#include "room/RoomBuyCoinLayer.h"

#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/LabelWidget.h"
#include "framework/ViewManager.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "widgets/BaseScene.h"
#include "widgets/Purchases.h"

namespace {
const char* const kLayout = "ui/hall_buyCoin.json";
const char* const kTextName = "taBuyCoin";
const char* const kBuyName = "btnBuy";
const char* const kPriceName = "lblPrice";
const char* const kCloseName = "btnClose";
} // namespace

RoomBuyCoinLayer* RoomBuyCoinLayer::create()
{
    return engine::make<RoomBuyCoinLayer>();
}

bool RoomBuyCoinLayer::init()
{
    if (!initStandard(kLayout)) {
        return false;
    }
    auto* text = widgetAs<engine::LabelWidget>(kTextName);
    engine::Widget* buy = widget(kBuyName);
    auto* price = widgetAs<engine::AtlasLabelWidget>(kPriceName);
    engine::Widget* closeButton = widget(kCloseName);
    if (!widgetsFound()) {
        return false;
    }
    m_nCoins = Purchases::coinsForEntryFees(kFeeTimes);
    m_uPrice = Purchases::diamondsForCoins(m_nCoins);
    text->setText(uiText("roomnotenouchcoin1") + std::to_string(m_nCoins) + uiText("roomnotenouchcoin2"));
    Purchases::showDiamondPrice(price, m_uPrice, DataManager::GetInstance()->coinsPerDiamond > 0);
    // The button is hidden but still looked up above, so a layout without it fails to build.
    closeButton->setVisible(false);
    onEnded(buy, [this] { buyCoin(); });
    return true;
}

void RoomBuyCoinLayer::buyCoin()
{
    DataManager* store = DataManager::GetInstance();
    BaseScene* scene = ViewManager::GetInstance()->getCurrentView();
    if (store->coinsPerDiamond <= 0) {
        if (scene != nullptr) {
            scene->showMessage(kNotifyFailure);
        }
        return;
    }
    // Set before the balance check, so the not-enough-money path carries the purchase kind as
    // well.
    store->pendingPurchaseKind = Purchases::kCoinsForFight;
    if (Purchases::diamondsShort(m_uPrice)) {
        // Opened before close(), because it is given this dialog while that is still in place.
        NotEnoughMoneyLayer::openOver(this);
        close();
        return;
    }
    Purchases::payForCoins(m_nCoins, kBusySeconds);
}
