/*
 * Builds the home page from its layout, keeps the player card and badges in step with the data
 * store, and leads each button to a view, a dialog or a request. init gives up if a required
 * widget is missing, then swaps the building buttons and the portrait for menu items. enter adds
 * the observers and exit takes the widgets down again. The notifications only signal a change; the
 * values are read from DataManager. While the tutorial is due, m_nGuideStep counts its steps and
 * the guide layer narrows the touches to one button.
 */
#include "lobby/LoginLayer.h"

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "data/GameResCardLab.h"
#include "data/GameResManager.h"
#include "data/SynDatamanager.h"
#include "engine/Button.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/ImageMenuItem.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/LayoutReader.h"
#include "engine/Make.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MoveBy.h"
#include "engine/NotificationCenter.h"
#include "engine/Panel.h"
#include "engine/RandomSource.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/TextArea.h"
#include "engine/UserDefaults.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/AnimationManager.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "framework/PicCacheManager.h"
#include "framework/PlatformManager.h"
#include "framework/SpriteEx.h"
#include "framework/ViewManager.h"
#include "framework/ViewType.h"
#include "lobby/ShopLayer.h"
#include "net/HallMessages.h"
#include "net/RequestSink.h"
#include "net/RewardMessages.h"
#include "net/RoomMessages.h"
#include "widgets/BaseScene.h"
#include "widgets/LitterMarqueeLayer.h"
#include "widgets/PlayerGuideLayer.h"

namespace {

// ---- widgets of "ui/login.json"
const char* const kRootName = "Panel";
const char* const kNameLabel = "lblPlayerName";
const char* const kTitleLabel = "lblTitle";
const char* const kCharmLabel = "lblCharmValue";
const char* const kMoneyLabel = "lblMoney";
const char* const kCoinLabel = "lblCoin";
const char* const kFinishedBadge = "imgFinishedNumBg";
const char* const kFinishedLabel = "lbFinishedNum";
const char* const kLetterBadge = "imgNoReadLetterBg";
const char* const kLetterLabel = "lbNoReadLetterNum";
const char* const kHallButton = "btnHall";
const char* const kHeroButton = "btnHero";
const char* const kShopButton = "btnShop";
const char* const kCoinShopButton = "btnCoinShop";
const char* const kDiamondShopButton = "btnDiamondShop";
const char* const kWareHouseButton = "btnWareHouse";
// The layout's "btnLab" carries the card factory and its "btnFactory" the research lab.
const char* const kFactorySlot = "btnLab";
const char* const kLabSlot = "btnFactory";
const char* const kMissionButton = "btnMission";
const char* const kFriendsButton = "btnFriends";
const char* const kConfigButton = "btnConfig";
const char* const kHeadButton = "btnHead";
const char* const kNearPlayerButton = "btnNearPlayer";
const char* const kShopFirstButton = "btnShopFirst";
const char* const kReceiveButton = "btnReceive";

// ---- widgets of "ui/guide.json"
const char* const kGuideImage = "imgGuideBg";
const char* const kGuideText = "taGuideText";
const char* const kNextButton = "btnNext";

// ---- pictures
const char* const kBackground = "ui/home_ditu.png";
const char* const kEditMark = "ui/profile_shezhi.png";
const char* const kGuidePicture = "pic/xin_shang.png";
const char* const kFirstArrow = "ui/DH_03.png";
const char* const kHallArrow = "ui/DH_01.png";
const char* const kLightLeft = "Animation/homepage/lightflashleft.png";
const char* const kLightRight = "Animation/homepage/lightflashright.png";
const char* const kFlashPoint = "ui/flash_point.png";
const char* const kAnimationFolder = "Animation/homepage";

const engine::Point kBackgroundAt(480, 320);
const engine::Point kMarqueeAt(327, 521);
const engine::Point kGuidePanelAt(140, 10);
constexpr float kNextButtonDrop = 10;
constexpr float kGuideTextShift = 10;
constexpr float kFirstArrowDrop = 15;
constexpr int kResearchLabType = 2;
constexpr int kHallSound = 6;
// The smallest count above the animation manager's kForeverAbove bound; the two page animations
// use it to run without end.
constexpr int kForever = AnimationManager::kForeverAbove + 1;
constexpr float kAnimationFrameSeconds = 0.07f;
constexpr float kLightFadeSeconds = 1.0f;
constexpr float kPointRiseSeconds = 2.0f;
constexpr float kPointRise = 200;
constexpr float kEvenPointScale = 1.5f;
constexpr uint8_t kQuickGameMode = 3;
constexpr int kQuickGameBusySeconds = 15;

// The dialogs this page opens that the client does not have yet: the missions dialog, the settings
// dialog, the own full-screen profile and the free rewards. Until they exist their buttons only click.
engine::Node* makeMissionDialog() { return nullptr; }
engine::Node* makeConfigDialog() { return nullptr; }
engine::Node* makeOwnProfile(const PlayerInfo& self)
{
    (void)self;
    return nullptr;
}
engine::Node* makeRewardsDialog() { return nullptr; }

void click() { MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect); }

// Fades in and out without end, `seconds` each way.
engine::Action* blinking(float seconds)
{
    return engine::RepeatForever::create(
        engine::Sequence::create({ engine::FadeIn::create(seconds), engine::FadeOut::create(seconds) }));
}

