// The home page (view 1002) driven as a player would: taps on its widgets and building entries, the
// manual clock, answers encoded and delivered through the real dispatcher, requests read back from the
// request sink.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../desktop/DesktopPlatformBridge.h"
#include "common/PictureProbes.h"
#include "common/ScreenFixture.h"
#include "common/WireEncoder.h"
#include "data/BuildInfo.h"
#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/RecordRef.h"
#include "framework/SpriteEx.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageMenuItem.h"
#include "engine/Log.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/NotificationCenter.h"
#include "engine/RandomSource.h"
#include "engine/RecordingSoundSystem.h"
#include "engine/TextArea.h"
#include "engine/WidgetGroup.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "framework/PlatformManager.h"
#include "framework/ViewManager.h"
#include "framework/ViewType.h"
#include "lobby/LoginLayer.h"
#include "lobby/LoginScene.h"
#include "lobby/ShopLayer.h"
#include "net/BuildingMessages.h"
#include "widgets/BaseScene.h"
#include "widgets/PlayerGuideLayer.h"

namespace {

// Per-player keys below are built from this id, for example "1001lostorder" and "surggest1001", so
// a test that spells out a key has to use this constant as well.
constexpr int kUserId = 1001;
// Stored tutorial progress of the home page. "123" counts as finished: even a new guest with that
// value gets no tutorial. "0", "500" and a missing key count as unfinished.
const char* const kGuideKey = "guideIndex_5";

// Fixture for the home page. It fills the shared store with one known player, and its helpers open
// the page, feed it server answers and read back what the page did. The store, the building data
// and the platform manager are reached through shared objects, so a case has to set the state it
// depends on before it opens the page.
class HomePage : public ScreenFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the player, the texts and the stored progress below
        // are written on top of whatever it prepares.
        ScreenFixture::SetUp();
        engine::setLogEnabled(false);
        PlatformManager::setBridge(&bridge);
        // The platform manager is a singleton, so its web view state can outlast a test. Reporting
        // the view as removed gives a closed start; while it counts as shown, the page ignores
        // taps.
        PlatformManager::GetInstance()->onRemoveWebView();
        DataManager& s = store();
        s.self.userId = kUserId;
        s.self.nickname = "Captain";
        s.self.levelTitle = "Deckhand";
        s.self.charm = 12;
        // Diamonds end up in the label "lblMoney" and coins in "lblCoin", so the two amounts
        // differ to expose a mix-up.
        s.self.diamonds = 30;
        s.self.coins = 4000;
        // Level 1 is enough to open the lab gate, so a case that needs a locked lab has to set the
        // level to 0 itself.
        s.self.level = 1;
        // The page fills in the building's name and then the level, which gives "The Research lab
        // opens at player level 1" in the lab gate case.
        s.UiTexts.set("buildlabopenneedlevel", "The %s opens at player level %d");
        // One text for each tutorial step, under keys such as "guide1000". The values contain the
        // step number, so the label on screen tells which step filled it.
        for (int step = 1000; step <= 1003; ++step) {
            s.GuideTexts.set("guide" + std::to_string(step), "text " + std::to_string(step));
        }
        // Most cases look at a player whose tutorials are done and who has seen the web view.
        userDefaults().setString(kGuideKey, "123");
        s.announcementShown = true;
    }

    void TearDown() override
    {
        // The building store goes while the pool still takes what it releases.
        GameResManager::destoryInstance();
        ScreenFixture::TearDown();
        // The bridge is a member and is destroyed only after TearDown returns, so it still exists
        // during this call.
        PlatformManager::GetInstance()->onRemoveWebView();
    }

    // Shows view 1002 and lets its fade end.
    LoginLayer* showHome()
    {
        views().showViewbyName(kViewHome);
        runFrames(3);
        return home();
    }
    LoginLayer* home() const
    {
        // Gives null when the running scene is not a LoginScene, for instance after a tap has led
        // to another view. Cases therefore assert the pointer before they use it.
        auto* scene = dynamic_cast<LoginScene*>(runningScene());
        return scene != nullptr ? scene->getContentLayer() : nullptr;
    }
    // Leaves for a view and comes back to a new home page.
    LoginLayer* showHomeAgain()
    {
        // The detour makes the next home page a newly built one, which matters for anything read
        // only while the page is built. Page pointers taken before this call belong to the page
        // that was left; go on with the returned one.
        views().showViewbyName(kViewRankings);
        runFrames(3);
        return showHome();
    }

    // The research lab at a level, from a building table row and the buildings answer.
    void giveLab(int level)
    {
        auto* row = new BuildInfo();
        // Fields are joined by "^^". For level 2 the row reads "202^^2^^0^^0^^Research
        // lab^^2^^Level^^0^^100^^0^^0": the level appears in the first field after "20" and again
        // after the name, which the locked lab's toast shows.
        row->setData("20" + std::to_string(level) + "^^2^^0^^0^^Research lab^^" + std::to_string(level)
            + "^^Level^^0^^100^^0^^0");
        GameResManager::getInstance()->addBuildInfo(RecordRef<BuildInfo>(row));
        UserBuildInfoResponse answer;
        PackageUserBuild lab;
        // The same 2 stands in the second field of the row above. The row supplies the name and
        // the answer gives the player a lab at that level, so both are needed for an owned lab.
        lab.buildType = 2;
        lab.level = level;
        answer.builds.push_back(lab);
        GameResManager::getInstance()->setBuildInfoResponse(&answer);
    }

    // Hands an answer to the dispatcher, then drains the pool.
    void deliver(int id, const wire::WireEncoder& body)
    {
        // The base version has to be named here. This method hides it, so an unqualified call
        // would call itself without end.
        ScreenFixture::deliver(id, body);
        drainPool();
    }

    size_t bridgeCalls(const std::string& name) const
    {
        // Counts exact name matches since the bridge was created. The cast turns the signed result
        // of std::count into the unsigned type that the cases compare with values such as 1u.
        return static_cast<size_t>(std::count(bridge.calls().begin(), bridge.calls().end(), name));
    }

    BaseScene* scene() const { return dynamic_cast<BaseScene*>(runningScene()); }
    std::string toast() const
    {
        engine::Node* notice = scene() != nullptr ? scene()->getChildByTag(BaseScene::kNoticeTag) : nullptr;
        engine::Node* label = notice != nullptr ? findNode([](const engine::Node* n) { return !textOf(n).empty(); }, notice)
                                                : nullptr;
        return notice == nullptr ? "<none>" : label != nullptr ? textOf(label) : "";
    }

    // Created anew with the fixture for each test, so the recorded calls start from nothing and
    // the counts can be compared with absolute numbers.
    DesktopPlatformBridge bridge;
};

