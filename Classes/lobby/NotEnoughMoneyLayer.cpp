/*
 * Loads the dialog's layout, wires its two buttons and picks the way to the shop from the current
 * view. enter copies the process-wide quick-purchase flag into the instance, and exit clears the
 * shared flag only when that copy is set. goToShop clears both first, then either notifies the
 * screen already shown and removes the dialog, or opens the shop view.
 */
#include "lobby/NotEnoughMoneyLayer.h"

#include "data/Notifications.h"
#include "engine/LabelWidget.h"
#include "engine/Make.h"
#include "engine/NotificationCenter.h"
#include "engine/Widget.h"
#include "framework/ViewManager.h"
#include "framework/ViewType.h"
#include "lobby/ShopLayer.h"
#include "lobby/ShopScene.h"

bool NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = false;

namespace {
const char* const kLayout = "ui/shop_money_not_enough.json";
const char* const kTextName = "lbEnterShop";
const char* const kEnterName = "btnEnterShop";
const char* const kCloseName = "btnClose";
} // namespace

NotEnoughMoneyLayer* NotEnoughMoneyLayer::create()
{
    return engine::make<NotEnoughMoneyLayer>();
}

NotEnoughMoneyLayer* NotEnoughMoneyLayer::openOver(engine::Node* dialog)
{
    // A null dialog and one without a parent end alike: nothing is made. A caller that closes
    // itself must therefore call this before its own removal.
    engine::Node* parent = dialog != nullptr ? dialog->getParent() : nullptr;
    if (parent == nullptr) {
        return nullptr;
    }
    NotEnoughMoneyLayer* opened = create();
    if (opened != nullptr) {
        parent->addChild(opened, dialog->getZOrder());
    }
    return opened;
}

bool NotEnoughMoneyLayer::init()
{
    if (!initWithLayout(kLayout, kTouchPriority, false)) {
        return false;
    }
    auto* text = widgetAs<engine::LabelWidget>(kTextName);
    engine::Widget* enterShop = widget(kEnterName);
    engine::Widget* close = widget(kCloseName);
    // None of the looked-up pointers is used before this check has passed.
    if (!widgetsFound()) {
        return false;
    }
    text->setText(uiText("staticentershop"));
    onEnded(enterShop, [this] { goToShop(); });
    close->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { closeWin(sender, event); };
    setOpenAnimation(false);
    return true;
}

void NotEnoughMoneyLayer::enter()
{
    LayoutDialog::enter();
    m_bOpenedForFastBuy = m_bIsFastBuyToEnterShop;
}

void NotEnoughMoneyLayer::exit()
{
    if (m_bOpenedForFastBuy) {
        m_bIsFastBuyToEnterShop = false;
        m_bOpenedForFastBuy = false;
    }
    LayoutDialog::exit();
}

void NotEnoughMoneyLayer::goToShop()
{
    // Both are cleared before anything is posted: with the instance copy false, exit leaves the
    // shared flag alone, even if a screen has set it again in answer to the notification.
    m_bIsFastBuyToEnterShop = false;
    m_bOpenedForFastBuy = false;
    const int view = ViewManager::GetInstance()->getCurrentViewType();
    if (view == kViewHall || view == kViewRoom) {
        // The hall opens the shop at once; the room leaves its table first (asking while a game runs).
        engine::NotificationCenter::shared().post(notify::GOTO_SHOP_BUY_DIAMOND);
        removeFromParent(true);
        return;
    }
    if (ShopScene::m_bIsInShop > 0) {
        engine::NotificationCenter::shared().post(notify::ENTER_SHOP);
        removeFromParent(true);
    } else {
        // Set before the view is asked for, so the flag is in place when the shop is built.
        ShopLayer::m_bToBuyDiamond = true;
        ViewManager::GetInstance()->showViewbyName(kViewShop);
    }
    click();
}
