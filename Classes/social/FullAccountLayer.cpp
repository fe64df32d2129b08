/*
 * Offers a registered player three ways on, each button replacing this dialog with another one.
 * Each handler builds the next dialog through its node() and hands it to account::openInstead,
 * which does the swap.
 */
#include "social/FullAccountLayer.h"

#include "social/AccountChangePwdLayer.h"
#include "social/AccountDialogs.h"
#include "social/AccountLoginLayer.h"
#include "social/AccountRegisterLayer.h"

namespace {
const char* const kLayout = "ui/config_fullaccount.json";
const char* const kChangePasswordName = "btnChangePwd";
const char* const kRegisterName = "btnRegister";
const char* const kLoginName = "btnLogin";
} // namespace

FullAccountLayer* FullAccountLayer::node() { return engine::make<FullAccountLayer>(); }

bool FullAccountLayer::init()
{
    engine::Widget* layout
        = account::initDialog(*this, kLayout, account::kChoiceDialogPriority, { kChangePasswordName, kRegisterName, kLoginName });
    if (layout == nullptr) {
        return false;
    }
    account::onTapped(layout->findByName(kChangePasswordName), true, [this] { AccountChangePwd(); });
    account::onTapped(layout->findByName(kRegisterName), true, [this] { AccountRegister(); });
    account::onTapped(layout->findByName(kLoginName), true, [this] { AccountLogin(); });
    return true;
}

void FullAccountLayer::AccountChangePwd() { account::openInstead(this, AccountChangePwdLayer::node()); }

void FullAccountLayer::AccountRegister()
{
    AccountRegisterLayer* next = AccountRegisterLayer::node();
    // node() gives null when the layout or a widget is missing, so the kind is set only on a
    // dialog that exists. Kind 2 keeps registered() from telling the platform after a success.
    if (next != nullptr) {
        next->setType(AccountRegisterLayer::kFromAccountDialog);
    }
    account::openInstead(this, next);
}

void FullAccountLayer::AccountLogin() { account::openInstead(this, AccountLoginLayer::node()); }