// ---------------------------------------------------------------- the card and the buttons

TEST_F(HomePage, TheCardShowsTheOwnPlayerAndRefreshesAllButTheCharm)
{
    ASSERT_NE(showHome(), nullptr);
    EXPECT_EQ(labelText("lblPlayerName"), "Captain");
    EXPECT_EQ(labelText("lblTitle"), "Deckhand");
    EXPECT_EQ(labelText("lblCharmValue"), "12");
    EXPECT_EQ(labelText("lblMoney"), "30");
    EXPECT_EQ(labelText("lblCoin"), "4000");
    EXPECT_EQ(findWidget("btnHead"), nullptr) << "replaced by an invisible item over the portrait";
    EXPECT_EQ(home()->getPortrait()->getParent(), home());

    // Changing the store alone is not expected to touch the labels. The new values are all in
    // place before the first notification, which then has to bring them to the card.
    store().self.nickname = "Admiral";
    store().self.levelTitle = "Bosun";
    store().self.charm = 99;
    store().self.diamonds = 31;
    store().self.coins = 5;
    for (const char* name : { "EVENT_USER_UPDATE_NOTIFY_LOGIN", "EVENT_ACK_UPDATE_PRIVATE_INFO" }) {
        // A new amount before each post makes both notifications prove themselves: 5 becomes 6 for
        // the first and 7 for the second. With an unchanged amount, the second could do nothing
        // and still pass.
        store().self.coins += 1;
        engine::NotificationCenter::shared().post(name);
        EXPECT_EQ(labelText("lblCoin"), std::to_string(store().self.coins)) << name;
    }
    EXPECT_EQ(labelText("lblPlayerName"), "Admiral");
    EXPECT_EQ(labelText("lblTitle"), "Bosun");
    EXPECT_EQ(labelText("lblMoney"), "31");
    EXPECT_EQ(labelText("lblCharmValue"), "12") << "the charm keeps the value the page was built with";
}

