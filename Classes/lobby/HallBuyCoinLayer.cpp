#include "lobby/HallBuyCoinLayer.h"

#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/LabelWidget.h"
#include "engine/Make.h"
#include "framework/ViewManager.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "net/RequestSink.h"
#include "net/ShopMessages.h"
#include "widgets/BaseScene.h"

#include <cmath>
#include <limits>

namespace {
const char* const kLayout = "ui/hall_buyCoin.json";
constexpr int kCoinsForFight = 0;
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
    DataManager* data = DataManager::GetInstance();
    const double coins = static_cast<double>(kFeeTimes) * data->hallInfo.entryFee;
    m_nCoins = coins > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                       : static_cast<int>(std::max(0.0, coins));
    m_bHasPrice = data->coinsPerDiamond > 0;
    if (m_bHasPrice) {
        const double diamonds = std::ceil(static_cast<double>(m_nCoins) / data->coinsPerDiamond);
        m_nPrice = static_cast<unsigned int>(
            std::min(diamonds, static_cast<double>(std::numeric_limits<unsigned int>::max())));
    }
    text->setText(uiText("hallnotenouchcoin1") + std::to_string(m_nCoins) + uiText("roomnotenouchcoin2"));
    if (m_bHasPrice) {
        price->setStringValue(std::to_string(m_nPrice));
        const bool short_ = data->self.diamonds < 0 || static_cast<unsigned int>(data->self.diamonds) < m_nPrice;
        price->setColor(short_ ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
    } else {
        price->setStringValue("");
    }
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
    data->pendingPurchaseKind = kCoinsForFight;
    if (data->self.diamonds < 0 || static_cast<unsigned int>(data->self.diamonds) < m_nPrice) {
        NotEnoughMoneyLayer* notEnough = NotEnoughMoneyLayer::create();
        if (notEnough != nullptr && getParent() != nullptr) {
            getParent()->addChild(notEnough, getZOrder());
        }
        close();
        return;
    }
    PayMoneyRequest request;
    request.coins = m_nCoins;
    RequestSink::send(request);
    ViewManager::GetInstance()->loadStart(true, kBusySeconds);
}

void HallBuyCoinLayer::clickClose()
{
    closeWin(this, engine::WidgetTouchEvent::Ended);
}
