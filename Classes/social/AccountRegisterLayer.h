#pragma once

#include "data/AccountRegisterDelegate.h"
#include "engine/EditBoxDelegate.h"
#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

namespace engine {
class EditBox;
class Ref;
} // namespace engine

// The register dialog (layout "ui/config_register.json"): an e-mail input (50 characters, e-mail
// keyboard, open as soon as the dialog shows), a hidden password and a hidden confirmation (15
// characters each) in place of "txtEmail", "txtPwd" and "txtPwd2"; "btnDelEmail", "btnDelPwd" and
// "btnDelPwd2" clear them, "btnRegister" registers, "btnClose" closes. Colour mask, no base close
// button; swallows every touch at priority -133 while it is in the scene, and is the dispatcher's
// registration delegate meanwhile.
//
// Registering checks, in order: an e-mail, of e-mail form, a password, a confirmation, the two the same
// (each failure told, nothing sent); then asks the server (273) with the e-mail, the password, the own
// nickname and sex code, and blocks touches for up to 10 s. Registered: the account and password of
// the answer become the stored account (player data 3 and 5) and the session ends; a guest account
// registered from the guest dialog (kind 1) then tells the platform. Refused: the answer's text is
// told and the dialog stays.
class AccountRegisterLayer : public BaseModalLayer, public engine::EditBoxDelegate, public AccountRegisterDelegate
{
public:
    // The opening kinds of setType.
    static constexpr int kFromGuestDialog = 1;
    static constexpr int kFromAccountDialog = 2;

    // Null when the layout or one of its widgets is missing.
    static AccountRegisterLayer* node();

    const char* kindName() const override { return "AccountRegisterLayer"; }

    void setType(int type) { m_nType = type; }
    int getType() const { return m_nType; }

    void enter() override;
    void exit() override;

    // "btnRegister".
    void RegisterAccount();
    // The dispatcher's report of the answer to 273, once it is in the session store.
    void onAccountRegisteCallBack() override;
    // The same steps on a notification of the answer, without telling the platform.
    void RegisterAccountCallBack(engine::Ref* object);

    // ---- inspection
    engine::EditBox* getEmailInput() const { return m_pEmail; }
    engine::EditBox* getPasswordInput() const { return m_pPassword; }
    engine::EditBox* getConfirmationInput() const { return m_pConfirmation; }

private:
    friend class engine::MakeAccess;
    AccountRegisterLayer() = default;
    bool init();
    void registered(bool tellPlatform);

    int m_nType = 0;
    engine::EditBox* m_pEmail = nullptr; // children of the dialog
    engine::EditBox* m_pPassword = nullptr;
    engine::EditBox* m_pConfirmation = nullptr;
};
