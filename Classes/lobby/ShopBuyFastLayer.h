#pragma once

#include <functional>

#include "engine/Make.h"
#include "widgets/LayoutDialog.h"
#include "widgets/OwnBusyIndicator.h"

namespace engine {
class Layer;
class Node;
class Ref;
} // namespace engine

// What a coins-short dialog is short of coins for.
enum ShopType
{
    // A goods item of the shop: the dialog buys it itself once the coins are there.
    ShopTypeGoods = 0,
    // A card or building action: the dialog calls the caller's continuation.
    ShopTypeCard = 1,
    // A prop bought in the stage hall or the room: the room continues on its own.
    ShopTypeProp = 3,
    // No kind yet.
    ShopTypeNone = 4,
};

// The coins-short dialog: names the missing coins, offers them for the diamond cost its caller
// computed, buys them from the server (message 231) and, once they have arrived, continues the action
// that was short of coins. Too few diamonds, or a refused purchase, lead to the not-enough-diamonds
// dialog. A bare dialog at the origin with "ui/shop_buy_fast.json", swallowing every touch at priority
// -203 while it is in the scene, without the pop-in.
//
// While coins per diamond is unknown (0 or less) it shows no price and its buy button sends nothing:
// it shows the failure picture notice.
class ShopBuyFastLayer : public LayoutDialog
{
public:
    static constexpr int kTouchPriority = -203;
    static constexpr int kBusySeconds = 10;

    // A card, building or prop action short of coins: the coin price of the wanted thing and the diamond
    // cost of the shortfall. Null when the layout or one of its widgets is missing.
    static ShopBuyFastLayer* create(ShopType kind, double coinPrice, int diamondCost);
    // The shop's form: goods item `goodsIndex` of the current goods list.
    static ShopBuyFastLayer* create(int goodsIndex, int diamondCost);
    // For a prop purchase dialog short of coins: the dialog for a prop of `price` coins, costing the
    // diamonds of the own coins' shortfall, on the dialog's parent at the dialog's z order. Null when
    // the dialog has no parent or the layout is missing.
    static ShopBuyFastLayer* openForPropOver(engine::Node* dialog, int price);

    const char* kindName() const override { return "ShopBuyFastLayer"; }

    // What to run once the coins have arrived. The target is kept alive by the dialog, and the
    // continuation runs only while the target is in the running scene.
    void setSelector(engine::Node* target, std::function<void()> continuation);

    ShopType getKind() const { return m_kind; }
    int getDiamondCost() const { return m_nDiamondCost; }
    double getCoinPrice() const { return m_coinPrice; }
    int getGoodsIndex() const { return m_nGoodsIndex; }
    // Whether a purchase (231) went out and its answer is awaited.
    bool isWaiting() const { return m_bWaiting; }

    void enter() override;
    void exit() override;

private:
    friend class engine::MakeAccess;
    ShopBuyFastLayer() = default;
    ~ShopBuyFastLayer() override;
    bool init(ShopType kind, double coinPrice, int diamondCost, int goodsIndex);
    // Whether the exchange rate and the cost give a price to show and pay.
    bool hasPrice() const;
    void buy();
    void onPayMoney(engine::Ref* result);

    engine::Node* m_pTarget = nullptr; // retained
    std::function<void()> m_continuation;
    int m_nGoodsIndex = -1;
    int m_nDiamondCost = -1;
    ShopType m_kind = ShopTypeNone;
    double m_coinPrice = 0;
    bool m_bWaiting = false;
    // The quick-purchase route flag was set when this dialog came up: it is cleared when it leaves.
    bool m_bOpenedForFastBuy = false;
    OwnBusyIndicator m_busy;
};
