/*
 * Builds a notice with at most one button and carries out what that button stands for. Each
 * factory hands make a short recipe; make runs initBase for the shade, the layout and the menu,
 * then the recipe, which fills in the title, the content and the button. addButton records a
 * ButtonAction in m_action, and onButton acts on it when the button is tapped. The layer passes a
 * touch on to the menu only while the menu holds it, and device work goes through one set of hooks
 * shared by the notices.
 */
#include "widgets/GameNotifyLayer.h"

#include "data/DataManager.h"
#include "data/EventManager.h"
#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteMenuItem.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/FontHepler.h"
#include "widgets/LabelTTFWithStroke.h"

namespace {
const char* const kLayout = "ui/gametip.json";
const char* const kTitleName = "lbTipTitle";
const char* const kContentName = "lbTipCon";
const char* const kButtonName = "btnGameTip";
const char* const kButtonNormal = "ui/GY_tishianniu01.png";
const char* const kButtonPressed = "ui/GY_tishianniu02.png";
const char* const kConnectFailedText = "ui/GY_tankuangtext.png";
const char* const kConnectFailedNormal = "ui/GY_tishianniutext01.png";
const char* const kConnectFailedPressed = "ui/GY_tishianniutext02.png";
const engine::Point kConnectFailedTextAt(480, 320);
const engine::Point kConnectFailedButtonAt(477, 208);
const engine::Color4B kShade(10, 10, 10, 125);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kCaptionOutline(25, 2, 70);

const std::string& uiText(const char* key) { return DataManager::GetInstance()->UiTexts.get(key); }

// Takes a widget out of its layout; its world position, kept before, is where its stand-in goes.
engine::Point takeOut(engine::Widget* widget)
{
    // Read before the removal: a detached widget has lost its parents' offsets. A widget at (30,
    // 20) in an unscaled parent at (100, 50) gives (130, 70) here, but not once it is taken out.
    const engine::Point at = widget->worldPosition();
    if (engine::Widget* parent = widget->parentWidget()) {
        parent->removeChildWidget(widget);
    } else {
        widget->removeFromParent(true);
    }
    return at;
}
} // namespace

GameNotifyLayer::PlatformHooks& GameNotifyLayer::platformHooks()
{
    // Built on the first call and kept for the whole process. The caller gets a reference, so
    // installing a hook means assigning to its field, and every notice sees the change.
    static PlatformHooks hooks;
    return hooks;
}

