#pragma once

#include "engine/Make.h"
#include "widgets/LayoutDialog.h"

// The not-enough-diamonds dialog: says that diamonds are missing and leads to the shop's diamond page.
// A bare dialog at the origin with "ui/shop_money_not_enough.json", swallowing every touch at priority
// -203 while it is in the scene, without the pop-in.
//
// The way to the shop depends on where the player is: the stage hall and the room are asked by
// "GOTO_SHOP_BUY_DIAMOND" (the room then leaves its table properly), a shop switches to its diamond
// page on "ENTER_SHOP", and anywhere else the shop is opened on its diamond page (view 1008).
class NotEnoughMoneyLayer : public LayoutDialog
{
public:
    static constexpr int kTouchPriority = -203;

    // Process-wide: the next way to the shop comes from a quick purchase of a card or of a room prop.
    // Cleared by the way to the shop, and when a dialog that came up with it set leaves otherwise.
    static bool m_bIsFastBuyToEnterShop;

    // Null when the layout or one of its widgets is missing.
    static NotEnoughMoneyLayer* create();
    // For a dialog that hands over to this one: a new one on the dialog's parent, at the dialog's z
    // order. Null when the dialog has no parent or the layout is missing.
    static NotEnoughMoneyLayer* openOver(engine::Node* dialog);

    const char* kindName() const override { return "NotEnoughMoneyLayer"; }

    void enter() override;
    void exit() override;

    // The "btnEnterShop" step.
    void goToShop();

private:
    friend class engine::MakeAccess;
    NotEnoughMoneyLayer() = default;
    bool init();

    bool m_bOpenedForFastBuy = false;
};
