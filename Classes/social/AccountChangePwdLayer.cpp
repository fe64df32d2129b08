/*
 * Builds a dialog of three hidden inputs, checks them on the device and sends the new password as
 * a user update. Control runs in two halves: the button's tap ends in a request and a busy
 * indicator, and the answer comes back later as a notification that stores the password and closes
 * the dialog. The observer is registered on entering the scene and dropped on leaving it, so
 * answers reach the dialog only in between.
 */
#include "social/AccountChangePwdLayer.h"

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "engine/EditBox.h"
#include "engine/NotificationCenter.h"
#include "framework/FuncHelper.h"
#include "framework/ViewManager.h"
#include "net/AccountMessages.h"
#include "net/RequestSink.h"
#include "social/AccountDialogs.h"

namespace {
const char* const kLayout = "ui/config_updatepwd.json";
const char* const kChangeName = "btnChangePwd";
const char* const kClearOldName = "btnDelPwd";
const char* const kClearNewName = "btnDelNewPwd";
const char* const kClearConfirmationName = "btnDelNewPwd2";
// The flags after the length are password, then email. The old password may have 50 characters
// against 15 for the new ones, so one of 20 characters can still be typed here but not chosen
// again.
const account::InputSpec kOldInput { "txtOldPwd", "pwdold", 50, true, false };
const account::InputSpec kNewInput { "txtNewPwd", "accountinputpwd", 15, true, false };
const account::InputSpec kConfirmationInput { "txtNewPwd2", "accountinputpwd", 15, true, false };
} // namespace

AccountChangePwdLayer* AccountChangePwdLayer::node() { return engine::make<AccountChangePwdLayer>(); }

bool AccountChangePwdLayer::init()
{
    // The input fields are named along with the buttons, so a non-null layout guarantees that each
    // lookup below finds its widget; onTapped uses the widget without a null check.
    engine::Widget* layout = account::initDialog(*this, kLayout, account::kInputDialogPriority,
        { kChangeName, kClearOldName, kClearNewName, kClearConfirmationName, kOldInput.field,
            kNewInput.field, kConfirmationInput.field });
    if (layout == nullptr) {
        return false;
    }
    m_pOldPassword = account::makeInput(*this, layout, kOldInput, this);
    m_pNewPassword = account::makeInput(*this, layout, kNewInput, this);
    m_pConfirmation = account::makeInput(*this, layout, kConfirmationInput, this);
    if (m_pOldPassword == nullptr || m_pNewPassword == nullptr || m_pConfirmation == nullptr) {
        return false;
    }
    account::onTapped(layout->findByName(kChangeName), true, [this] { ChangePwdAccount(); });
    account::onTapped(layout->findByName(kClearOldName), false, [this] { m_pOldPassword->setText(""); });
    account::onTapped(layout->findByName(kClearNewName), false, [this] { m_pNewPassword->setText(""); });
    account::onTapped(layout->findByName(kClearConfirmationName), false, [this] { m_pConfirmation->setText(""); });
    return true;
}

// The chain keeps the first failure only, so one tap gives at most one notice. Empty inputs are
// ruled out before the comparisons: with all three empty, the player is asked for the old password
// and never reaches the mismatch text.
void AccountChangePwdLayer::ChangePwdAccount()
{
    const std::string& oldPassword = m_pOldPassword->getText();
    const std::string& newPassword = m_pNewPassword->getText();
    const std::string& confirmation = m_pConfirmation->getText();
    const PlayerInfo& self = DataManager::GetInstance()->self;
    const char* refusal = nullptr;
    if (oldPassword.empty()) {
        refusal = "accountchangeold";
    } else if (newPassword.empty()) {
        refusal = "accountchangenew";
    } else if (confirmation.empty()) {
        refusal = "accountchangenew2";
    } else if (newPassword != confirmation) {
        refusal = "accountchangenewsame";
    } else if (oldPassword != self.password) {
        refusal = "accountchangeoldwrong";
    }
    if (refusal != nullptr) {
        account::toastKey(refusal);
        return;
    }
    UserUpdateRequest request;
    request.account = self.account;
    request.newPassword = newPassword;
    RequestSink::send(request);
    // The indicator started here is ended by ChangePwdAccountCallBack, or runs out after its time
    // limit if no answer comes.
    ViewManager::GetInstance()->loadStart(true, account::kChangePasswordWaitSeconds);
}

void AccountChangePwdLayer::ChangePwdAccountCallBack(engine::Ref* object)
{
    (void)object;
    ViewManager::GetInstance()->loadEnd();
    // The value comes from the session record, not from the input, so that record must already
    // hold the new password when the notification is posted.
    FuncHelper::setPlayerData(FuncHelper::kPassword, DataManager::GetInstance()->self.password);
    // Removal comes last because it can release the dialog; no member may be touched after it.
    removeFromParent(true);
}

void AccountChangePwdLayer::enter()
{
    BaseModalLayer::enter();
    engine::NotificationCenter::shared().addObserver(
        this, callfuncO_selector(AccountChangePwdLayer::ChangePwdAccountCallBack), notify::EVENT_ACK_USER_UPDATE);
    m_pOldPassword->openKeyboard();
}

void AccountChangePwdLayer::exit()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
    BaseModalLayer::exit();
}
