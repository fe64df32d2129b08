#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Make.h"
#include "framework/FuncHelper.h"
#include "widgets/BaseLayer.h"

namespace engine {
class Button;
class ImageView;
class LabelWidget;
class Menu;
class MenuItem;
class Node;
class Panel;
class Ref;
class TextArea;
class Widget;
class WidgetGroup;
}

class PlayerGuideLayer;
class SpriteEx;

// The content of the home page (view 1002), built from "ui/login.json": the player's card (portrait,
// nickname, level title, charm, diamonds, coins), a button to every feature, the three building
// entries, the finished-mission and unread-letter badges, the horn ticker and the decorations.
//
// While the platform's web view is up no button or building entry reacts, not even with a sound.
// The research lab opens once the lab gate lets the player in (see runLabGate); it stays open for
// this user on this device.
//
// A guest account made in this session, while its tutorial is not done, gets the home tutorial from
// "ui/guide.json": steps 1000 to 1002 pass only through "btnNext", step 1003 only through "btnHall";
// leaving the page moves to the next step, so going to the hall at 1003 ends the home part. Every
// other player has tutorial progress 5 stored as done (123) on the first home page, and from then on
// gets the web view once per session.
class LoginLayer : public BaseLayer
{
public:
    // Children of the layer
    static constexpr int kBackgroundZ = 0;
    static constexpr int kDecorationZ = 0;
    static constexpr int kDecorationTag = 1000;
    static constexpr int kWidgetLayerZ = 1;
    static constexpr int kPortraitZ = 1;
    static constexpr int kPortraitMenuZ = 100;
    static constexpr int kDialogZ = 100;
    static constexpr int kArrowZ = 10000;
    static constexpr int kFirstArrowTag = 1008;
    static constexpr int kGuideLayerZ = 10002;
    static constexpr int kGuidePanelZ = 10003;
    // Children of the widget layer
    static constexpr int kBuildingMenuZ = 1;
    static constexpr int kAnimationZ = 10;
    static constexpr int kMarqueeZ = 1000;
    // Dialogs on the scene
    static constexpr int kMissionTag = 2003;
    static constexpr int kConfigTag = 2006;

    static constexpr int kFirstGuideStep = 1000;
    static constexpr int kLastGuideStep = 1004;
    static constexpr int kGuideDone = FuncHelper::kFirstGameDone;
    static constexpr float kPortraitSide = 105;
    static constexpr float kBlinkSeconds = 0.5f;

    static constexpr const char* kLayout = "ui/login.json";
    static constexpr const char* kGuideLayout = "ui/guide.json";
    static constexpr const char* kLockedLabPicture = "ui/home_yjs03.png";

    static LoginLayer* node();

    const char* kindName() const override { return "LoginLayer"; }
    bool init() override;
    void enter() override;
    void afterTransition() override;
    void exit() override;

    // ---- button handlers (each does nothing while the web view is up)
    void enterHall();
    void enterHero();
    void enterShop();
    void enterShopDiamond();
    void enterWareHouse();
    void enterFactory();
    void enterLab();
    void enterMission();
    void enterFriends();
    void enterConfig();
    void editUserInfo();
    void enterNearPlayer();
    void enterShopFirstLayer();
    void enterReceiveReceive();
    // Handlers no widget is wired to.
    void quickGame();
    void enterClub();
    void enterActive();
    void initFirstShop();

    // ---- the card and the badges
    void refreshPlayerInfo(engine::Ref* object);
    void refreshTaskInfo(engine::Ref* object);
    void refreshLetterInfo(engine::Ref* object);

    // ---- the rating state (message 136)
    void getSurggestRewardStatus();
    void onGetSurggestRewardStatus(engine::Ref* object);

    // ---- the home tutorial
    void loginPlayGuide(int step);
    void showNextGuide();
    int getGuideStep() const { return m_nGuideStep; }
    PlayerGuideLayer* getGuideLayer() const { return m_pGuideLayer; }
    engine::WidgetGroup* getGuideUILayer() const { return m_pGuideUILayer; }

    // ---- decoration
    void playHomePageAni();
    void removeAllAni();