// Finds a named widget as a T. A miss clears `complete`, but a hit never sets it, so a row of
// calls can share one flag that is tested once at the end. A null root counts as a miss too, which
// lets the callers skip a separate test after a failed load.
template <typename T> T* required(engine::Widget* root, const char* name, bool& complete)
{
    T* widget = root != nullptr ? root->findAs<T>(name) : nullptr;
    if (widget == nullptr) {
        complete = false;
    }
    return widget;
}

} // namespace

LoginLayer* LoginLayer::node() { return engine::make<LoginLayer>(); }

// For user 42 the key is "userid42buildopen". runLabGate writes it and enterLab reads it, so both
// have to take it from here. The user id keeps the accounts on one device apart.
std::string LoginLayer::labOpenKey(int userId) { return "userid" + std::to_string(userId) + "buildopen"; }

// The page buttons, the building entries and the portrait ask this before they act, so a tap does
// nothing while the web view is up.
bool LoginLayer::webViewUp() { return PlatformManager::GetInstance()->isWebViewShown(); }

// ---------------------------------------------------------------- building the page

bool LoginLayer::init()
{
    if (!BaseLayer::init()) {
        return false;
    }
    // The background is optional: without its picture the page is still built.
    engine::Sprite* background = engine::Sprite::create(kBackground);
    if (background != nullptr) {
        background->setPosition(kBackgroundAt);
        addChild(background, kBackgroundZ);
    }

    engine::Widget* layout = engine::LayoutReader::load(kLayout);
    // The root has to carry the expected name and also be a Panel; both tests go into the same
    // flag as the widget lookups.
    bool complete = layout != nullptr && layout->getName() == kRootName;
    m_pRootPanel = dynamic_cast<engine::Panel*>(layout);
    complete = complete && m_pRootPanel != nullptr;
    m_pNameLabel = required<engine::LabelWidget>(layout, kNameLabel, complete);
    m_pTitleLabel = required<engine::LabelWidget>(layout, kTitleLabel, complete);
    m_pCharmLabel = required<engine::LabelWidget>(layout, kCharmLabel, complete);
    m_pMoneyLabel = required<engine::LabelWidget>(layout, kMoneyLabel, complete);
    m_pCoinLabel = required<engine::LabelWidget>(layout, kCoinLabel, complete);
    m_pFinishedBadge = required<engine::Widget>(layout, kFinishedBadge, complete);
    m_pFinishedLabel = required<engine::LabelWidget>(layout, kFinishedLabel, complete);
    m_pLetterBadge = required<engine::Widget>(layout, kLetterBadge, complete);
    m_pLetterLabel = required<engine::LabelWidget>(layout, kLetterLabel, complete);
    m_pHallButton = required<engine::Widget>(layout, kHallButton, complete);
    m_pShopFirstButton = required<engine::Widget>(layout, kShopFirstButton, complete);
    engine::Widget* wareHouse = required<engine::Widget>(layout, kWareHouseButton, complete);
    engine::Widget* factorySlot = required<engine::Widget>(layout, kFactorySlot, complete);
    engine::Widget* labSlot = required<engine::Widget>(layout, kLabSlot, complete);
    engine::Widget* head = required<engine::Widget>(layout, kHeadButton, complete);
    // The buttons that only open their feature on a tap.
    struct PageButton {
        const char* name;
        void (LoginLayer::*handler)();
        engine::Widget* widget;
    };
    // The widget fields start as null and are filled by the loop that follows. Wiring waits for a
    // second loop after the completeness test, so wireButton is not handed a null button.
    PageButton pageButtons[] = {
        { kHeroButton, &LoginLayer::enterHero, nullptr },
        { kShopButton, &LoginLayer::enterShop, nullptr },
        { kCoinShopButton, &LoginLayer::enterShop, nullptr },
        { kDiamondShopButton, &LoginLayer::enterShopDiamond, nullptr },
        { kMissionButton, &LoginLayer::enterMission, nullptr },
        { kFriendsButton, &LoginLayer::enterFriends, nullptr },
        { kConfigButton, &LoginLayer::enterConfig, nullptr },
        { kNearPlayerButton, &LoginLayer::enterNearPlayer, nullptr },
        { kReceiveButton, &LoginLayer::enterReceiveReceive, nullptr },
    };
    for (PageButton& button : pageButtons) {
        button.widget = required<engine::Widget>(layout, button.name, complete);
    }
    // Past this test the required widgets are known to exist, and the rest of the class uses them
    // without null checks. A new required widget must therefore be looked up before this point.
    if (!complete) {
        ENGINE_WARN("home page: %s is missing or lacks one of its widgets", kLayout);
        return false;
    }

    // The layout joins the page before the world positions of its buttons are read, so those
    // positions take in the parents' offsets.
    m_pUILayer = engine::WidgetGroup::create();
    addChild(m_pUILayer, kWidgetLayerZ);
    m_pUILayer->addWidget(layout);

    // The decoration containers: flashes and points on the layer, the frame animations over the layout.
    const engine::Size window(960, 640);
    // Two containers are needed because they sit at different depths: this one belongs to the page
    // itself, the other to the widget group, with which it is removed in exit. They can share one
    // tag because their parents differ.
    m_pDecoration = engine::Node::create();
    m_pDecoration->setContentSize(window);
    addChild(m_pDecoration, kDecorationZ, kDecorationTag);
    m_pUIDecoration = engine::Node::create();
    m_pUIDecoration->setContentSize(window);
    m_pUILayer->addChild(m_pUIDecoration, kAnimationZ, kDecorationTag);

    wireButton(m_pHallButton, &LoginLayer::enterHall);
    wireButton(m_pShopFirstButton, &LoginLayer::enterShopFirstLayer);
    for (const PageButton& button : pageButtons) {
        wireButton(button.widget, button.handler);
    }

    // The menu sits at the origin of the group, so a position in the group's space is also valid
    // inside the menu. replaceBuildingButton relies on this.
    m_pBuildingMenu = engine::Menu::create();
    m_pBuildingMenu->setPosition(engine::Point(0, 0));
    m_pUILayer->addChild(m_pBuildingMenu, kBuildingMenuZ);
    m_pWareHouseItem
        = replaceBuildingButton(wareHouse, "ui/home_ck01.png", "ui/home_ck02.png", &LoginLayer::enterWareHouse);
    m_pFactoryItem
        = replaceBuildingButton(factorySlot, "ui/home_mfw01.png", "ui/home_mfw02.png", &LoginLayer::enterFactory);
    m_pLabItem = replaceBuildingButton(labSlot, "ui/home_yjs01.png", "ui/home_yjs02.png", &LoginLayer::enterLab);

    // The order counts here: the lab gate changes the picture of m_pLabItem, which has just been
    // made, and fillCard writes to the portrait that setUpPortrait makes.
    runLabGate();
    refreshTaskInfo(nullptr);
    refreshLetterInfo(nullptr);
    setUpPortrait(head);
    fillCard(true);

    // Every player but a guest made in this session skips the home tutorial for good.
    const bool guestOfThisSession = DataManager::GetInstance()->newGuest;
    if (!guestOfThisSession && FuncHelper::getGuideIndex(FuncHelper::kFirstGameGuide) != kGuideDone) {
        FuncHelper::setGuideIndex(FuncHelper::kFirstGameGuide, kGuideDone);
    }
    // The progress is read again because the branch above may just have set it to done. What
    // remains is a guest made in this session whose tutorial is not finished.
    if (FuncHelper::getGuideIndex(FuncHelper::kFirstGameGuide) != kGuideDone) {
        setUpGuide();
    }

    // Comes last because the animations are placed by the hall button and the lab entry and go
    // into the decoration containers.
    playHomePageAni();
    return true;
}

