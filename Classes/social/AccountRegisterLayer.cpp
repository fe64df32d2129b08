/*
 * Collects an e-mail, a password and its repeat, checks them on the device and sends the
 * registration request with the player's own nickname and sex. The answer comes back through the
 * session store: either the delegate call or the notification leads to registered(), which ends
 * the wait and then reports the refusal or saves the new credentials and ends the session.
 * Listening runs from enter() to exit(), so an answer reaches the dialog only while it is in the
 * scene.
 */
#include "social/AccountRegisterLayer.h"

#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/Notifications.h"
#include "engine/EditBox.h"
#include "engine/NotificationCenter.h"
#include "framework/FuncHelper.h"
#include "framework/PlatformManager.h"
#include "framework/ViewManager.h"
#include "net/AccountMessages.h"
#include "net/RequestSink.h"
#include "social/AccountDialogs.h"

namespace {
const char* const kLayout = "ui/config_register.json";
const char* const kRegisterName = "btnRegister";
const char* const kClearEmailName = "btnDelEmail";
const char* const kClearPasswordName = "btnDelPwd";
const char* const kClearConfirmationName = "btnDelPwd2";
// The number is the longest text in characters; of the two flags, the first hides the text and the
// second picks the e-mail keyboard.
const account::InputSpec kEmailInput { "txtEmail", "accountinputemail", 50, false, true };
const account::InputSpec kPasswordInput { "txtPwd", "accountinputpwd", 15, true, false };
const account::InputSpec kConfirmationInput { "txtPwd2", "accountconfigpwd", 15, true, false };
} // namespace

AccountRegisterLayer* AccountRegisterLayer::node() { return engine::make<AccountRegisterLayer>(); }

bool AccountRegisterLayer::init()
{
    // Every name that findByName is given below is also in this list, so a layout without one of
    // them fails here; a new button has to be added to it too.
    engine::Widget* layout = account::initDialog(*this, kLayout, account::kInputDialogPriority,
        { kRegisterName, kClearEmailName, kClearPasswordName, kClearConfirmationName,
            kEmailInput.field, kPasswordInput.field, kConfirmationInput.field });
    if (layout == nullptr) {
        return false;
    }
    m_pEmail = account::makeInput(*this, layout, kEmailInput, this);
    m_pPassword = account::makeInput(*this, layout, kPasswordInput, this);
    m_pConfirmation = account::makeInput(*this, layout, kConfirmationInput, this);
    if (m_pEmail == nullptr || m_pPassword == nullptr || m_pConfirmation == nullptr) {
        return false;
    }
    // Wired after the null check above, because the handlers use the inputs without testing them.
    account::onTapped(layout->findByName(kRegisterName), true, [this] { RegisterAccount(); });
    account::onTapped(layout->findByName(kClearEmailName), false, [this] { m_pEmail->setText(""); });
    account::onTapped(layout->findByName(kClearPasswordName), false, [this] { m_pPassword->setText(""); });
    account::onTapped(layout->findByName(kClearConfirmationName), false, [this] { m_pConfirmation->setText(""); });
    return true;
}

void AccountRegisterLayer::RegisterAccount()
{
    const std::string& email = m_pEmail->getText();
    const std::string& password = m_pPassword->getText();
    const std::string& confirmation = m_pConfirmation->getText();
    const char* refusal = nullptr;
    // The first failing check wins: with an e-mail that passes, password "abc" and repeat "abd",
    // the chain falls through to accountregisterpwdsame.
    if (email.empty()) {
        refusal = "accountregisteremail";
    } else if (!FuncHelper::isEmail(email)) {
        refusal = "accountregisteremailr";
    } else if (password.empty()) {
        refusal = "accountregisterpwd";
    } else if (confirmation.empty()) {
        refusal = "accountregisterpwd2";
    } else if (password != confirmation) {
        refusal = "accountregisterpwdsame";
    }
    if (refusal != nullptr) {
        account::toastKey(refusal);
        return;
    }
    const PlayerInfo& self = DataManager::GetInstance()->self;
    UserRegMemberRequest request;
    request.email = email;
    request.password = password;
    request.nickname = self.nickname;
    request.sex = static_cast<uint8_t>(self.sex);
    RequestSink::send(request);
    // Started only once the request is out; registered() ends it, for a refusal as well as for a
    // success.
    ViewManager::GetInstance()->loadStart(true, account::kRegisterWaitSeconds);
}

void AccountRegisterLayer::onAccountRegisteCallBack() { registered(true); }

void AccountRegisterLayer::RegisterAccountCallBack(engine::Ref* object)
{
    (void)object;
    registered(false);
}

void AccountRegisterLayer::registered(bool tellPlatform)
{
    ViewManager::GetInstance()->loadEnd();
    const DataManager* store = DataManager::GetInstance();
    // A refusal leaves before anything is stored, so the saved account and password stay as they
    // were and the player can try again.
    if (store->regMemberFailed) {
        account::toastText(store->regMemberMessage);
        return;
    }
    // The session's end rebuilds the store and takes the screens down: everything needed is read first.
    const bool guestRegistered = tellPlatform && m_nType == kFromGuestDialog;
    FuncHelper::setPlayerData(FuncHelper::kAccount, store->self.account);
    FuncHelper::setPlayerData(FuncHelper::kPassword, store->self.password);
    EventManager::GetInstance()->endProcess();
    // A local copy, because the dialog itself may be gone after endProcess().
    if (guestRegistered) {
        PlatformManager::GetInstance()->registeVip();
    }
}

void AccountRegisterLayer::enter()
{
    BaseModalLayer::enter();
    EventManager::GetInstance()->setDelegate(this);
    engine::NotificationCenter::shared().addObserver(
        this, callfuncO_selector(AccountRegisterLayer::RegisterAccountCallBack), notify::EVENT_ACK_USER_REG_MEMBER);
    m_pEmail->openKeyboard();
}

void AccountRegisterLayer::exit()
{
    EventManager* events = EventManager::GetInstance();
    // Another object may have become the delegate since enter(); clearing without this test would
    // cut that one off from its answer.
    if (events->getDelegate() == this) {
        events->setDelegate(nullptr);
    }
    engine::NotificationCenter::shared().removeAllObservers(this);
    BaseModalLayer::exit();
}
