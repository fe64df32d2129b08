/*
 * Works out prices and sends purchase requests for several dialogs, keeping no state of its own.
 * offerProp leaves a shop item in the shared store and buyPendingShopItem later buys whichever
 * item is there, so the offer has to come first.
 */
#include "widgets/Purchases.h"

#include <climits>
#include <string>

#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/LabelWidget.h"
#include "framework/FuncHelper.h"
#include "framework/ViewManager.h"
#include "net/RequestSink.h"
#include "net/ShopMessages.h"

namespace {
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
} // namespace

const Purchases::PropOffer* Purchases::propOfSlot(int slot)
{
    switch (slot) {
    case 1: return &kSoberingOffer;
    case 2: return &kHornOffer;
    default: return nullptr;
    }
}

void Purchases::offerProp(const PropOffer& offer, engine::LabelWidget* text, engine::AtlasLabelWidget* price)
{
    DataManager* store = DataManager::GetInstance();
    text->setText(store->UiTexts.get(offer.textKey));
    price->setStringValue(std::to_string(offer.price));
    // A later offer overwrites this, so the pending purchase is for the last prop offered.
    store->pendingShopItemId = offer.shopItem;
}

void Purchases::buyShopItem(int32_t shopItem)
{
    ShopBuyRequest request;
    PackageShopBuy line;
    line.offerId = shopItem;
    line.count = 1;
    request.lines.push_back(line);
    RequestSink::send(request);
}

void Purchases::buyPendingShopItem(int busySeconds)
{
    buyShopItem(DataManager::GetInstance()->pendingShopItemId);
    ViewManager::GetInstance()->loadStart(true, busySeconds);
}

void Purchases::payForCoins(int coins, int busySeconds)
{
    PayMoneyRequest request;
    request.coins = coins;
    RequestSink::send(request);
    ViewManager::GetInstance()->loadStart(true, busySeconds);
}

int Purchases::coinsForEntryFees(int times)
{
    // Widened before multiplying, since the product may not fit an int: 3000 times a fee of
    // 1000000 is 3000000000, which comes back as INT_MAX. A negative product comes back as 0.
    const long long coins = static_cast<long long>(times) * DataManager::GetInstance()->hallInfo.entryFee;
    return coins > INT_MAX ? INT_MAX : (coins < 0 ? 0 : static_cast<int>(coins));
}

unsigned Purchases::diamondsForCoins(int coins)
{
    return static_cast<unsigned>(FuncHelper::getDiamondsForCoins(coins, DataManager::GetInstance()->coinsPerDiamond));
}

bool Purchases::diamondsShort(long long price)
{
    return DataManager::GetInstance()->self.diamonds < price;
}

void Purchases::showDiamondPrice(engine::AtlasLabelWidget* label, long long price, bool priced)
{
    if (!priced) {
        // The colour is left as it was; the next call with a price sets it again.
        label->setStringValue("");
        return;
    }
    label->setStringValue(std::to_string(price));
    // A price equal to the own diamonds can be paid, so it is white.
    label->setColor(diamondsShort(price) ? kRed : kWhite);
}