// Makes a layout button call a page method when the touch ends on it; the other touch events are
// ignored. The closure keeps a plain `this`, so the button must not outlive the page.
void LoginLayer::wireButton(engine::Widget* button, void (LoginLayer::*handler)())
{
    button->onTouchEvent = [this, handler](engine::Widget*, engine::WidgetTouchEvent event) {
        if (webViewUp() || event != engine::WidgetTouchEvent::Ended) {
            return;
        }
        (this->*handler)();
    };
}

// Swaps a layout button for a menu item at the same spot and returns that item. If the item cannot
// be made, the result is null and the building has no entry, so callers have to test what they
// keep.
engine::MenuItem* LoginLayer::replaceBuildingButton(
    engine::Widget* button, const char* normal, const char* selected, void (LoginLayer::*handler)())
{
    // Read before the button leaves its parent, since the world position depends on the parents.
    const engine::Point at = button->worldPosition();
    if (engine::Widget* parent = button->parentWidget()) {
        parent->removeChildWidget(button);
    }
    engine::ImageMenuItem* item = engine::ImageMenuItem::create(normal, selected);
    if (item == nullptr) {
        ENGINE_WARN("home page: the building entry %s cannot be made", normal);
        return nullptr;
    }
    // `at` is a world position, while the item needs one in the space of the group, where the menu
    // lies at the origin.
    item->setPosition(m_pUILayer->convertToNodeSpace(at));
    item->setCallback([this, handler](engine::MenuItem*) {
        if (webViewUp()) {
            return;
        }
        (this->*handler)();
    });
    m_pBuildingMenu->addChild(item);
    return item;
}

void LoginLayer::runLabGate()
{
    DataManager* store = DataManager::GetInstance();
    const GameResCardLab* lab = GameResManager::getInstance()->getCardLab();
    const std::string key = labOpenKey(store->self.userId);
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    // One of four conditions is enough: the saved flag, no lab data, a lab above level 1 or a
    // player above level 0. With lab level 1, player level 0 and no flag the lab stays locked.
    // Once the player has level 1, the next page built opens it.
    m_bLabOpen = defaults.getBool(key, false) || lab == nullptr || lab->getLevel() > 1 || store->self.level > 0;
    if (m_bLabOpen) {
        // Saving the result keeps the lab open on later visits, whatever the levels say then, and
        // enterLab decides by this saved flag.
        defaults.setBool(key, true);
        defaults.flush();
    } else if (auto* item = dynamic_cast<engine::ImageMenuItem*>(m_pLabItem)) {
        // Only the pictures change. The entry keeps its callback, so a tap on the locked lab still
        // reaches enterLab, which answers with a message. The cast also covers an entry that could
        // not be made.
        item->setNormalPictureFile(kLockedLabPicture);
        item->setSelectedPictureFile(kLockedLabPicture);
    }
}

