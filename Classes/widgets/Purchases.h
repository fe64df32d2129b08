#pragma once

#include <cstdint>

namespace engine {
class AtlasLabelWidget;
class LabelWidget;
} // namespace engine

// The purchase steps the stage hall's, the stage dialog's, the room's and the shop's dialogs share.
class Purchases
{
public:
    // What an empty prop slot sells: its price in coins, the interface text that names it and the shop
    // item bought.
    struct PropOffer
    {
        int price;
        const char* textKey;
        int32_t shopItem;
    };
    static constexpr PropOffer kSoberingOffer { 23000, "roomxingjiulingtip", 321 };
    static constexpr PropOffer kHornOffer { 4000, "roomlabatip", 341 };

    // What the store's pending purchase kind says a coin payment is for.
    static constexpr int kNoPendingPurchase = -1;
    static constexpr int kCoinsForFight = 0;
    static constexpr int kPropWaitingForCoins = 1;

    // The offer of prop slot 1 (the sobering prop) or 2 (the horn); null for any other slot.
    static const PropOffer* propOfSlot(int slot);
    // Offers a prop: its text and its price on the labels, and its shop item as the store's pending one.
    static void offerProp(const PropOffer& offer, engine::LabelWidget* text, engine::AtlasLabelWidget* price);

    // Buys one of a shop item (224, one record of count 1).
    static void buyShopItem(int32_t shopItem);
    // Buys one of the store's pending shop item and shows the busy indicator (touches blocked) for
    // `busySeconds`.
    static void buyPendingShopItem(int busySeconds);
    // Buys `coins` coins with diamonds (231) and shows the busy indicator (touches blocked) for
    // `busySeconds`.
    static void payForCoins(int coins, int busySeconds);

    // `times` the entry fee of the current hall, kept within 0 and the largest int.
    static int coinsForEntryFees(int times);
    // The whole diamonds that buy `coins` coins at the store's exchange rate (rounded up); 0 without a rate.
    static unsigned diamondsForCoins(int coins);
    // Whether the own diamonds are fewer than `price`.
    static bool diamondsShort(long long price);
    // A diamond price on a digit label: red while the own diamonds are fewer, else white; empty when
    // there is no price to name.
    static void showDiamondPrice(engine::AtlasLabelWidget* label, long long price, bool priced);
};
