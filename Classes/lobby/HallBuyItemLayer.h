#pragma once

#include "engine/Make.h"
#include "widgets/LayoutDialog.h"
#include "widgets/Purchases.h"

namespace engine {
class AtlasLabelWidget;
class LabelWidget;
} // namespace engine

// The stage hall's prop purchase dialog ("ui/hall_buyItem.json"): slot 1 sells the hangover cure
// (shop item 321, 23000 coins), slot 2 the horn (341, 4000 coins). "btnBuy" buys one with coins, or,
// with too few coins, hands over to the coins-short dialog (which buys only the coins: the player taps
// the slot again); "btnClose" closes. The hall closes the dialog (tag 9800) when the purchase answer
// arrives. Priority -129.
class HallBuyItemLayer : public LayoutDialog
{
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kSlotOnePrice = Purchases::kSoberingOffer.price;
    static constexpr int kHornPrice = Purchases::kHornOffer.price;
    static constexpr int kSlotOneShopItem = Purchases::kSoberingOffer.shopItem;
    static constexpr int kHornShopItem = Purchases::kHornOffer.shopItem;
    static constexpr int kBusySeconds = 5;

    // Null when the layout or one of its widgets is missing.
    static HallBuyItemLayer* create();

    const char* kindName() const override { return "HallBuyItemLayer"; }

    // Text, price and shop item of a slot (1 or 2); any other slot changes nothing.
    void setBuyItem(int slot);
    void buyItem();
    void clickClose();

    int getPrice() const { return m_nPrice; }

private:
    friend class engine::MakeAccess;
    HallBuyItemLayer() = default;
    bool init();

    int m_nPrice = 0;
    engine::LabelWidget* m_pText = nullptr;
    engine::AtlasLabelWidget* m_pPrice = nullptr;
};
