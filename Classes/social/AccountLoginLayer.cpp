/*
 * Collects an account and a password, has the server check them and, once they are accepted,
 * stores them and ends the session. A tap on the log-in button sends the request and starts the
 * busy indicator; the result arrives as a notification, observed only while the dialog is in the
 * scene. A refusal changes nothing stored, so the player can correct the inputs and tap again.
 */
#include "social/AccountLoginLayer.h"

#include "data/EventManager.h"
#include "data/Notifications.h"
#include "engine/EditBox.h"
#include "engine/NotificationCenter.h"
#include "framework/FuncHelper.h"
#include "framework/ViewManager.h"
#include "net/AccountMessages.h"
#include "net/RequestSink.h"
#include "social/AccountDialogs.h"

namespace {
const char* const kLayout = "ui/config_login.json";
const char* const kLoginName = "btnLogin";
const char* const kClearAccountName = "btnDelName";
const char* const kClearPasswordName = "btnDelPwd";
// The last two flags are password and email: this input shows its text and asks for the e-mail
// keyboard, while the one below hides its text and takes any input.
const account::InputSpec kAccountInput { "txtAccount", "accountinputemail", 50, false, true };
const account::InputSpec kPasswordInput { "txtPwd", "accountinputpwd", 15, true, false };
} // namespace

AccountLoginLayer* AccountLoginLayer::node() { return engine::make<AccountLoginLayer>(); }

bool AccountLoginLayer::init()
{
    engine::Widget* layout = account::initDialog(*this, kLayout, account::kInputDialogPriority,
        { kLoginName, kClearAccountName, kClearPasswordName, kAccountInput.field, kPasswordInput.field });
    if (layout == nullptr) {
        return false;
    }
    m_pAccount = account::makeInput(*this, layout, kAccountInput, this);
    m_pPassword = account::makeInput(*this, layout, kPasswordInput, this);
    // One missing input fails the whole set-up, so the handlers below and the later methods can
    // use both pointers unchecked.
    if (m_pAccount == nullptr || m_pPassword == nullptr) {
        return false;
    }
    account::onTapped(layout->findByName(kLoginName), true, [this] { LoginAccount(); });
    account::onTapped(layout->findByName(kClearAccountName), false, [this] { m_pAccount->setText(""); });
    account::onTapped(layout->findByName(kClearPasswordName), false, [this] { m_pPassword->setText(""); });
    return true;
}

// Only emptiness is tested here, account first; the form of the e-mail address is not, so text
// such as "abc" goes to the server as it stands.
void AccountLoginLayer::LoginAccount()
{
    if (m_pAccount->getText().empty()) {
        account::toastKey("accountloginemail");
        return;
    }
    if (m_pPassword->getText().empty()) {
        account::toastKey("accountloginpwd");
        return;
    }
    AccountCheckRequest request;
    request.account = m_pAccount->getText();
    request.password = m_pPassword->getText();
    RequestSink::send(request);
    ViewManager::GetInstance()->loadStart(true, account::kLoginWaitSeconds);
}

void AccountLoginLayer::LoginAccountCallBack(engine::Ref* result)
{
    // Ends the indicator before the result is looked at, so touches are freed on a refusal as
    // well.
    ViewManager::GetInstance()->loadEnd();
    if (engine::intFromObject(result) == 0) {
        account::toastKey("accountregisterpwd2same");
        return;
    }
    // Both values must be stored before the session ends, since the log-in that follows reads them
    // from there. The early return above keeps a refused pair from replacing the stored one.
    FuncHelper::setPlayerData(FuncHelper::kAccount, m_pAccount->getText());
    FuncHelper::setPlayerData(FuncHelper::kPassword, m_pPassword->getText());
    EventManager::GetInstance()->endProcess();
}

void AccountLoginLayer::enter()
{
    BaseModalLayer::enter();
    engine::NotificationCenter::shared().addObserver(
        this, callfuncO_selector(AccountLoginLayer::LoginAccountCallBack), notify::EVENT_ACK_USER_ACCOUNT_CHECK);
    m_pAccount->openKeyboard();
}

void AccountLoginLayer::exit()
{
    // Undoes the registration made in enter, so a late answer cannot call a dialog that has left
    // the scene.
    engine::NotificationCenter::shared().removeAllObservers(this);
    BaseModalLayer::exit();
}