    // ---- inspection
    engine::Panel* getRootPanel() const { return m_pRootPanel; }
    engine::MenuItem* getLabEntry() const { return m_pLabItem; }
    engine::MenuItem* getWareHouseEntry() const { return m_pWareHouseItem; }
    engine::MenuItem* getFactoryEntry() const { return m_pFactoryItem; }
    engine::MenuItem* getHeadItem() const { return m_pHeadItem; }
    SpriteEx* getPortrait() const { return m_pPortrait; }
    // Whether the lab gate let the player in when the page was built.
    bool isLabOpen() const { return m_bLabOpen; }

    // The user-defaults key of the lab gate for a user.
    static std::string labOpenKey(int userId);

private:
    friend class engine::MakeAccess;
    LoginLayer() = default;

    // Whether the platform's web view is up (every handler then does nothing).
    static bool webViewUp();
    // Wires a layout button's touch-ended event to a handler.
    void wireButton(engine::Widget* button, void (LoginLayer::*handler)());
    // Puts a two-picture menu item in place of a layout button; null when it cannot be made.
    engine::MenuItem* replaceBuildingButton(
        engine::Widget* button, const char* normal, const char* selected, void (LoginLayer::*handler)());
    void runLabGate();
    void setUpPortrait(engine::Widget* headButton);
    void fillCard(bool withCharm);
    void setUpGuide();
    void addBlinkingArrow(const char* picture, const engine::Point& at, int tag);
    // Adds a dialog (when one could be made) to the page's parent and plays the click.
    void addDialog(engine::Node* dialog, int tag);

    // Light flashes, each once after its delay.
    void playLightLeft1Ani(float dt);
    void playLightLeft2Ani(float dt);
    void playLightLeft3Ani(float dt);
    void playLightLeft4Ani(float dt);
    void playLightRight1Ani(float dt);
    void playLightRight2Ani(float dt);
    void playLightRight3Ani(float dt);
    void playLightRight4Ani(float dt);
    void addLightFlash(bool left, const engine::Point& at);
    // Rising points, each at its interval.
    void playFlashPointAni(float dt);
    void playFlashPointAni2(float dt);
    void playFlashPointAni3(float dt);
    void playFlashPointAni5(float dt);
    void playFlashPointAni6(float dt);
    void playFlashPointAni7(float dt);
    void playFlashPointAni8(float dt);
    void addFlashPoint(int xRange, int yRange, float shift);

    engine::Panel* m_pRootPanel = nullptr;
    engine::LabelWidget* m_pNameLabel = nullptr;
    engine::LabelWidget* m_pTitleLabel = nullptr;
    engine::LabelWidget* m_pCharmLabel = nullptr;
    engine::LabelWidget* m_pMoneyLabel = nullptr;
    engine::LabelWidget* m_pCoinLabel = nullptr;
    engine::Widget* m_pFinishedBadge = nullptr;
    engine::LabelWidget* m_pFinishedLabel = nullptr;
    engine::Widget* m_pLetterBadge = nullptr;
    engine::LabelWidget* m_pLetterLabel = nullptr;
    SpriteEx* m_pPortrait = nullptr;
    engine::WidgetGroup* m_pGuideUILayer = nullptr;
    engine::Panel* m_pGuidePanel = nullptr;
    engine::Widget* m_pHallButton = nullptr;
    engine::MenuItem* m_pLabItem = nullptr;
    engine::ImageView* m_pGuideImage = nullptr;
    engine::TextArea* m_pGuideText = nullptr;
    engine::Widget* m_pNextButton = nullptr;
    int32_t m_nGuideStep = kFirstGuideStep;
    PlayerGuideLayer* m_pGuideLayer = nullptr;
    engine::Widget* m_pShopFirstButton = nullptr;

    engine::MenuItem* m_pWareHouseItem = nullptr;
    engine::MenuItem* m_pFactoryItem = nullptr;
    engine::MenuItem* m_pHeadItem = nullptr;
    engine::Menu* m_pBuildingMenu = nullptr;
    engine::Node* m_pDecoration = nullptr; // on the layer: light flashes and rising points
    engine::Node* m_pUIDecoration = nullptr; // in the widget layer: the two frame animations
    bool m_bLabOpen = false;
};
