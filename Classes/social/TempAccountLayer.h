#pragma once

#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

// The guest-account dialog (layout "ui/config_tempaccount.json"): a line that asks the player to link an
// e-mail address, "btnRegister" to register the guest account (the register dialog, kind 1),
// "btnLogin" to log in with another account (the log-in dialog) and "btnClose". The dialog it opens
// takes its place (same parent, z 100, tag 2006). Colour mask, no base close button; swallows every
// touch at priority -129 while it is in the scene.
class TempAccountLayer : public BaseModalLayer
{
public:
    // Null when the layout or one of its widgets is missing.
    static TempAccountLayer* node();

    const char* kindName() const override { return "TempAccountLayer"; }

    // "btnRegister" and "btnLogin".
    void AccountUpdate();
    void AccountLogin();

private:
    friend class engine::MakeAccess;
    TempAccountLayer() = default;
    bool init();
};