TEST_F(HomePage, EveryButtonAndBuildingEntryLeadsWhereItSays)
{
    struct Case {
        const char* name; // a layout button, or one of the replaced entries below
        int view;
        // Expected value of the shop's static flag after the tap. It tells the diamond button from
        // the other two shop buttons, which lead to the same view.
        bool diamondPage;
    };
    const Case cases[] = {
        { "btnHero", kViewRankings, false },
        { "btnShop", kViewShop, false },
        { "btnCoinShop", kViewShop, false },
        { "btnDiamondShop", kViewShop, true },
        { "btnNearPlayer", kViewNearby, false },
        { "btnFriends", kViewSocial, false },
        { "wareHouse", kViewWarehouse, false },
        { "factory", kViewCardFactory, false },
        { "lab", kViewResearchLab, false },
        // Their dialogs are not part of the client yet: they only click.
        { "btnMission", kViewHome, false },
        { "btnConfig", kViewHome, false },
        { "btnReceive", kViewHome, false },
        { "head", kViewHome, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries that only click leave the player on the home page, so the next case goes on with
        // that page. After a tap that led away, a new page is built.
        LoginLayer* page = views().getCurrentViewType() == kViewHome ? home() : showHomeAgain();
        ASSERT_NE(page, nullptr);
        // The flag is static and outlives the pages. Without the reset, the true left by
        // "btnDiamondShop" would still be there in the "btnNearPlayer" case, which expects false.
        ShopLayer::m_bToBuyDiamond = false;
        const int clicks = clickCount();
        const std::string name = c.name;
        // These four are menu items that the page hands out through getters, so they are tapped as
        // nodes. The remaining names are looked up as layout widgets.
        if (name == "wareHouse") {
            tapNode(page->getWareHouseEntry());
        } else if (name == "factory") {
            tapNode(page->getFactoryEntry());
        } else if (name == "lab") {
            tapNode(page->getLabEntry());
        } else if (name == "head") {
            tapNode(page->getHeadItem());
        } else {
            tapWidget(c.name);
        }
        // The difference is checked, not the total, because the clicks of earlier cases stay
        // counted.
        EXPECT_EQ(clickCount(), clicks + 1);
        EXPECT_EQ(views().getCurrentViewType(), c.view);
        EXPECT_EQ(ShopLayer::m_bToBuyDiamond, c.diamondPage);
    }
}

TEST_F(HomePage, TheHallButtonAsksToEnterAndTheRoomListOpensTheHall)
{
    ASSERT_NE(showHome(), nullptr);
    // Opening the page already sends requests, such as 136. Clearing them lets the next check
    // demand that the tap sent 150 and nothing else.
    requests.clear();
    tapWidget("btnHall");
    EXPECT_EQ(requests.ids(), (std::vector<int> { 150 }));
    EXPECT_TRUE(requests.last(150).body.empty()) << "an empty body";
    EXPECT_EQ(effectPlays(6), 1);
    EXPECT_EQ(clickCount(), 0) << "the hall has its own sound";
    EXPECT_EQ(scene()->getChildByTag(BaseScene::kBusyIndicatorTag), nullptr) << "no busy indicator";
    runFrames(10);
    EXPECT_EQ(views().getCurrentViewType(), kViewHome) << "the page stays until the room list arrives";

    // The body is positional, so values have to be written in the order in which the dispatcher's
    // decoder reads them. The hall opens on this answer, not on the tap.
    deliver(147, wire::WireEncoder().ints32({ 1, 2 }).i32(1).str("Hall one").str("Beginners").i32(100).boolean(false).i32(0).i32(0));
    EXPECT_EQ(views().getCurrentViewType(), kViewHall);
}

TEST_F(HomePage, EnteringAsksForTheRatingStateAndStoresEachAnswer)
{
    // Has to be stored before the page is shown, because entering is what looks for an unconfirmed
    // order and sends request 154. The key puts the user id first: "1001lostorder".
    userDefaults().setString(std::to_string(kUserId) + "lostorder", "channel=alipay&order-1");
    ASSERT_NE(showHome(), nullptr);
    EXPECT_EQ(requests.count(136), 1u);
    EXPECT_TRUE(requests.last(136).body.empty());
    EXPECT_EQ(requests.count(154), 1u) << "the unconfirmed order is sent again";

    const std::string key = "surggest" + std::to_string(kUserId);
    // The lower rating comes second on purpose: 1 has to replace the stored 2, so an answer
    // overwrites the earlier one instead of being kept only when it is higher or first.
    for (int rating : { 2, 1 }) {
        deliver(136, wire::WireEncoder().byte(static_cast<uint8_t>(rating)).byte(0).byte(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0));
        // The default of -1 is neither of the delivered ratings, so a key that was never written
        // fails the check.
        EXPECT_EQ(userDefaults().getInt(key, -1), rating);
    }
}

TEST_F(HomePage, TheSceneKeepsItsExtrasOffAndLoadsTheHallAheadAfterItsFade)
{
    LoginLayer* page = showHome();
    ASSERT_NE(page, nullptr);
    runSeconds(1); // the fade has ended
    EXPECT_FALSE(scene()->isShowChat());
    EXPECT_FALSE(scene()->isPlayEnterSound());
    EXPECT_FALSE(scene()->isCheckGradeAndMission());
    // Exactly one such post is expected, so both a missing and a repeated data load would fail
    // here.
    EXPECT_EQ(std::count_if(posts().begin(), posts().end(),
                  [](const Post& p) { return p.name == "EVENT_LOADDATA_FROM_SERVER"; }),
        1);

    // The stage hall's backgrounds wait in the texture cache.
    const std::string cached = dumpTextureCache();
    for (const char* picture : { "ui/hall_ditu01.jpg", "ui/hall_ditu02.jpg", "ui/hall_di.png" }) {
        EXPECT_NE(cached.find(picture), std::string::npos) << picture << " in\n" << cached;
    }

    // The horn ticker over the page's widgets.
    engine::Node* ticker = findNode([](const engine::Node* n) { return std::string(n->kindName()) == "LitterMarqueeLayer"; });
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->getParent(), page->getUILayer());
    EXPECT_EQ(ticker->getPosition(), engine::Point(327, 521));
    EXPECT_EQ(ticker->getZOrder(), LoginLayer::kMarqueeZ);
}

