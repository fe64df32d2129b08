#pragma once

#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class ColorLayer;
class Label;
class LabelWidget;
class Menu;
class Sprite;
class SpriteMenuItem;
class Touch;
class Widget;
class WidgetGroup;
} // namespace engine

class LabelTTFWithStroke;

// The one-button notice over a shaded screen, from the layout "ui/gametip.json" (a "Panel" with the
// title "lbTipTitle", the content place "lbTipCon" and the button place "btnGameTip"). The layout's
// button becomes a picture button at the same place with an outlined caption, and the content becomes
// a black text 550 wide centred on the content place. The notice takes every touch at priority -203
// and offers it to its button, so nothing below hears one.
//
// The client shows the purchase-failed form when the store reports a failure; the other forms are
// offered for the update, connection and maintenance cases.
class GameNotifyLayer : public engine::Layer
{
public:
    static constexpr int kTouchPriority = -203;
    static constexpr float kCaptionSize = 35;
    static constexpr float kContentSize = 38;
    static constexpr float kContentWidth = 550;

    // What the update button and exitGame reach on the device (the client's wiring installs the
    // platform layer's). A button without its hook only logs and leaves the notice up.
    struct PlatformHooks {
        std::function<void(const std::string& url)> openUrl;
        std::function<void()> exitGame;
    };
    static PlatformHooks& platformHooks();

    // The store's text under the title "staticshopfailed"; the button ("serverupdateok") closes the
    // notice. A null text shows an empty content. Null when the layout or a picture is missing.
    static GameNotifyLayer* createWithPurchasedFailed(const char* text);
    // "newversiontip" / "newversioncon"; the button ("newversionupdate") opens the update page, the
    // remote configuration's "vu" as a plain HTTP address.
    static GameNotifyLayer* createWithUpDateGame();
    // "connecterrortip" / "connecterrorcon"; the button ("reconnect") ends the session.
    static GameNotifyLayer* createWithNetError();
    // No title, the remote configuration's "sm", no button.
    static GameNotifyLayer* createWithUpgradeServer();
    // No title; a picture for the content and a picture button that ends the session.
    static GameNotifyLayer* createWithConnetServerFailed();

    const char* kindName() const override { return "GameNotifyLayer"; }

    // Removes the notice.
    void close();
    // Leaves the game through the platform.
    void exitGame();

    // ---- inspection
    engine::Menu* getMenu() const { return m_pMenu; }
    engine::SpriteMenuItem* getButton() const { return m_pButton; }
    LabelTTFWithStroke* getButtonCaption() const { return m_pCaption; }
    engine::LabelWidget* getTitleLabel() const { return m_pTitle; }
    engine::Label* getContentLabel() const { return m_pContent; }
    engine::Sprite* getContentPicture() const { return m_pContentPicture; }
    engine::WidgetGroup* getLayoutGroup() const { return m_pGroup; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

private:
    enum class ButtonAction { Close, OpenUpdatePage, EndSession };

    GameNotifyLayer() = default;
    static GameNotifyLayer* make(const std::function<bool(GameNotifyLayer*)>& init);
    // The shade, the layout and the menu; the layout's button and content places are taken out.
    bool initBase();
    // A picture button at a place, with an outlined caption when `captionKey` is given.
    bool addButton(const char* normal, const char* pressed, const engine::Point& at, const char* captionKey,
        ButtonAction action);
    void setTitle(const std::string& title);
    void hideTitle();
    void setContentText(const std::string& text);
    bool setContentPicture(const char* picture, const engine::Point& at);
    void onButton(engine::Ref* sender);

    engine::ColorLayer* m_pShade = nullptr;
    engine::WidgetGroup* m_pGroup = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::SpriteMenuItem* m_pButton = nullptr;
    LabelTTFWithStroke* m_pCaption = nullptr;
    engine::LabelWidget* m_pTitle = nullptr;
    engine::Label* m_pContent = nullptr;
    engine::Sprite* m_pContentPicture = nullptr;
    engine::Point m_buttonAt;
    engine::Point m_contentAt;
    ButtonAction m_action = ButtonAction::Close;
    bool m_bMenuHasTouch = false;
};
