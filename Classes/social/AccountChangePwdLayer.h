#pragma once

#include "engine/EditBoxDelegate.h"
#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

namespace engine {
class EditBox;
class Ref;
} // namespace engine

// The change-password dialog (layout "ui/config_updatepwd.json"): hidden inputs for the old password
// (50 characters, open as soon as the dialog shows), the new one and its confirmation (15 each) in place
// of "txtOldPwd", "txtNewPwd" and "txtNewPwd2"; "btnDelPwd", "btnDelNewPwd" and "btnDelNewPwd2" clear
// them, "btnChangePwd" changes, "btnClose" closes. Colour mask, no base close button; swallows every
// touch at priority -133 while it is in the scene.
//
// Changing checks, in order: an old password, a new one, a confirmation, the two new ones the same, the
// old one the same as the session's own (each failure told, nothing sent; without a session password,
// as from the login window, every old password is wrong); then asks the server (0) with the own account
// and the new password and blocks touches for up to 10 s. The answer's password becomes the stored one
// (player data 5) and the dialog closes. The server must check the old password as well: this dialog
// only compares it with the session's record.
class AccountChangePwdLayer : public BaseModalLayer, public engine::EditBoxDelegate
{
public:
    // Null when the layout or one of its widgets is missing.
    static AccountChangePwdLayer* node();

    const char* kindName() const override { return "AccountChangePwdLayer"; }

    void enter() override;
    void exit() override;

    // "btnChangePwd".
    void ChangePwdAccount();
    // The answer to the new password, once it is in the session store.
    void ChangePwdAccountCallBack(engine::Ref* object);

    // ---- inspection
    engine::EditBox* getOldPasswordInput() const { return m_pOldPassword; }
    engine::EditBox* getNewPasswordInput() const { return m_pNewPassword; }
    engine::EditBox* getConfirmationInput() const { return m_pConfirmation; }

private:
    friend class engine::MakeAccess;
    AccountChangePwdLayer() = default;
    bool init();

    engine::EditBox* m_pOldPassword = nullptr; // children of the dialog
    engine::EditBox* m_pNewPassword = nullptr;
    engine::EditBox* m_pConfirmation = nullptr;
};