TEST_F(HomePage, TheLightsFlashOnceEachAndTheRisingPointsGoAfterTheirRise)
{
    LoginLayer* page = showHome();
    ASSERT_NE(page, nullptr);
    engine::Node* decoration = page->getChildByTag(LoginLayer::kDecorationTag);
    ASSERT_NE(decoration, nullptr);
    // Counts the decoration's direct children that show the given picture at the moment of the
    // call, so it can be used again after time has moved on. It holds the decoration's pointer and
    // is valid only while this page exists.
    auto count = [decoration](const std::string& picture) {
        const std::vector<engine::Node*> children = decoration->getChildren();
        return std::count_if(children.begin(), children.end(),
            [&picture](const engine::Node* n) { return pictureOf(n) == picture; });
    };
    const std::string left = "Animation/homepage/lightflashleft.png";
    const std::string right = "Animation/homepage/lightflashright.png";
    const std::string point = "ui/flash_point.png";
    EXPECT_EQ(count(left) + count(right), 0);

    // The first point: the draws give x 5 and y 7 in its ranges, odd y keeps the plain scale.
    engine::RandomSource::shared().setScript({ 205, 107 });
    // Long enough for the first point, which starts at about 1 s, and too short for the routines
    // with longer periods. That is why exactly one point is expected below.
    runSeconds(1.1);
    // The script covers only the first point. The draws of the minute that follows must not depend
    // on it.
    engine::RandomSource::shared().clearScript();
    EXPECT_EQ(count(left), 4);
    EXPECT_EQ(count(right), 4);
    const engine::Node* first = nullptr;
    for (const engine::Node* n : decoration->getChildren()) {
        if (pictureOf(n) == left || pictureOf(n) == right) {
            // Left and right flashes are anchored at opposite horizontal ends, x 0 and x 1, and
            // both at y 1, so the two sides mirror each other.
            EXPECT_EQ(n->getAnchorPoint(), pictureOf(n) == left ? engine::Point(0, 1) : engine::Point(1, 1));
        } else if (pictureOf(n) == point) {
            first = n;
        }
    }
    // This has to be an ASSERT and has to come before the first use of the pointer: with one
    // matching child, the loop above has set it, otherwise it could still be null.
    ASSERT_EQ(count(point), 1);
    EXPECT_NEAR(first->getPositionX(), 5 + 150, 0.01) << "x in 0..199, shifted 150 right";
    EXPECT_GT(first->getPositionY(), 7) << "rising";
    // The bound is a quarter of the rise: 7 + 50 = 57. At 100 per second, a point that started at
    // about 1 s has climbed roughly 10 by now, so there is room for frame timing.
    EXPECT_LT(first->getPositionY(), 7 + 200 * 0.25f) << "200 over 2 s";
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);

    // A minute on: the flashes came once each, and each point went after its 2 s rise.
    runSeconds(60);
    // Still the 4 left and 4 right ones from the first second. A flash routine that repeated would
    // have added more by now.
    EXPECT_EQ(count(left) + count(right), 8);
    EXPECT_GT(count(point), 0);
    EXPECT_LE(count(point), 8) << "five routines at 1 to 4 s, each point living 2 s";
}