GameNotifyLayer* GameNotifyLayer::make(const std::function<bool(GameNotifyLayer*)>& init)
{
    GameNotifyLayer* layer = new GameNotifyLayer();
    // initBase has to come first, because the recipes use m_pTitle, m_pMenu and m_buttonAt. When
    // either step fails, release gives up the reference from new, so a half-built notice never
    // reaches the caller.
    if (!layer->initBase() || !init(layer)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameNotifyLayer* GameNotifyLayer::createWithPurchasedFailed(const char* text)
{
    // A std::string cannot be built from a null pointer, so null becomes an empty text. The recipe
    // may capture this local by reference because make runs it before returning.
    const std::string content = text != nullptr ? text : "";
    return make([&content](GameNotifyLayer* layer) {
        layer->setTitle(uiText("staticshopfailed"));
        layer->setContentText(content);
        return layer->addButton(kButtonNormal, kButtonPressed, layer->m_buttonAt, "serverupdateok", ButtonAction::Close);
    });
}

GameNotifyLayer* GameNotifyLayer::createWithUpDateGame()
{
    return make([](GameNotifyLayer* layer) {
        layer->setTitle(uiText("newversiontip"));
        layer->setContentText(uiText("newversioncon"));
        return layer->addButton(
            kButtonNormal, kButtonPressed, layer->m_buttonAt, "newversionupdate", ButtonAction::OpenUpdatePage);
    });
}

GameNotifyLayer* GameNotifyLayer::createWithNetError()
{
    return make([](GameNotifyLayer* layer) {
        layer->setTitle(uiText("connecterrortip"));
        layer->setContentText(uiText("connecterrorcon"));
        return layer->addButton(kButtonNormal, kButtonPressed, layer->m_buttonAt, "reconnect", ButtonAction::EndSession);
    });
}

GameNotifyLayer* GameNotifyLayer::createWithUpgradeServer()
{
    // The recipe adds no button, so m_pButton and m_pCaption stay null and the menu stays empty.
    // No tap can remove this form; it stays until close or its owner takes it away.
    return make([](GameNotifyLayer* layer) {
        layer->hideTitle();
        layer->setContentText(DataManager::GetInstance()->ServerConfig.get("sm"));
        return true;
    });
}

GameNotifyLayer* GameNotifyLayer::createWithConnetServerFailed()
{
    return make([](GameNotifyLayer* layer) {
        layer->hideTitle();
        // Uses fixed places instead of those taken from the layout. If the content picture fails,
        // the button is not tried, and make drops the notice. The null caption key leaves
        // m_pCaption null.
        return layer->setContentPicture(kConnectFailedText, kConnectFailedTextAt)
            && layer->addButton(kConnectFailedNormal, kConnectFailedPressed, kConnectFailedButtonAt, nullptr,
                ButtonAction::EndSession);
    });
}

bool GameNotifyLayer::initBase()
{
    engine::Widget* layout = engine::LayoutReader::load(kLayout);
    if (layout == nullptr) {
        return false;
    }
    engine::Widget* title = layout->findByName(kTitleName);
    engine::Widget* content = layout->findByName(kContentName);
    engine::Widget* button = layout->findByName(kButtonName);
    // The title is kept and written to, so it must really be a label: a missing widget and one of
    // another type both end as null here. The content and the button only lend their places, so
    // their type does not matter.
    m_pTitle = dynamic_cast<engine::LabelWidget*>(title);
    if (m_pTitle == nullptr || content == nullptr || button == nullptr) {
        ENGINE_WARN("%s lacks %s, %s or %s", kLayout, kTitleName, kContentName, kButtonName);
        return false;
    }

    m_pShade = engine::ColorLayer::create(kShade);
    m_pShade->setPosition(engine::Point(0, 0));
    addChild(m_pShade, 0);
    m_pGroup = engine::WidgetGroup::create();
    m_pGroup->setPosition(engine::Point(0, 0));
    m_pGroup->addWidget(layout);
    m_pShade->addChild(m_pGroup);
    // Done after the layout is attached, so that the world positions are taken through the
    // finished chain of shade, group and layout. Neither widget may be used after this.
    m_buttonAt = takeOut(button);
    m_contentAt = takeOut(content);

    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(engine::Point(0, 0));
    m_pMenu->setHandlerPriority(kTouchPriority);
    // The menu is at order 2, above the content at 1 and the shade with the layout at 0.
    addChild(m_pMenu, 2);

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool GameNotifyLayer::addButton(
    const char* normal, const char* pressed, const engine::Point& at, const char* captionKey, ButtonAction action)
{
    // The pressed picture is passed twice, so two of the item's three pictures look alike.
    m_pButton = engine::SpriteMenuItem::create(engine::Sprite::create(normal), engine::Sprite::create(pressed),
        engine::Sprite::create(pressed), this, menu_selector(GameNotifyLayer::onButton));
    if (m_pButton == nullptr) {
        return false;
    }
    m_action = action;
    m_pButton->setPosition(at);
    m_pMenu->addChild(m_pButton);
    if (captionKey != nullptr) {
        m_pCaption = LabelTTFWithStroke::create(uiText(captionKey), FontHepler::getLbFontName(), kCaptionSize);
        if (m_pCaption == nullptr) {
            // The button is already in the menu at this point; false makes the factory fail, and
            // make then releases the whole layer with it.
            return false;
        }
        m_pCaption->setStrokeColor(kCaptionOutline);
        const engine::Size size = m_pButton->getContentSize();
        // In the button's own coordinates: on a 200 x 80 button the caption goes to (100, 40). As
        // a child of the button it moves with it.
        m_pCaption->setPosition(engine::Point(size.width / 2, size.height / 2));
        m_pButton->addChild(m_pCaption, 1);
    }
    return true;
}

void GameNotifyLayer::setTitle(const std::string& title)
{
    m_pTitle->setText(title);
    m_pTitle->setColor(kBlack);
}

void GameNotifyLayer::hideTitle() { m_pTitle->setVisible(false); }

void GameNotifyLayer::setContentText(const std::string& text)
{
    // Each form calls this at most once. Another call would add a second label over the first,
    // with m_pContent pointing to the newer one.
    m_pContent = engine::Label::create(text, FontHepler::getLbFontName(), kContentSize,
        engine::Size(kContentWidth, 0), engine::HorizontalAlignment::Center, engine::VerticalAlignment::Center);
    m_pContent->setColor(kBlack);
    m_pContent->setPosition(m_contentAt);
    addChild(m_pContent, 1);
}

bool GameNotifyLayer::setContentPicture(const char* picture, const engine::Point& at)
{
    m_pContentPicture = engine::Sprite::create(picture);
    if (m_pContentPicture == nullptr) {
        return false;
    }
    m_pContentPicture->setPosition(at);
    addChild(m_pContentPicture, 1);
    return true;
}

void GameNotifyLayer::onButton(engine::Ref* sender)
{
    (void)sender;
    PlatformHooks& hooks = platformHooks();
    switch (m_action) {
    case ButtonAction::Close:
        // Removal can drop the last reference to this layer, so nothing here touches a member
        // afterwards.
        close();
        return;
    // The notice stays up in every outcome of this case, so the button can be tapped again.
    case ButtonAction::OpenUpdatePage: {
        if (!hooks.openUrl) {
            ENGINE_WARN("update notice: no platform to open the update page with");
            return;
        }
        // Without an update host there is no page to open (the native box does the same).
        const std::string& host = DataManager::GetInstance()->ServerConfig.get("vu");
        if (!host.empty()) {
            hooks.openUrl("http://" + host);
        }
        return;
    }
    case ButtonAction::EndSession:
        EventManager::GetInstance()->endProcess();
        return;
    }
}

void GameNotifyLayer::close() { removeFromParent(true); }

void GameNotifyLayer::exitGame()
{
    // Calling an empty std::function would throw, so without a hook this does nothing.
    if (platformHooks().exitGame) {
        platformHooks().exitGame();
    }
}

bool GameNotifyLayer::touchBegan(engine::Touch* touch)
{
    // The menu's answer is remembered, while the layer claims the touch either way. That keeps a
    // tap beside the button from reaching what lies below, and the later events of such a touch
    // are dropped.
    m_bMenuHasTouch = m_pMenu->touchBegan(touch);
    return true;
}

void GameNotifyLayer::touchMoved(engine::Touch* touch)
{
    if (m_bMenuHasTouch) {
        m_pMenu->touchMoved(touch);
    }
}

void GameNotifyLayer::touchEnded(engine::Touch* touch)
{
    if (m_bMenuHasTouch) {
        // Cleared before forwarding, because the menu may run onButton and close may destroy this
        // layer; writing the flag afterwards could touch freed memory.
        m_bMenuHasTouch = false;
        m_pMenu->touchEnded(touch);
    }
}

void GameNotifyLayer::touchCancelled(engine::Touch* touch)
{
    if (m_bMenuHasTouch) {
        // The menu hears a cancel instead of an end, and the flag is cleared so that no later
        // event of this touch is forwarded.
        m_bMenuHasTouch = false;
        m_pMenu->touchCancelled(touch);
    }
}