// Splits the head button into two parts at the same place: a menu item of fixed size that takes
// the taps, and a sprite that shows the picture. The position is read first because the button is
// then taken out of the layout.
void LoginLayer::setUpPortrait(engine::Widget* headButton)
{
    const engine::Point at = headButton->worldPosition();
    if (engine::Widget* parent = headButton->parentWidget()) {
        parent->removeChildWidget(headButton);
    }
    const engine::Size side(kPortraitSide, kPortraitSide);
    m_pHeadItem = engine::MenuItem::create(side);
    // Converted to the page's own space, because this menu is added to the page at its origin and
    // not to the widget group like the building menu.
    m_pHeadItem->setPosition(convertToNodeSpace(at));
    m_pHeadItem->setCallback([this](engine::MenuItem*) {
        if (webViewUp()) {
            return;
        }
        editUserInfo();
    });
    engine::Menu* menu = engine::Menu::create({ m_pHeadItem });
    menu->setPosition(engine::Point(0, 0));
    addChild(menu, kPortraitMenuZ);

    PicCacheManager* cache = PicCacheManager::getInstance();
    // If the default picture fails, an empty sprite takes its place, because the code here and in
    // fillCard uses m_pPortrait without a null check.
    m_pPortrait = SpriteEx::create(cache->getSmallDefaultPicPath());
    if (m_pPortrait == nullptr) {
        m_pPortrait = SpriteEx::create();
    }
    m_pPortrait->setDestSize(side);
    m_pPortrait->setPosition(convertToNodeSpace(at));
    addChild(m_pPortrait, kPortraitZ);
    if (engine::Sprite* mark = engine::Sprite::create(kEditMark)) {
        mark->setAnchorPoint(engine::Point(0.7f, 0.1f));
        // The mark is a child of the scaled portrait, so its position is scaled as well. Dividing
        // by the scale cancels that: for a side of 100 and a scale of 0.5 the mark is put at 200,
        // which shows as 100, the right edge.
        mark->setPosition(engine::Point(kPortraitSide / m_pPortrait->getScaleX(), 0));
        m_pPortrait->addChild(mark);
    }
}

// Copies the own player from the store into the card. init passes true to fill in the charm as
// well; refreshPlayerInfo passes false.
void LoginLayer::fillCard(bool withCharm)
{
    const PlayerInfo& self = DataManager::GetInstance()->self;
    m_pNameLabel->setText(self.nickname);
    m_pTitleLabel->setText(self.levelTitle);
    if (withCharm) {
        m_pCharmLabel->setText(std::to_string(self.charm));
    }
    m_pMoneyLabel->setText(std::to_string(self.diamonds));
    m_pCoinLabel->setText(std::to_string(self.coins));

    // The user id and the address are set before refreshData, so that the refresh works with the
    // new values.
    m_pPortrait->setUserId(self.userId);
    m_pPortrait->setDownloadUrl(PicCacheManager::getInstance()->getServerSmallPicUrl(self.portrait));
    // A portrait that is not running yet, as during init, only gets its data; the refresh is left
    // to calls made while it is on screen.
    if (m_pPortrait->isRunning()) {
        m_pPortrait->refreshData();
    }
    const bool vip = self.vipLevel > 0;
    m_pPortrait->refreshVip(engine::Point(0, 1), engine::Point(0, kPortraitSide + 5), 0.5f, vip, self.userId);
    // The home page shows the mark only for a VIP, the own player included.
    if (engine::Sprite* badge = m_pPortrait->getVipSprite()) {
        badge->setVisible(vip);
    }
}

// ---------------------------------------------------------------- life cycle

void LoginLayer::enter()
{
    BaseLayer::enter();
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    // Two different notifications lead to the same refresh, as both can change what the card
    // shows.
    centre.addObserver(this, callfuncO_selector(LoginLayer::refreshPlayerInfo), notify::EVENT_USER_UPDATE_NOTIFY_LOGIN);
    centre.addObserver(this, callfuncO_selector(LoginLayer::refreshPlayerInfo), notify::EVENT_ACK_UPDATE_PRIVATE_INFO);
    centre.addObserver(this, callfuncO_selector(LoginLayer::refreshTaskInfo), notify::EVENT_USER_UPDATE_TASK_INFO);
    centre.addObserver(this, callfuncO_selector(LoginLayer::refreshLetterInfo), notify::EVENT_ACK_USER_HAS_NOREADLETTER);
    // init has filled the badges already, but the store may have changed before these observers
    // were in place, so they are read once more.
    refreshTaskInfo(nullptr);
    refreshLetterInfo(nullptr);

    PicCacheManager* cache = PicCacheManager::getInstance();
    cache->checkCacheSpace(cache->getCacheDir(), 0);

    // The observer is added before the request is sent, so the answer cannot come in unheard.
    centre.addObserver(
        this, callfuncO_selector(LoginLayer::onGetSurggestRewardStatus), notify::EVENT_ACK_USER_REWARD_STATE);
    getSurggestRewardStatus();

    SynDatamanager::getInstance()->initLostOrder();

    DataManager* store = DataManager::GetInstance();
    // Opens the web view at most once while the store's flag stays set. During the tutorial the
    // flag is left alone, so a later visit to the page can still show it.
    if (!store->announcementShown && FuncHelper::getGuideIndex(FuncHelper::kFirstGameGuide) == kGuideDone) {
        PlatformManager::GetInstance()->showWebView(this);
        store->announcementShown = true;
    }
}

