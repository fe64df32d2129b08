#pragma once

#include "engine/Make.h"
#include "widgets/LayoutDialog.h"

namespace engine {
class AtlasLabelWidget;
class LabelWidget;
} // namespace engine

// The stage coin dialog ("ui/hall_buyCoin.json"), opened by the stage dialog when a fight is refused
// for want of coins: it offers five times the hall's entry fee in coins for ceil(coins / coins per
// diamond) diamonds (red when the player holds fewer). "btnBuy" buys them (231), or, with too few
// diamonds, hands over to the not-enough-diamonds dialog; "btnClose" closes. While the exchange rate is
// unknown (0 or less) no price is shown and buying sends nothing. The stage dialog closes it (tag 108)
// when the pay answer arrives. Priority -203.
class HallBuyCoinLayer : public LayoutDialog
{
public:
    static constexpr int kTouchPriority = -203;
    static constexpr int kFeeTimes = 5;
    static constexpr int kBusySeconds = 10;

    // Null when the layout or one of its widgets is missing.
    static HallBuyCoinLayer* create();

    const char* kindName() const override { return "HallBuyCoinLayer"; }

    void buyCoin();
    void clickClose();

    int getCoins() const { return m_nCoins; }
    unsigned int getPrice() const { return m_nPrice; }
    bool hasPrice() const { return m_bHasPrice; }

private:
    friend class engine::MakeAccess;
    HallBuyCoinLayer() = default;
    bool init();

    int m_nCoins = 0;
    unsigned int m_nPrice = 0;
    bool m_bHasPrice = false;
};