// ---------------------------------------------------------------- badges

TEST_F(HomePage, BadgesCountFinishedMissionsInFullAndLetterThreadsUpTo99)
{
    struct Case {
        size_t missions;
        size_t threads;
        bool missionBadge;
        const char* missionText;
        bool letterBadge;
        const char* letterText;
    };
    // The values sit on both sides of the letter limit: 99 is shown as it is and 100 becomes
    // ">99", while 150 missions are written out. With nothing to count, the badge is hidden but
    // its label still reads "0".
    const Case cases[] = {
        { 0, 0, false, "0", false, "0" },
        { 1, 99, true, "1", true, "99" },
        { 150, 100, true, "150", true, ">99" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.missions) + " missions, " + std::to_string(c.threads) + " threads");
        // Assign replaces the whole list, so the counts do not add up from case to case.
        store().finishedTasks.assign(c.missions, PackageTask());
        store().letters.unreadList.assign(c.threads, PackageNoReadLetter());
        // Built with the counts, and refilled when the store announces new ones.
        ASSERT_NE(showHomeAgain(), nullptr);
        EXPECT_EQ(shown("imgFinishedNumBg"), c.missionBadge);
        EXPECT_EQ(labelText("lbFinishedNum"), c.missionText);
        EXPECT_EQ(shown("imgNoReadLetterBg"), c.letterBadge);
        EXPECT_EQ(labelText("lbNoReadLetterNum"), c.letterText);

        // One more mission than the page was built with, so 150 turns into 151. The label can only
        // show this if the notification refills it on the page that is already open.
        store().finishedTasks.assign(c.missions + 1, PackageTask());
        engine::NotificationCenter::shared().post("EVENT_USER_UPDATE_TASK_INFO");
        EXPECT_EQ(labelText("lbFinishedNum"), std::to_string(c.missions + 1));
        store().letters.unreadList.clear();
        engine::NotificationCenter::shared().post("EVENT_ACK_USER_HAS_NOREADLETTER");
        EXPECT_FALSE(shown("imgNoReadLetterBg"));
    }
}

// ---------------------------------------------------------------- the lab gate

