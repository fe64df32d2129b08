#include "lobby/NotEnoughMoneyLayer.h"

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/NotificationCenter.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/MusicManager.h"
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

bool NotEnoughMoneyLayer::init()
{
    if (!initWithNone()) {
        return false;
    }
    setDialogTouch(true);
    engine::Widget* layout = engine::LayoutReader::load(kLayout);
    if (layout == nullptr) {
        return false;
    }
    auto* text = layout->findAs<engine::LabelWidget>(kTextName);
    engine::Widget* enterShop = layout->findByName(kEnterName);
    engine::Widget* close = layout->findByName(kCloseName);
    if (text == nullptr || enterShop == nullptr || close == nullptr) {
        ENGINE_WARN("%s lacks one of %s, %s, %s", kLayout, kTextName, kEnterName, kCloseName);
        return false;
    }
    layout->setPosition(engine::Point(0, 0));
    m_pPanel->addWidget(layout);
    text->setText(DataManager::GetInstance()->UiTexts.get("staticentershop"));

    enterShop->onTouchEvent = [this](engine::Widget*, engine::WidgetTouchEvent event) {
        if (event == engine::WidgetTouchEvent::Ended) {
            goToShop();
        }
    };
    close->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { closeWin(sender, event); };

    setCloseBtnShow(false);
    setOpenAnimation(false);
    changePriorityWithMenu(kTouchPriority);
    setPosition(engine::Point(0, 0));
    return true;
}

void NotEnoughMoneyLayer::enter()
{
    BaseModalLayer::enter();
    m_bOpenedForFastBuy = m_bIsFastBuyToEnterShop;
}

void NotEnoughMoneyLayer::exit()
{
    if (m_bOpenedForFastBuy) {
        m_bIsFastBuyToEnterShop = false;
        m_bOpenedForFastBuy = false;
    }
    BaseModalLayer::exit();
}

void NotEnoughMoneyLayer::goToShop()
{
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
        ShopLayer::m_bToBuyDiamond = true;
        ViewManager::GetInstance()->showViewbyName(kViewShop);
    }
    MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect, false);
}
