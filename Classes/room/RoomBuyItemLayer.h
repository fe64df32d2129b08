#pragma once

#include "room/RoomDialogBase.h"
#include "widgets/Purchases.h"

namespace engine {
class AtlasLabelWidget;
class LabelWidget;
} // namespace engine

// The prop purchase that an empty prop slot opens: slot 1 the sobering prop (23000 coins, shop item
// 321), slot 2 the horn (4000 coins, shop item 341). "btnBuy" buys it with message 224, or, when the
// player's coins are short, hands over to the coins-short dialog; "btnClose" closes. Layout
// "ui/hall_buyItem.json".
class RoomBuyItemLayer : public RoomDialogBase
{
public:
    static constexpr int kTag = 9800;
    static constexpr int kZOrder = 1000;
    static constexpr int kBusySeconds = 5;
    static constexpr int kSoberingPrice = Purchases::kSoberingOffer.price;
    static constexpr int kHornPrice = Purchases::kHornOffer.price;
    static constexpr int kSoberingShopItem = Purchases::kSoberingOffer.shopItem;
    static constexpr int kHornShopItem = Purchases::kHornOffer.shopItem;

    // Null when the layout or one of its widgets is missing.
    static RoomBuyItemLayer* create();

    const char* kindName() const override { return "RoomBuyItemLayer"; }

    // The prop of a slot: its price, its text and the store's pending shop item. Any other slot leaves
    // the text and the price empty.
    void setBuyItem(int slot);
    void buyItem();
    // Close, without a sound.
    void clickClose();

    int getPrice() const { return m_nPrice; }

private:
    friend class engine::MakeAccess;
    RoomBuyItemLayer() = default;
    bool init();

    engine::LabelWidget* m_pText = nullptr;
    engine::AtlasLabelWidget* m_pPrice = nullptr;
    int m_nPrice = 0;
};
