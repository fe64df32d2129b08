#include "social/FullAccountLayer.h"

#include "social/AccountChangePwdLayer.h"
#include "social/AccountDialogs.h"
#include "social/AccountLoginLayer.h"
#include "social/AccountRegisterLayer.h"

namespace {
const char* const kLayout = "ui/config_fullaccount.json";
const char* const kCloseName = "btnClose";
const char* const kChangePasswordName = "btnChangePwd";
const char* const kRegisterName = "btnRegister";
const char* const kLoginName = "btnLogin";
} // namespace

FullAccountLayer* FullAccountLayer::node() { return engine::make<FullAccountLayer>(); }

bool FullAccountLayer::init()
{
    if (!initWithColor()) {
        return false;
    }
    setDialogTouch(true);
    engine::Widget* layout
        = account::loadLayout(*this, kLayout, { kCloseName, kChangePasswordName, kRegisterName, kLoginName });
    if (layout == nullptr) {
        return false;
    }
    layout->findByName(kCloseName)->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) {
        closeWin(sender, event);
    };
    account::onTapped(layout->findByName(kChangePasswordName), true, [this] { AccountChangePwd(); });
    account::onTapped(layout->findByName(kRegisterName), true, [this] { AccountRegister(); });
    account::onTapped(layout->findByName(kLoginName), true, [this] { AccountLogin(); });
    setCloseBtnShow(false);
    changePriorityWithMenu(account::kChoiceDialogPriority);
    return true;
}

void FullAccountLayer::AccountChangePwd() { account::openInstead(this, AccountChangePwdLayer::node()); }

void FullAccountLayer::AccountRegister()
{
    AccountRegisterLayer* next = AccountRegisterLayer::node();
    if (next != nullptr) {
        next->setType(AccountRegisterLayer::kFromAccountDialog);
    }
    account::openInstead(this, next);
}

void FullAccountLayer::AccountLogin() { account::openInstead(this, AccountLoginLayer::node()); }
