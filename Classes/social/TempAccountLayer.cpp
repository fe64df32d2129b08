/*
 * Shows a guest player a tip and two choices: registering the guest account or logging in with
 * another. init() loads the layout, adds the tip in code and wires the buttons; either button
 * builds the next dialog and passes it to account::openInstead to take this one's place.
 */
#include "social/TempAccountLayer.h"

#include "data/DataManager.h"
#include "engine/Label.h"
#include "framework/FontHepler.h"
#include "social/AccountDialogs.h"
#include "social/AccountLoginLayer.h"
#include "social/AccountRegisterLayer.h"

namespace {
const char* const kLayout = "ui/config_tempaccount.json";
const char* const kRegisterName = "btnRegister";
const char* const kLoginName = "btnLogin";
const char* const kTipKey = "accounttip";
constexpr float kTipFontSize = 25;
constexpr float kTipWidth = 480;
const engine::Point kTipAt(480, 392);
constexpr int kTipZ = 100;
} // namespace

TempAccountLayer* TempAccountLayer::node() { return engine::make<TempAccountLayer>(); }

bool TempAccountLayer::init()
{
    engine::Widget* layout = account::initDialog(*this, kLayout, account::kChoiceDialogPriority, { kRegisterName, kLoginName });
    if (layout == nullptr) {
        return false;
    }
    engine::Label* tip = engine::Label::create(DataManager::GetInstance()->UiTexts.get(kTipKey),
        FontHepler::getLbFontName(), kTipFontSize, engine::Size(kTipWidth, 0), engine::HorizontalAlignment::Center,
        engine::VerticalAlignment::Center);
    tip->setColor(engine::Color3B(255, 255, 255));
    tip->setPosition(kTipAt);
    // The tip is a child of the dialog itself, not of the layout; its z order of 100 keeps it
    // above siblings added with a lower one.
    addChild(tip, kTipZ);

    account::onTapped(layout->findByName(kRegisterName), true, [this] { AccountUpdate(); });
    account::onTapped(layout->findByName(kLoginName), true, [this] { AccountLogin(); });
    return true;
}

void TempAccountLayer::AccountUpdate()
{
    AccountRegisterLayer* next = AccountRegisterLayer::node();
    if (next != nullptr) {
        // Kind 1 makes registered() tell the platform when the answer arrives through the
        // delegate, so it has to be set before then.
        next->setType(AccountRegisterLayer::kFromGuestDialog);
    }
    account::openInstead(this, next);
}

void TempAccountLayer::AccountLogin() { account::openInstead(this, AccountLoginLayer::node()); }