void LoginLayer::afterTransition()
{
    BaseLayer::afterTransition();
    // The ticker goes into the widget group, so exit removes it together with the group and no
    // pointer to it has to be kept.
    if (LitterMarqueeLayer* marquee = LitterMarqueeLayer::create()) {
        marquee->setPosition(kMarqueeAt);
        m_pUILayer->addChild(marquee, kMarqueeZ);
    }
}

void LoginLayer::exit()
{
    // Leaving moves the tutorial on: going to the hall at step 1003 ends the home part.
    if (m_pGuideUILayer != nullptr && FuncHelper::getGuideIndex(FuncHelper::kFirstGameGuide) != kGuideDone) {
        // This has to run while the widget group still stands: leaving at step 1002 plays step
        // 1003, which reads the position of the hall button. Leaving at 1003 plays 1004, which
        // removes the guide layer.
        loginPlayGuide(++m_nGuideStep);
    }
    if (m_pUIDecoration != nullptr) {
        // Emptied first, because this container is itself a child of the group removed next.
        m_pUIDecoration->removeAllChildren();
    }
    if (m_pUILayer != nullptr) {
        m_pUILayer->unscheduleUpdate();
        m_pUILayer->removeFromParent();
        // Both pointers are cleared together, since the decoration goes with the group, and a
        // second exit then skips these blocks. afterTransition uses m_pUILayer without a test, so
        // a page serves for one showing.
        m_pUILayer = nullptr;
        m_pUIDecoration = nullptr;
    }
    // Covers all the observers of enter in one call, so one added there needs no matching line
    // here.
    engine::NotificationCenter::shared().removeAllObservers(this);
    BaseLayer::exit();
}

// ---------------------------------------------------------------- buttons

void LoginLayer::enterHall()
{
    // No busy indicator: the hall opens when the room list arrives, and the page stays until then.
    UserEnterSuitHallRequest request;
    RequestSink::send(request);
    // Plays the hall's own sound in place of the common click of the other buttons.
    MusicManager::GetInstance()->playEffect(kHallSound);
}

void LoginLayer::enterHero()
{
    click();
    ViewManager::GetInstance()->showViewbyName(kViewRankings);
}

void LoginLayer::enterShop()
{
    click();
    ViewManager::GetInstance()->showViewbyName(kViewShop);
}

void LoginLayer::enterShopDiamond()
{
    click();
    // Must be set before the switch, which may build the shop at once. enterShop opens the same
    // view and leaves the flag untouched.
    ShopLayer::m_bToBuyDiamond = true;
    ViewManager::GetInstance()->showViewbyName(kViewShop);
}

void LoginLayer::enterWareHouse()
{
    click();
    ViewManager::GetInstance()->showViewbyName(kViewWarehouse);
}

void LoginLayer::enterFactory()
{
    click();
    ViewManager::GetInstance()->showViewbyName(kViewCardFactory);
}

void LoginLayer::enterLab()
{
    click();
    DataManager* store = DataManager::GetInstance();
    // Asks the saved flag, which runLabGate writes while the page is built. A level gained while
    // the page is up therefore opens the lab only with the next page.
    if (engine::UserDefaults::shared().getBool(labOpenKey(store->self.userId), false)) {
        ViewManager::GetInstance()->showViewbyName(kViewResearchLab);
        return;
    }
    const GameResCardLab* lab = GameResManager::getInstance()->getCardLab();
    // Missing lab data gives an empty name in place of a null access. The name and the level 1
    // fill the placeholders of the stored text.
    const std::string name = lab != nullptr ? lab->getName() : std::string();
    const std::string text = FuncHelper::formatText(store->UiTexts.get("buildlabopenneedlevel"), { name, 1 });
    if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
        scene->showMessage(text.c_str());
    }
}

// Hangs a dialog on the page's parent, beside the page, so kDialogZ orders it among the page's
// siblings. With a null dialog, or without a parent, only the click is heard.
void LoginLayer::addDialog(engine::Node* dialog, int tag)
{
    engine::Node* parent = getParent();
    if (dialog != nullptr && parent != nullptr) {
        parent->addChild(dialog, kDialogZ, tag);
    }
    click();
}

void LoginLayer::enterMission() { addDialog(makeMissionDialog(), kMissionTag); }

void LoginLayer::enterFriends()
{
    click();
    ViewManager::GetInstance()->showViewbyName(kViewSocial);
    DataManager* store = DataManager::GetInstance();
    // The chat file is read only when the letters report a first load, so other visits do without
    // the file access.
    if (store->letters.isFirstLoad()) {
        store->readChatFile();
    }
}

