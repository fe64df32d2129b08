#include "room/RoomBuyItemLayer.h"

#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/LabelWidget.h"
#include "framework/FuncHelper.h"
#include "framework/ViewManager.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "lobby/ShopBuyFastLayer.h"
#include "net/RequestSink.h"
#include "net/ShopMessages.h"
#include "widgets/BaseScene.h"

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
    DataManager* store = DataManager::GetInstance();
    const char* textKey = nullptr;
    switch (slot) {
    case 1:
        m_nPrice = kSoberingPrice;
        textKey = "roomxingjiulingtip";
        store->pendingShopItemId = kSoberingShopItem;
        break;
    case 2:
        m_nPrice = kHornPrice;
        textKey = "roomlabatip";
        store->pendingShopItemId = kHornShopItem;
        break;
    default:
        m_nPrice = 0;
        m_pText->setText("");
        m_pPrice->setStringValue("");
        return;
    }
    m_pText->setText(uiText(textKey));
    m_pPrice->setStringValue(std::to_string(m_nPrice));
}

void RoomBuyItemLayer::buyItem()
{
    DataManager* store = DataManager::GetInstance();
    if (m_nPrice <= 0) {
        return;
    }
    store->pendingPurchaseKind = 1;
    if (store->self.coins < m_nPrice) {
        NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = true;
        const int cost = FuncHelper::getDiamondsForCoins(m_nPrice - store->self.coins, store->coinsPerDiamond);
        engine::Node* parent = getParent();
        ShopBuyFastLayer* dialog = ShopBuyFastLayer::create(ShopTypeProp, m_nPrice, cost);
        if (parent != nullptr && dialog != nullptr) {
            parent->addChild(dialog, getZOrder());
        }
        close();
        return;
    }
    ShopBuyRequest request;
    PackageShopBuy line;
    line.offerId = store->pendingShopItemId;
    line.count = 1;
    request.lines.push_back(line);
    RequestSink::send(request);
    if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
        scene->loadStart(true, kBusySeconds);
    }
}

void RoomBuyItemLayer::clickClose()
{
    close();
}