TEST_F(HomePage, TheLabGateOpensForGoodOnAnyOfItsConditions)
{
    struct Case {
        const char* name;
        bool stored;
        int labLevel; // -1: no lab record
        int playerLevel;
        bool open;
    };
    // Each of the first four rows meets a single condition and fails the others, so each condition
    // is shown to be enough alone. In the last row none holds and the lab stays locked.
    const Case cases[] = {
        { "stored", true, 1, 0, true },
        { "no lab", false, -1, 0, true },
        { "lab above 1", false, 2, 0, true },
        { "level above 0", false, 1, 1, true },
        { "none", false, 1, 0, false },
    };
    const std::string key = LoginLayer::labOpenKey(kUserId);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lab record of the previous case. Without this, "no lab" would inherit the lab
        // given for "stored". The next getInstance call works with a new store.
        GameResManager::destoryInstance();
        if (c.labLevel >= 0) {
            giveLab(c.labLevel);
        }
        // An open gate writes this key by itself when the page is built. If it were left in place,
        // the first open case would make all later ones count as stored.
        userDefaults().remove(key);
        if (c.stored) {
            userDefaults().setBool(key, true);
        }
        store().self.level = c.playerLevel;
        LoginLayer* page = showHomeAgain();
        ASSERT_NE(page, nullptr);
        // Reads the key after the page is built: for "no lab", the two level cases and "none"
        // nothing had stored it, so a true here was written by the page.
        EXPECT_EQ(userDefaults().getBool(key, false), c.open);
        const MenuItemState lab = menuItemState(page->getLabEntry());
        // A locked lab shows the locked picture in both the normal and the selected state, an open
        // one in neither, so pressing a locked entry does not make it look open.
        EXPECT_EQ(lab.normal == LoginLayer::kLockedLabPicture, !c.open) << lab.normal;
        EXPECT_EQ(lab.selectedPicture == LoginLayer::kLockedLabPicture, !c.open) << lab.selectedPicture;

        const int clicks = clickCount();
        tapNode(page->getLabEntry());
        runFrames(2);
        EXPECT_EQ(clickCount(), clicks + 1);
        // Locked or open, the entry gives its click. Only the open one changes the view; the
        // locked one stays and explains itself in a toast.
        EXPECT_EQ(views().getCurrentViewType(), c.open ? kViewResearchLab : kViewHome);
        if (!c.open) {
            EXPECT_EQ(toast(), "The Research lab opens at player level 1");
        }
    }

    // The locked lab opens on the next home page once the player has reached level 1, and stays open.
    store().self.level = 1;
    ASSERT_NE(showHomeAgain(), nullptr);
    EXPECT_TRUE(userDefaults().getBool(key, false));
    // The level drops back below the condition, and the lab itself is still at level 1. Only the
    // key stored by the previous page can keep the gate open now.
    store().self.level = 0;
    EXPECT_TRUE(showHomeAgain()->isLabOpen());
}

TEST_F(HomePage, ALockedLabWithoutItsTextGivesAnEmptyToast)
{
    // A level 1 lab and a level 0 player with no stored key is the one locked combination of the
    // gate.
    giveLab(1);
    store().self.level = 0;
    store().UiTexts.remove("buildlabopenneedlevel");
    LoginLayer* page = showHome();
    ASSERT_NE(page, nullptr);
    tapNode(page->getLabEntry());
    EXPECT_EQ(toast(), "");
    EXPECT_EQ(views().getCurrentViewType(), kViewHome);
}

// ---------------------------------------------------------------- the home tutorial

TEST_F(HomePage, OnlyAGuestOfThisSessionGetsTheTutorialAndNobodyElseEver)
{
    struct Case {
        bool newGuest;
        const char* before; // stored progress; null: none
        bool tutorial;
        const char* after;
    };
    // A guest of this session keeps the stored value as it was, and gets the tutorial unless it is
    // "123". For another player the page writes "123" over whatever was there, so the tutorial
    // does not come up for them later either.
    const Case cases[] = {
        { true, nullptr, true, nullptr },
        { true, "0", true, "0" },
        { true, "500", true, "500" },
        { true, "123", false, "123" },
        { false, nullptr, false, "123" },
        { false, "0", false, "123" },
        { false, "500", false, "123" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.newGuest ? "guest of this session, " : "other player, ")
            + (c.before != nullptr ? c.before : "no progress"));
        store().newGuest = c.newGuest;
        store().announcementShown = false; // a new session: the web view not yet shown
        // A case without a tutorial ends with the web view open. It has to be closed here, or the
        // next tutorial case would find it still shown.
        PlatformManager::GetInstance()->onRemoveWebView();
        userDefaults().remove(kGuideKey);
        if (c.before != nullptr) {
            userDefaults().setString(kGuideKey, c.before);
        }
        LoginLayer* page = showHomeAgain();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getGuideLayer() != nullptr, c.tutorial);
        EXPECT_EQ(shown("taGuideText"), c.tutorial);
        // Checked apart from the value, so that a key that was never written is told from one that
        // holds some text.
        EXPECT_EQ(userDefaults().contains(kGuideKey), c.after != nullptr);
        if (c.after != nullptr) {
            EXPECT_EQ(userDefaults().getString(kGuideKey), c.after);
        }
        if (c.tutorial) {
            EXPECT_EQ(page->getGuideStep(), 1000) << "every home page starts the tutorial again";
        }
        // The web view waits for a player whose tutorials are done.
        EXPECT_EQ(PlatformManager::GetInstance()->isWebViewShown(), !c.tutorial);
        // The flag is set only when the web view really opened. During a tutorial it stays false,
        // so the web view is postponed and not used up.
        EXPECT_EQ(store().announcementShown, !c.tutorial);
    }
}

