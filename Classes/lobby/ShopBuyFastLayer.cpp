/*
 * Turns a shortage of coins into a purchase with diamonds and then resumes what was short. The
 * create forms and openForPropOver fix the kind, the price and the diamond cost. buy checks the
 * exchange rate and the player's diamonds, sends the request and starts the busy indicator;
 * onPayMoney takes the answer and hands over to the not-enough-diamonds dialog, buys the goods
 * item or runs the continuation. m_bWaiting links the two, since an answer that comes while it is
 * false is ignored.
 */
#include "lobby/ShopBuyFastLayer.h"

#include <cmath>
#include <cstdint>

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/Director.h"
#include "engine/LabelWidget.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Widget.h"
#include "framework/FuncHelper.h"
#include "framework/ViewManager.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "net/RequestSink.h"
#include "net/ShopMessages.h"
#include "widgets/BaseScene.h"
#include "widgets/Purchases.h"

namespace {
const char* const kLayout = "ui/shop_buy_fast.json";
const char* const kTitleName = "lbTitle";
const char* const kPriceName = "lbPrice";
const char* const kNameName = "lbShopFastName";
const char* const kBuyName = "btnFastBuy";
const char* const kCloseName = "btnClose";

const engine::Color3B kRed(255, 0, 0);

// A running node is not enough: the walk up to its topmost parent must also end at the scene the
// Director runs. A node inside a detached subtree ends at that subtree's root and fails the
// comparison.
bool inRunningScene(const engine::Node* node)
{
    if (node == nullptr || !node->isRunning()) {
        return false;
    }
    const engine::Node* root = node;
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    return root == engine::Director::shared().runningScene();
}
} // namespace

ShopBuyFastLayer* ShopBuyFastLayer::create(ShopType kind, double coinPrice, int diamondCost)
{
    // The index -1 means that no goods item is attached; the range check in onPayMoney turns it
    // down.
    return engine::make<ShopBuyFastLayer>(kind, coinPrice, diamondCost, -1);
}

ShopBuyFastLayer* ShopBuyFastLayer::create(int goodsIndex, int diamondCost)
{
    const std::vector<PackageShopItem>& goods = DataManager::GetInstance()->currentShopOffers;
    // Valid indices run from 0 to size - 1, so an empty goods list refuses every index.
    if (goodsIndex < 0 || static_cast<size_t>(goodsIndex) >= goods.size()) {
        ENGINE_WARN("coins-short dialog for goods item %d of %zu", goodsIndex, goods.size());
        return nullptr;
    }
    // The price of goods is kept as a double; the dialog names whole coins.
    const double price = std::trunc(goods[static_cast<size_t>(goodsIndex)].price);
    return engine::make<ShopBuyFastLayer>(ShopTypeGoods, price, diamondCost, goodsIndex);
}

ShopBuyFastLayer* ShopBuyFastLayer::openForPropOver(engine::Node* dialog, int price)
{
    engine::Node* parent = dialog != nullptr ? dialog->getParent() : nullptr;
    if (parent == nullptr) {
        return nullptr;
    }
    const DataManager* store = DataManager::GetInstance();
    // Both amounts become doubles before the subtraction, so it cannot overflow an integer. A
    // price of 5000 with 1200 own coins passes on a shortfall of 3800.
    const int cost = FuncHelper::getDiamondsForCoins(
        static_cast<double>(price) - static_cast<double>(store->self.coins), store->coinsPerDiamond);
    ShopBuyFastLayer* opened = create(ShopTypeProp, price, cost);
    if (opened != nullptr) {
        parent->addChild(opened, dialog->getZOrder());
    }
    return opened;
}

ShopBuyFastLayer::~ShopBuyFastLayer()
{
    // Gives back the reference that setSelector took.
    if (m_pTarget != nullptr) {
        m_pTarget->releaseLater();
    }
}

