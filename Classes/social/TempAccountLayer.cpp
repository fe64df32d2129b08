#include "social/TempAccountLayer.h"

#include "data/DataManager.h"
#include "engine/Label.h"
#include "framework/FontHepler.h"
#include "social/AccountDialogs.h"
#include "social/AccountLoginLayer.h"
#include "social/AccountRegisterLayer.h"

namespace {
const char* const kLayout = "ui/config_tempaccount.json";
const char* const kCloseName = "btnClose";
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
    if (!initWithColor()) {
        return false;
    }
    setDialogTouch(true);
    engine::Widget* layout = account::loadLayout(*this, kLayout, { kCloseName, kRegisterName, kLoginName });
    if (layout == nullptr) {
        return false;
    }
    engine::Label* tip = engine::Label::create(DataManager::GetInstance()->UiTexts.get(kTipKey),
        FontHepler::getLbFontName(), kTipFontSize, engine::Size(kTipWidth, 0), engine::HorizontalAlignment::Center,
        engine::VerticalAlignment::Center);
    tip->setColor(engine::Color3B(255, 255, 255));
    tip->setPosition(kTipAt);
    addChild(tip, kTipZ);

    layout->findByName(kCloseName)->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) {
        closeWin(sender, event);
    };
    account::onTapped(layout->findByName(kRegisterName), true, [this] { AccountUpdate(); });
    account::onTapped(layout->findByName(kLoginName), true, [this] { AccountLogin(); });
    setCloseBtnShow(false);
    changePriorityWithMenu(account::kChoiceDialogPriority);
    return true;
}

void TempAccountLayer::AccountUpdate()
{
    AccountRegisterLayer* next = AccountRegisterLayer::node();
    if (next != nullptr) {
        next->setType(AccountRegisterLayer::kFromGuestDialog);
    }
    account::openInstead(this, next);
}

void TempAccountLayer::AccountLogin() { account::openInstead(this, AccountLoginLayer::node()); }