TEST_F(HomePage, TheTutorialPassesOnlyNextThenOnlyTheHallButton)
{
    store().newGuest = true;
    // A known value that is not the finished one, so the last check of this test can prove that no
    // step changed it.
    userDefaults().setString(kGuideKey, "0");
    LoginLayer* page = showHome();
    ASSERT_NE(page, nullptr);
    PlayerGuideLayer* spotlight = page->getGuideLayer();
    ASSERT_NE(spotlight, nullptr);
    EXPECT_EQ(spotlight->getParent(), page);
    EXPECT_EQ(spotlight->getZOrder(), LoginLayer::kGuideLayerZ);
    EXPECT_EQ(labelText("taGuideText"), "text 1000");
    EXPECT_NE(page->getChildByTag(LoginLayer::kFirstArrowTag), nullptr);
    EXPECT_TRUE(findWidget("imgGuideBg")->isFlipX());

    // Steps 1000 to 1002: every other control is behind the filter.
    for (int step = 1000; step <= 1002; ++step) {
        SCOPED_TRACE(step);
        requests.clear();
        // A blocked tap is claimed by the guide layer and never reaches the control below it,
        // which is why no request goes out and the view stays the same.
        EXPECT_TRUE(tapWidget("btnHall").claimedBy(spotlight));
        EXPECT_TRUE(tapWidget("btnShop").claimedBy(spotlight));
        EXPECT_TRUE(tapNode(page->getWareHouseEntry()).claimedBy(spotlight));
        EXPECT_EQ(requests.count(150), 0u);
        EXPECT_EQ(views().getCurrentViewType(), kViewHome);
        const int clicks = clickCount();
        tapWidget("btnNext");
        EXPECT_EQ(clickCount(), clicks + 1);
        EXPECT_EQ(page->getGuideStep(), step + 1);
        // After the last round the label already holds "text 1003", although its panel is hidden
        // by then, as the checks after the loop show.
        EXPECT_EQ(labelText("taGuideText"), "text " + std::to_string(step + 1));
    }

    // Step 1003: the panel goes, the next button is off, and only the hall button passes.
    EXPECT_FALSE(shown("taGuideText"));
    EXPECT_FALSE(findWidget("btnNext")->isEnabled());
    EXPECT_EQ(page->getChildByTag(LoginLayer::kFirstArrowTag), nullptr);
    EXPECT_TRUE(tapWidget("btnShop").claimedBy(spotlight));
    EXPECT_EQ(views().getCurrentViewType(), kViewHome);
    requests.clear();
    tapWidget("btnHall");
    EXPECT_EQ(requests.ids(), (std::vector<int> { 150 }));

    // Leaving for the hall ends the home part; the steps never wrote the progress.
    page->retain();
    deliver(147, wire::WireEncoder().ints32({}).i32(1).str("Hall one").str("Beginners").i32(100).boolean(false).i32(0).i32(0));
    runFrames(3);
    EXPECT_EQ(views().getCurrentViewType(), kViewHall);
    // The page has left the screen, and only the retain above keeps it alive for these reads. The
    // step goes from 1003 to 1004 when the page is left, not when the hall button is tapped.
    EXPECT_EQ(page->getGuideStep(), 1004);
    EXPECT_EQ(page->getGuideLayer(), nullptr);
    // Balances the retain above. The checks in between are EXPECTs, which do not end the test when
    // they fail, so the release is still reached.
    page->release();
    EXPECT_EQ(userDefaults().getString(kGuideKey), "0");
}

