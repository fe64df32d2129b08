#include "lobby/HallBuyItemLayer.h"

#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/LabelWidget.h"
#include "engine/Make.h"
#include "framework/FuncHelper.h"
#include "framework/ViewManager.h"
#include "lobby/ShopBuyFastLayer.h"
#include "net/RequestSink.h"
#include "net/ShopMessages.h"

namespace {
const char* const kLayout = "ui/hall_buyItem.json";
constexpr int kPropWaitingForCoins = 1;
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
    DataManager* data = DataManager::GetInstance();
    const char* key = nullptr;
    int shopItem = 0;
    if (slot == 1) {
        m_nPrice = kSlotOnePrice;
        key = "roomxingjiulingtip";
        shopItem = kSlotOneShopItem;
    } else if (slot == 2) {
        m_nPrice = kHornPrice;
        key = "roomlabatip";
        shopItem = kHornShopItem;
    } else {
        return;
    }
    m_pText->setText(uiText(key));
    m_pPrice->setStringValue(std::to_string(m_nPrice));
    data->pendingShopItemId = shopItem;
}

void HallBuyItemLayer::buyItem()
{
    DataManager* data = DataManager::GetInstance();
    data->pendingPurchaseKind = kPropWaitingForCoins;
    if (data->self.coins < m_nPrice) {
        const int diamonds = FuncHelper::getDiamondsForCoins(
            static_cast<double>(m_nPrice) - static_cast<double>(data->self.coins), data->coinsPerDiamond);
        ShopBuyFastLayer* fast = ShopBuyFastLayer::create(ShopTypeProp, m_nPrice, diamonds);
        if (fast != nullptr && getParent() != nullptr) {
            getParent()->addChild(fast, getZOrder());
        }
        close();
        return;
    }
    ShopBuyRequest request;
    PackageShopBuy line;
    line.offerId = data->pendingShopItemId;
    line.count = 1;
    request.lines.push_back(line);
    RequestSink::send(request);
    ViewManager::GetInstance()->loadStart(true, kBusySeconds);
}

void HallBuyItemLayer::clickClose()
{
    closeWin(this, engine::WidgetTouchEvent::Ended);
}
