#pragma once

#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

// The registered-account dialog (layout "ui/config_fullaccount.json"), also the login window that a
// scene shows when the automatic login is refused: "btnChangePwd" opens the change-password dialog,
// "btnRegister" the register dialog (kind 2), "btnLogin" the log-in dialog; "btnClose" closes. The
// dialog it opens takes its place (same parent, z 100, tag 2006). Colour mask, no base close button;
// swallows every touch at priority -129 while it is in the scene.
class FullAccountLayer : public BaseModalLayer
{
public:
    // Null when the layout or one of its widgets is missing.
    static FullAccountLayer* node();

    const char* kindName() const override { return "FullAccountLayer"; }

    // "btnChangePwd", "btnRegister" and "btnLogin".
    void AccountChangePwd();
    void AccountRegister();
    void AccountLogin();

private:
    friend class engine::MakeAccess;
    FullAccountLayer() = default;
    bool init();
};