TEST_F(HomePage, AMissingTutorialTextKeepsThePreviousOne)
{
    store().newGuest = true;
    userDefaults().remove(kGuideKey);
    // Only the middle text is missing. The step counter moves on to 1001 regardless, the label
    // stays at "text 1000", and the following step shows its own text again.
    store().GuideTexts.remove("guide1001");
    ASSERT_NE(showHome(), nullptr);
    tapWidget("btnNext");
    EXPECT_EQ(home()->getGuideStep(), 1001);
    EXPECT_EQ(labelText("taGuideText"), "text 1000");
    tapWidget("btnNext");
    EXPECT_EQ(labelText("taGuideText"), "text 1002");
}

// ---------------------------------------------------------------- the web view

TEST_F(HomePage, TheWebViewOpensOncePerSessionAndWhileUpNothingReacts)
{
    store().announcementShown = false;
    LoginLayer* page = showHome();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(PlatformManager::GetInstance()->isWebViewShown());
    EXPECT_EQ(bridgeCalls("showWebView"), 1u);
    EXPECT_TRUE(store().announcementShown);

    requests.clear();
    // Opening the page may already have played something, so the sounds are compared with this
    // count and not with zero.
    const size_t plays = sound().plays().size();
    // "btnShopFirst" is in the list too. If it had reacted here, the call count checked after the
    // web view is closed would be 3 instead of 2.
    for (const char* name : { "btnHall", "btnHero", "btnShop", "btnCoinShop", "btnDiamondShop", "btnMission",
             "btnFriends", "btnConfig", "btnNearPlayer", "btnShopFirst", "btnReceive" }) {
        tapWidget(name);
    }
    for (engine::MenuItem* item :
        { page->getWareHouseEntry(), page->getFactoryEntry(), page->getLabEntry(), page->getHeadItem() }) {
        tapNode(item);
    }
    // Gives anything a tap might have started a few frames to show up before the absence of
    // sounds, requests and view changes is checked.
    runFrames(3);
    EXPECT_EQ(sound().plays().size(), plays) << "not even a sound";
    EXPECT_TRUE(requests.sent().empty());
    EXPECT_EQ(views().getCurrentViewType(), kViewHome);
    EXPECT_FALSE(ShopLayer::m_bToBuyDiamond);

    // The player closes it: the page answers again, and "btnShopFirst" opens it again.
    PlatformManager::GetInstance()->onRemoveWebView();
    tapWidget("btnShopFirst");
    EXPECT_EQ(bridgeCalls("showWebView"), 2u);
    PlatformManager::GetInstance()->onRemoveWebView();

    // The next home page of the session does not open it by itself.
    ASSERT_NE(showHomeAgain(), nullptr);
    EXPECT_FALSE(PlatformManager::GetInstance()->isWebViewShown());
    EXPECT_EQ(bridgeCalls("showWebView"), 2u);
}

// ---------------------------------------------------------------- the daily location

TEST_F(HomePage, TheLocationIsAskedForOncePerLocalDateAndTheDateStoredAtOnce)
{
    setWallClock(1400000000); // 2014-05-13 16:53:20 UTC
    ASSERT_NE(showHome(), nullptr);
    EXPECT_EQ(bridgeCalls("getLocation"), 1u);
    EXPECT_EQ(userDefaults().getString(LoginScene::kLocationDayKey), "2014-05-13") << "stored with no answer yet";

    ASSERT_NE(showHomeAgain(), nullptr);
    EXPECT_EQ(bridgeCalls("getLocation"), 1u) << "the same day";

    // The sum is 25601 seconds: 16:53:20 plus 7:06:41 gives 00:00:01 on the next day. Far less
    // than 24 hours have passed, so a second request proves that the date is compared and not the
    // elapsed time.
    advanceWallClock(7 * 3600 + 6 * 60 + 41); // one second past midnight
    ASSERT_NE(showHomeAgain(), nullptr);
    EXPECT_EQ(bridgeCalls("getLocation"), 2u);
    EXPECT_EQ(userDefaults().getString(LoginScene::kLocationDayKey), "2014-05-14");
}

} // namespace
