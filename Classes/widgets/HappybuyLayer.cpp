/*
 * Offers two payment services for one shop item and starts the purchase with the one tapped. init
 * copies the item, checks the layout before using it and connects the three buttons. Both pay
 * buttons lead to choose, which hands the platform manager the service and the item and then
 * closes the dialog.
 */
#include "widgets/HappybuyLayer.h"

#include "data/DataManager.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Make.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/PlatformManager.h"

namespace {
const char* const kLayout = "ui/happybuy.json";
const char* const kTitleName = "tfTitle";
const char* const kCloseName = "btnClose";
const char* const kAlipayName = "btnZfb";
const char* const kYilianName = "btnYilian";
} // namespace

HappybuyLayer* HappybuyLayer::create(PackageShopItem& item)
{
    return engine::make<HappybuyLayer>(item);
}

bool HappybuyLayer::init(const PackageShopItem& item)
{
    if (!initWithNone()) {
        return false;
    }
    setDialogTouch(true);
    // The dialog keeps its own copy, since choose needs the item long after create has returned.
    m_item = item;
    engine::Widget* layout = engine::LayoutReader::load(kLayout);
    if (layout == nullptr) {
        return false;
    }
    auto* title = dynamic_cast<engine::LabelWidget*>(layout->findByName(kTitleName));
    engine::Widget* close = layout->findByName(kCloseName);
    engine::Widget* alipay = layout->findByName(kAlipayName);
    engine::Widget* yilian = layout->findByName(kYilianName);
    // All four are checked before the layout is attached, because the code below uses them without
    // further tests.
    if (title == nullptr || close == nullptr || alipay == nullptr || yilian == nullptr) {
        ENGINE_WARN("%s lacks one of %s, %s, %s, %s", kLayout, kTitleName, kCloseName, kAlipayName, kYilianName);
        return false;
    }
    layout->setPosition(engine::Point(0, 0));
    m_pPanel->addWidget(layout);
    title->setText(DataManager::GetInstance()->UiTexts.get("roompaytitle"));

    // Passes on each event and leaves the choice to closeWin, while the pay buttons act on Ended
    // alone, so one tap pays once.
    close->onTouchEvent = [this](engine::Widget* sender, engine::WidgetTouchEvent event) { closeWin(sender, event); };
    alipay->onTouchEvent = [this](engine::Widget*, engine::WidgetTouchEvent event) {
        if (event == engine::WidgetTouchEvent::Ended) {
            choose("alipay");
        }
    };
    yilian->onTouchEvent = [this](engine::Widget*, engine::WidgetTouchEvent event) {
        if (event == engine::WidgetTouchEvent::Ended) {
            choose("yilian");
        }
    };
    // The layout brings its own close button.
    setCloseBtnShow(false);
    changePriorityWithMenu(kTouchPriority);
    return true;
}

void HappybuyLayer::choose(const char* payPlatform)
{
    PlatformManager* platform = PlatformManager::GetInstance();
    // Must come before happyBuy, which is given only the item and not the service.
    platform->setPayPlatformName(payPlatform);
    platform->happyBuy(m_item);
    // Closing plays the click.
    closeWinMove(this, engine::WidgetTouchEvent::Ended);
}
