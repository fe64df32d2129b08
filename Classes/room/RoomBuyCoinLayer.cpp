#include "room/RoomBuyCoinLayer.h"

#include <climits>

#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/LabelWidget.h"
#include "framework/FuncHelper.h"
#include "framework/ViewManager.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "net/RequestSink.h"
#include "net/ShopMessages.h"
#include "widgets/BaseScene.h"

namespace {
const char* const kLayout = "ui/hall_buyCoin.json";
const char* const kTextName = "taBuyCoin";
const char* const kBuyName = "btnBuy";
const char* const kPriceName = "lblPrice";
const char* const kCloseName = "btnClose";

const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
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
    DataManager* store = DataManager::GetInstance();
    const long long coins = static_cast<long long>(kFeeTimes) * store->hallInfo.entryFee;
    m_nCoins = coins > INT_MAX ? INT_MAX : (coins < 0 ? 0 : static_cast<int>(coins));
    m_uPrice = static_cast<unsigned>(FuncHelper::getDiamondsForCoins(m_nCoins, store->coinsPerDiamond));

    text->setText(uiText("roomnotenouchcoin1") + std::to_string(m_nCoins) + uiText("roomnotenouchcoin2"));
    if (store->coinsPerDiamond > 0) {
        price->setStringValue(std::to_string(m_uPrice));
        price->setColor(static_cast<long long>(store->self.diamonds) < m_uPrice ? kRed : kWhite);
    } else {
        price->setStringValue("");
    }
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
    store->pendingPurchaseKind = 0;
    if (static_cast<long long>(store->self.diamonds) < m_uPrice) {
        engine::Node* parent = getParent();
        NotEnoughMoneyLayer* dialog = NotEnoughMoneyLayer::create();
        if (parent != nullptr && dialog != nullptr) {
            parent->addChild(dialog, getZOrder());
        }
        close();
        return;
    }
    PayMoneyRequest request;
    request.coins = m_nCoins;
    RequestSink::send(request);
    if (scene != nullptr) {
        scene->loadStart(true, kBusySeconds);
    }
}