void LoginLayer::enterConfig() { addDialog(makeConfigDialog(), kConfigTag); }

void LoginLayer::editUserInfo()
{
    click();
    if (engine::Node* profile = makeOwnProfile(DataManager::GetInstance()->self)) {
        // Added to the page itself, unlike the dialogs of addDialog, so it disappears with the
        // page.
        addChild(profile, kDialogZ);
    }
}

void LoginLayer::enterNearPlayer()
{
    click();
    ViewManager::GetInstance()->showViewbyName(kViewNearby);
}

void LoginLayer::enterShopFirstLayer()
{
    click();
    // Until the tutorial is done a tap only clicks, which keeps the web view from covering the
    // guide.
    if (FuncHelper::getGuideIndex(FuncHelper::kFirstGameGuide) == kGuideDone) {
        PlatformManager::GetInstance()->showWebView(this);
    }
}

void LoginLayer::enterReceiveReceive()
{
    click();
    if (engine::Node* rewards = makeRewardsDialog()) {
        addChild(rewards, kDialogZ);
    }
}

void LoginLayer::quickGame()
{
    click();
    // The busy indicator goes up before the request is sent, so it is already in place when the
    // answer comes.
    ViewManager::GetInstance()->loadStart(true, kQuickGameBusySeconds);
    UserEnterRoomRequest request;
    request.mode = kQuickGameMode;
    RequestSink::send(request);
}

void LoginLayer::enterClub() {}

void LoginLayer::enterActive()
{
    click();
    ViewManager::GetInstance()->showViewbyName(kViewActivity);
}

void LoginLayer::initFirstShop() {}

// ---------------------------------------------------------------- card and badges

void LoginLayer::refreshPlayerInfo(engine::Ref*)
{
    // The charm keeps the value the page was built with.
    fillCard(false);
}

// The argument is unused: the count comes from the store, which is why init and enter can call
// this with null.
void LoginLayer::refreshTaskInfo(engine::Ref*)
{
    const size_t finished = DataManager::GetInstance()->finishedTasks.size();
    m_pFinishedBadge->setVisible(finished > 0);
    m_pFinishedLabel->setText(std::to_string(finished));
}

void LoginLayer::refreshLetterInfo(engine::Ref*)
{
    constexpr size_t kShownUpTo = 99;
    const size_t threads = DataManager::GetInstance()->letters.unreadList.size();
    m_pLetterBadge->setVisible(threads > 0);
    // A count of 99 is shown as it is, while 100 becomes ">99", so the text stays short enough for
    // a badge. At 0 the text is still set, but the badge is hidden.
    m_pLetterLabel->setText(threads > kShownUpTo ? std::string(">99") : std::to_string(threads));
}

// ---------------------------------------------------------------- rating state

void LoginLayer::getSurggestRewardStatus()
{
    UserRewardStateRequest request;
    RequestSink::send(request);
}

void LoginLayer::onGetSurggestRewardStatus(engine::Ref*)
{
    DataManager* store = DataManager::GetInstance();
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    // The value is taken from the store and not from the notification, so the store has to be
    // updated before observers are called. For user 42 the key is "surggest42"; the spelling is
    // part of the saved key, and changing it would lose the values already stored.
    defaults.setInt("surggest" + std::to_string(store->self.userId), store->rewardState.ratingState);
    defaults.flush();
}

// ---------------------------------------------------------------- home tutorial

void LoginLayer::setUpGuide()
{
    engine::Widget* layout = engine::LayoutReader::load(kGuideLayout);
    bool complete = layout != nullptr;
    m_pGuidePanel = dynamic_cast<engine::Panel*>(layout);
    m_pGuideImage = required<engine::ImageView>(layout, kGuideImage, complete);
    m_pGuideText = required<engine::TextArea>(layout, kGuideText, complete);
    m_pNextButton = required<engine::Widget>(layout, kNextButton, complete);
    if (!complete || m_pGuidePanel == nullptr) {
        // The page works without its tutorial; the progress stays as it is for the next visit.
        ENGINE_WARN("home page: %s is missing or lacks one of its widgets; no tutorial", kGuideLayout);
        // At this point m_pGuideUILayer has not been made. It stays null, and that is what makes
        // loginPlayGuide return at once and exit leave the step alone.
        m_pGuidePanel = nullptr;
        m_pGuideImage = nullptr;
        m_pGuideText = nullptr;
        m_pNextButton = nullptr;
        return;
    }
    m_pGuideUILayer = engine::WidgetGroup::create();
    m_pGuideUILayer->addWidget(layout);
    addChild(m_pGuideUILayer, kGuidePanelZ);

    m_pNextButton->setPosition(m_pNextButton->getPosition() - engine::Point(0, kNextButtonDrop));
    // No web view test is needed here, because this page opens the web view only once the tutorial
    // is done.
    m_pNextButton->onTouchEvent = [this](engine::Widget*, engine::WidgetTouchEvent event) {
        if (event == engine::WidgetTouchEvent::Ended) {
            showNextGuide();
        }
    };
    m_pGuideLayer = PlayerGuideLayer::create();
    // The guide layer is optional: without it the texts and arrows still play, but touches are not
    // narrowed to the target. The steps test the pointer for this reason.
    if (m_pGuideLayer != nullptr) {
        addChild(m_pGuideLayer, kGuideLayerZ);
    }
    loginPlayGuide(m_nGuideStep);
}

