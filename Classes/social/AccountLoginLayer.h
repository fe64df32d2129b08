#pragma once

#include "engine/EditBoxDelegate.h"
#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

namespace engine {
class EditBox;
class Ref;
} // namespace engine

// The log-in dialog (layout "ui/config_login.json"): an e-mail input (50 characters, e-mail keyboard,
// open as soon as the dialog shows) and a hidden password input (15 characters) in place of "txtAccount"
// and "txtPwd"; "btnDelName" and "btnDelPwd" clear them, "btnLogin" logs in, "btnClose" closes. Colour
// mask, no base close button; swallows every touch at priority -133 while it is in the scene.
//
// Logging in checks the inputs (an empty one is told, nothing is sent), then asks the server (13) with
// both as typed and blocks touches for up to 15 s. Accepted: the typed account and password become the
// stored account (player data 3 and 5) and the session ends, so the start-up logs in with them. Refused:
// told; the dialog stays with its inputs, nothing is stored.
class AccountLoginLayer : public BaseModalLayer, public engine::EditBoxDelegate
{
public:
    // Null when the layout or one of its widgets is missing.
    static AccountLoginLayer* node();

    const char* kindName() const override { return "AccountLoginLayer"; }

    void enter() override;
    void exit() override;

    // "btnLogin".
    void LoginAccount();
    // The answer to the log-in check: the object is its result, non-zero when accepted.
    void LoginAccountCallBack(engine::Ref* result);

    // ---- inspection
    engine::EditBox* getAccountInput() const { return m_pAccount; }
    engine::EditBox* getPasswordInput() const { return m_pPassword; }

private:
    friend class engine::MakeAccess;
    AccountLoginLayer() = default;
    bool init();

    engine::EditBox* m_pAccount = nullptr; // children of the dialog
    engine::EditBox* m_pPassword = nullptr;
};
