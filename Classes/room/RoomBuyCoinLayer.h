#pragma once

#include <cstdint>

#include "room/RoomDialogBase.h"

// The coin purchase after a game lost down to too few coins: five times the hall's entry fee, for
// diamonds at the exchange rate (rounded up). "btnBuy" (its digit label "lblPrice" shows the price,
// red when the player has fewer diamonds) buys them with message 231; the table handles the answer
// and removes the dialog by its tag. Only a touch outside or a purchase closes it. Layout
// "ui/hall_buyCoin.json".
//
// While coins per diamond is unknown (0 or less) no price shows and "btnBuy" sends nothing: it shows
// the failure picture notice.
class RoomBuyCoinLayer : public RoomDialogBase
{
public:
    static constexpr int kTag = 8800;
    static constexpr int kZOrder = 10000;
    static constexpr int kFeeTimes = 5;
    static constexpr int kBusySeconds = 10;

    // Null when the layout or one of its widgets is missing.
    static RoomBuyCoinLayer* create();

    const char* kindName() const override { return "RoomBuyCoinLayer"; }

    void buyCoin();

    int getCoinsToBuy() const { return m_nCoins; }
    // The price in diamonds; 0 while there is no exchange rate.
    unsigned getPrice() const { return m_uPrice; }

private:
    friend class engine::MakeAccess;
    RoomBuyCoinLayer() = default;
    bool init();

    int m_nCoins = 0;
    unsigned m_uPrice = 0;
};