// Puts a blinking arrow on the page at a world position. The tag lets a later step remove it: step
// 1003 takes away the arrow of step 1000, while its own arrow gets -1 and is not looked up again.
void LoginLayer::addBlinkingArrow(const char* picture, const engine::Point& at, int tag)
{
    engine::Sprite* arrow = engine::Sprite::create(picture);
    if (arrow == nullptr) {
        return;
    }
    arrow->setPosition(convertToNodeSpace(at));
    addChild(arrow, kArrowZ, tag);
    arrow->runAction(blinking(kBlinkSeconds));
}

// Plays one step: first the text, then the extra work of steps 1000, 1003 and 1004. Steps 1001 and
// 1002 change only the text. The method does not move m_nGuideStep; callers raise it first.
void LoginLayer::loginPlayGuide(int step)
{
    if (m_pGuideUILayer == nullptr) {
        return;
    }
    // A step without its text keeps the text shown before.
    if (const std::string* text = DataManager::GetInstance()->GuideTexts.find("guide" + std::to_string(step))) {
        m_pGuideText->setText(*text);
    }
    switch (step) {
    case 1000:
        m_pGuidePanel->setPosition(kGuidePanelAt);
        m_pGuideImage->loadTexture(kGuidePicture);
        m_pGuideImage->setFlipX(true);
        // The shift is relative to the current position, so playing step 1000 twice on one page
        // would move the text by 20 in place of 10.
        m_pGuideText->setPosition(m_pGuideText->getPosition() + engine::Point(-kGuideTextShift, -kGuideTextShift));
        if (m_pGuideLayer != nullptr) {
            // The old rectangles are cleared first, so that the next button is the only place left
            // open to touches.
            m_pGuideLayer->clearTouchRect();
            m_pGuideLayer->addTouchRect(PlayerGuideLayer::widgetRect(m_pNextButton));
        }
        addBlinkingArrow(kFirstArrow, m_pGuideImage->worldPosition() - engine::Point(0, kFirstArrowDrop),
            kFirstArrowTag);
        break;
    case 1003:
        if (m_pGuideLayer != nullptr) {
            // From now on only the hall button is open. Its tap asks for the hall, and when the
            // page is left, exit plays step 1004.
            m_pGuideLayer->clearTouchRect();
            m_pGuideLayer->addTouchRect(PlayerGuideLayer::widgetRect(m_pHallButton));
        }
        addBlinkingArrow(kHallArrow, m_pHallButton->worldPosition(), -1);
        removeChildByTag(kFirstArrowTag);
        m_pGuidePanel->setVisible(false);
        // Another tap would raise the step to 1004 and take the guide layer away while the player
        // is still on the page.
        m_pNextButton->setEnabled(false);
        break;
    case 1004:
        if (m_pGuideLayer != nullptr) {
            m_pGuideLayer->removeFromParent();
            // Cleared along with the removal, since the other steps test this pointer before they
            // use the layer.
            m_pGuideLayer = nullptr;
        }
        break;
    default:
        break;
    }
}

void LoginLayer::showNextGuide()
{
    click();
    // The step is raised before it is played: from 1000, three taps play 1001, 1002 and 1003.
    loginPlayGuide(++m_nGuideStep);
}

// ---------------------------------------------------------------- decoration

void LoginLayer::playHomePageAni()
{
    AnimationManager* animations = AnimationManager::GetInstance();
    // The hall button and the decoration container have different parents, so the position goes
    // through world coordinates. An animation that cannot be made is left out.
    if (engine::Node* hall = animations->createAnimation(kAnimationFolder, "pagebtn", 32, kAnimationFrameSeconds,
            m_pUIDecoration->convertToNodeSpace(m_pHallButton->worldPosition()), kForever)) {
        m_pUIDecoration->addChild(hall, kAnimationZ);
    }
    // The lab entry is null when its pictures could not be loaded, and then there is no place for
    // the light.
    if (m_pLabItem != nullptr) {
        // The item's position counts in the space of its menu, so the menu converts it to world
        // coordinates before the container takes it over.
        const engine::Point lab = m_pLabItem->getParent()->convertToWorldSpace(m_pLabItem->getPosition());
        if (engine::Node* light = animations->createAnimation(kAnimationFolder, "page_right", 44,
                kAnimationFrameSeconds, m_pUIDecoration->convertToNodeSpace(lab), kForever)) {
            m_pUIDecoration->addChild(light, kAnimationZ);
        }
    }

    // Each light is added once and then blinks by itself in a cycle of 2 s. The different delays
    // keep the lights out of step; only left 3 and right 4, both at 1.0 s, blink together.
    scheduleOnce(schedule_selector(LoginLayer::playLightLeft1Ani), 0.2f);
    scheduleOnce(schedule_selector(LoginLayer::playLightLeft2Ani), 0.7f);
    scheduleOnce(schedule_selector(LoginLayer::playLightLeft3Ani), 1.0f);
    scheduleOnce(schedule_selector(LoginLayer::playLightLeft4Ani), 0.5f);
    scheduleOnce(schedule_selector(LoginLayer::playLightRight1Ani), 0.3f);
    scheduleOnce(schedule_selector(LoginLayer::playLightRight2Ani), 0.9f);
    scheduleOnce(schedule_selector(LoginLayer::playLightRight3Ani), 0.4f);
    scheduleOnce(schedule_selector(LoginLayer::playLightRight4Ani), 1.0f);

    // These timers repeat, and each call adds one point. A point removes itself after 2 s, so the
    // timer of 1 s has about two points on screen at a time and their number does not grow.
    schedule(schedule_selector(LoginLayer::playFlashPointAni), 1.0f);
    schedule(schedule_selector(LoginLayer::playFlashPointAni2), 1.5f);
    schedule(schedule_selector(LoginLayer::playFlashPointAni3), 2.0f);
    schedule(schedule_selector(LoginLayer::playFlashPointAni5), 2.5f);
    schedule(schedule_selector(LoginLayer::playFlashPointAni6), 4.0f);
}