bool ShopBuyFastLayer::init(ShopType kind, double coinPrice, int diamondCost, int goodsIndex)
{
    if (!initWithLayout(kLayout, kTouchPriority, false)) {
        return false;
    }
    // Stored before hasPrice is asked below: it reads m_nDiamondCost, whose initial -1 would make
    // it report no price.
    m_kind = kind;
    m_coinPrice = coinPrice;
    m_nDiamondCost = diamondCost;
    m_nGoodsIndex = goodsIndex;

    auto* title = widgetAs<engine::LabelWidget>(kTitleName);
    auto* price = widgetAs<engine::AtlasLabelWidget>(kPriceName);
    auto* name = widgetAs<engine::LabelWidget>(kNameName);
    engine::Widget* buyButton = widget(kBuyName);
    engine::Widget* close = widget(kCloseName);
    if (!widgetsFound()) {
        return false;
    }

    DataManager* store = DataManager::GetInstance();
    if (hasPrice()) {
        // The shortfall is worked out once, from the coins owned at this moment: a price of 20000
        // with 12500 coins names 7500. A later change of the balance does not alter the text.
        const long long shortfall = static_cast<long long>(coinPrice) - store->self.coins;
        title->setText(FuncHelper::formatText(uiText("shopcoinnotenough"), { shortfall, diamondCost }));
    } else {
        // Without an exchange rate there is no price to name.
        title->setText("");
    }
    Purchases::showDiamondPrice(price, diamondCost, hasPrice());
    title->setColor(kRed);
    name->setText(uiText("staticshopfast"));

    onEnded(buyButton, [this] { buy(); });
    close->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { closeWin(sender, event); };
    setOpenAnimation(false);
    return true;
}

// A null target drops the earlier one and also keeps the continuation from running, because
// inRunningScene is false for null.
void ShopBuyFastLayer::setSelector(engine::Node* target, std::function<void()> continuation)
{
    // The new target is retained before the old one is released, so setting the same target twice
    // cannot free it in between.
    if (target != nullptr) {
        target->retain();
    }
    if (m_pTarget != nullptr) {
        m_pTarget->releaseLater();
    }
    m_pTarget = target;
    m_continuation = std::move(continuation);
}

bool ShopBuyFastLayer::hasPrice() const
{
    // Both factors must be positive, as buy multiplies them to get the coins it asks for.
    return DataManager::GetInstance()->coinsPerDiamond > 0 && m_nDiamondCost > 0;
}

void ShopBuyFastLayer::enter()
{
    LayoutDialog::enter();
    m_bOpenedForFastBuy = NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop;
    engine::NotificationCenter::shared().addObserver(
        this, callfuncO_selector(ShopBuyFastLayer::onPayMoney), notify::EVENT_ACK_USER_PAY_MONEY);
}

void ShopBuyFastLayer::exit()
{
    if (m_bOpenedForFastBuy) {
        NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = false;
        m_bOpenedForFastBuy = false;
    }
    LayoutDialog::exit();
}

void ShopBuyFastLayer::buy()
{
    click();
    DataManager* store = DataManager::GetInstance();
    BaseScene* scene = ViewManager::GetInstance()->getCurrentView();
    if (!hasPrice()) {
        if (scene != nullptr) {
            scene->showMessage(kNotifyFailure);
        }
        return;
    }
    if (store->self.diamonds < m_nDiamondCost) {
        // Opened first, because openOver needs the parent this dialog still has. The shared
        // quick-purchase flag is also still set then; this dialog's exit may clear it.
        NotEnoughMoneyLayer::openOver(this);
        removeFromParent(true);
        return;
    }
    PayMoneyRequest request;
    // The amount is what the whole diamonds buy, not the bare shortfall: 4 diamonds at 1000 coins
    // ask for 4000. The product is made in 64 bits and capped, so 50000 diamonds at 100000 coins
    // give 5000000000 and send 2147483647.
    const int64_t coins = static_cast<int64_t>(m_nDiamondCost) * store->coinsPerDiamond;
    request.coins = coins > INT32_MAX ? INT32_MAX : static_cast<int32_t>(coins);
    RequestSink::send(request);
    m_bWaiting = true;
    m_busy.start(kBusySeconds);
}

void ShopBuyFastLayer::onPayMoney(engine::Ref* result)
{
    // Another screen's purchase is none of this dialog's business.
    if (!m_bWaiting) {
        return;
    }
    // The wait ends before the result is acted on, so a second answer finds nothing pending and
    // returns above.
    m_bWaiting = false;
    m_busy.end();
    if (engine::intFromObject(result) == 0) {
        NotEnoughMoneyLayer::openOver(this);
    } else if (m_kind == ShopTypeGoods) {
        const std::vector<PackageShopItem>& goods = DataManager::GetInstance()->currentShopOffers;
        // Checked again because the shared goods list is read anew here and may have changed since
        // the dialog was made. With index 5 and only 4 items left, nothing is bought.
        if (m_nGoodsIndex >= 0 && static_cast<size_t>(m_nGoodsIndex) < goods.size()) {
            Purchases::buyShopItem(goods[static_cast<size_t>(m_nGoodsIndex)].offerId);
        }
    } else if (m_continuation && inRunningScene(m_pTarget)) {
        m_continuation();
    }
    // Comes last because the branches above still use this dialog's parent and members. A card or
    // prop without a continuation simply closes here.
    removeFromParent(true);
}