void LoginLayer::removeAllAni() {}

// Adds one endlessly blinking light to the page's decoration container; if the picture cannot be
// loaded, the light is left out.
void LoginLayer::addLightFlash(bool left, const engine::Point& at)
{
    engine::Sprite* light = engine::Sprite::create(left ? kLightLeft : kLightRight);
    if (light == nullptr) {
        return;
    }
    // A left light hangs from its top left corner and a right one from its top right corner, so
    // `at` names that corner and the picture reaches inwards from it.
    light->setAnchorPoint(left ? engine::Point(0, 1) : engine::Point(1, 1));
    light->setPosition(at);
    m_pDecoration->addChild(light);
    light->runAction(blinking(kLightFadeSeconds));
}

// The scheduler takes a method with only a float, so each light needs its own method to carry its
// side and place. The float is not used.
void LoginLayer::playLightLeft1Ani(float) { addLightFlash(true, engine::Point(181, 593)); }
void LoginLayer::playLightLeft2Ani(float) { addLightFlash(true, engine::Point(146, 580)); }
void LoginLayer::playLightLeft3Ani(float) { addLightFlash(true, engine::Point(84, 583)); }
void LoginLayer::playLightLeft4Ani(float) { addLightFlash(true, engine::Point(249, 563)); }
void LoginLayer::playLightRight1Ani(float) { addLightFlash(false, engine::Point(716, 549)); }
void LoginLayer::playLightRight2Ani(float) { addLightFlash(false, engine::Point(767, 555)); }
void LoginLayer::playLightRight3Ani(float) { addLightFlash(false, engine::Point(822, 563)); }
void LoginLayer::playLightRight4Ani(float) { addLightFlash(false, engine::Point(882, 569)); }

// Adds one point at a random place; it rises while it fades and then removes itself. x runs from
// shift to shift + xRange and y from 0 to yRange, both ends included.
void LoginLayer::addFlashPoint(int xRange, int yRange, float shift)
{
    // Decoration only: the seeded draws, never re-seeded here (the session keys use the strong ones).
    engine::RandomSource& random = engine::RandomSource::shared();
    // The + 1 makes the upper end reachable: a range of 199 gives remainders from 0 to 199. A
    // range of -1 would divide by zero, so callers pass 0 or more.
    const int x = static_cast<int>(random.seededU32() % static_cast<uint32_t>(xRange + 1));
    const int y = static_cast<int>(random.seededU32() % static_cast<uint32_t>(yRange + 1));
    engine::Sprite* point = engine::Sprite::create(kFlashPoint);
    if (point == nullptr) {
        return;
    }
    point->setPosition(engine::Point(static_cast<float>(x) + shift, static_cast<float>(y)));
    // The drawn height also decides the size, which saves a third draw: with y from 0 to 99, half
    // of the values are even and give the larger point.
    if (y % 2 == 0) {
        point->setScale(kEvenPointScale);
    }
    m_pDecoration->addChild(point);
    // Rising and fading run side by side for 2 s and the removal follows. Without that last action
    // the repeating timers would pile up invisible sprites.
    point->runAction(engine::Sequence::create({ engine::Spawn::create({ engine::MoveBy::create(kPointRiseSeconds,
                                                                            engine::Point(0, kPointRise)),
                                                    engine::FadeOut::create(kPointRiseSeconds) }),
        engine::RemoveSelf::create() }));
}

// With a shift of 150 the points start at x 150 to 349 and y 0 to 99, and each ends 200 higher.
void LoginLayer::playFlashPointAni(float) { addFlashPoint(199, 99, 150); }
void LoginLayer::playFlashPointAni2(float) { addFlashPoint(199, 99, 300); }
void LoginLayer::playFlashPointAni3(float) { addFlashPoint(377, 99, 320); }
void LoginLayer::playFlashPointAni5(float) { addFlashPoint(489, 99, 200); }
// The only one of these with a y range of 199, so its points start anywhere up to y 199, at x 100
// to 499.
void LoginLayer::playFlashPointAni6(float) { addFlashPoint(399, 199, 100); }
void LoginLayer::playFlashPointAni7(float) { addFlashPoint(519, 99, 300); }
void LoginLayer::playFlashPointAni8(float) { addFlashPoint(345, 99, 350); }
