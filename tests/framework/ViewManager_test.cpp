#include "common/ViewTestFixture.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TransitionFade.h"
#include "engine/WeakRef.h"
#include "framework/ViewManager.h"
#include "lobby/ShopLayer.h"
#include "widgets/BaseLayer.h"
#include "widgets/BaseScene.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

using engine::Director;
using engine::Node;

namespace {

// A node that writes its life cycle into a log as "<name> enter", "<name> after", "<name> exit".
class Probe : public Node
{
public:
    static Probe* make(const std::string& name, std::vector<std::string>* log)
    {
        auto* p = new Probe();
        p->setName(name);
        p->m_log = log;
        p->autorelease();
        return p;
    }
    void enter() override
    {
        Node::enter();
        m_log->push_back(getName() + " enter");
    }
    void afterTransition() override
    {
        Node::afterTransition();
        m_log->push_back(getName() + " after");
    }
    void exit() override
    {
        m_log->push_back(getName() + " exit");
        Node::exit();
    }

private:
    std::vector<std::string>* m_log = nullptr;
};

class ViewManagerTest : public ViewTestFixture
{
protected:
    // Shows a view without a fade and lets the switch happen.
    BaseScene* show(int id)
    {
        views().showViewbyName(id);
        step();
        return views().getCurrentView();
    }
    static Node* pendingRequest() { return Director::shared().transitionState().pending; }

    // Outlives the scenes, which still exit in the tear-down.
    std::vector<std::string> log;
};

// The package's own layouts, which the built screens load.
class ViewManagerPackageTest : public ViewManagerTest
{
protected:
    Setup setup() const override { return packageSetup(); }
};

// Every view id builds its own scene class, with the flags that scene's creation step leaves, and its
// content layer (empty for the screens not built yet).
TEST_F(ViewManagerPackageTest, EachViewIdBuildsItsSceneWithItsFlags)
{
    // Views whose content layer holds their screen.
    const std::set<int> built = { 1000, 1001, 1002, 1004, 1005, 1006, 1007 };
    struct Case
    {
        int id;
        const char* scene;
        bool chat, enterSound, checkGrade, backToLogin;
    };
    const Case cases[] = {
        { 1000, "LogoScene", false, false, false, false },
        { 1001, "LoadScene", false, false, false, false },
        { 1002, "LoginScene", false, false, false, true },
        { 1003, "MainScene", true, false, true, true },
        { 1004, "HallScene", true, true, true, true },
        { 1005, "RoomScene", true, true, true, true },
        { 1006, "GuideRoomScene", true, true, true, true },
        { 1007, "GuideCardRoomScene", true, true, true, true },
        { 1008, "ShopScene", false, true, true, true },
        { 1009, "ShopScene", false, true, true, true },
        { 1010, "HeroScene", false, true, true, true },
        { 1012, "ActiveScene", false, true, true, true },
        { 1013, "FactoryScene", false, true, true, true },
        { 1014, "LabScene", false, true, true, true },
        { 1015, "WarehouseScene", false, true, true, true },
        { 1016, "SocialScene", false, true, true, true },
        { 1017, "NearPlayerScene", false, true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BaseScene* scene = show(c.id);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(views().getCurrentViewType(), c.id);
        EXPECT_STREQ(scene->kindName(), c.scene);
        EXPECT_EQ(Director::shared().runningScene(), scene);
        EXPECT_EQ(scene->isShowChat(), c.chat);
        EXPECT_EQ(scene->isPlayEnterSound(), c.enterSound);
        EXPECT_EQ(scene->isCheckGradeAndMission(), c.checkGrade);
        EXPECT_EQ(scene->isBackToLogin(), c.backToLogin);
        // The content layer is there; the corner chat overlay comes with the chat flag; no indicator was
        // made.
        ASSERT_EQ(scene->childCount(), c.chat ? 2u : 1u);
        auto* content = dynamic_cast<engine::Layer*>(scene->firstChild());
        ASSERT_NE(content, nullptr);
        if (c.id > 1001) {
            EXPECT_NE(dynamic_cast<BaseLayer*>(content), nullptr);
        }
        if (built.count(c.id) == 0) {
            EXPECT_EQ(content->childCount(), 0u);
        }
        EXPECT_FALSE(scene->getIsLoad());
        EXPECT_EQ(scene->getLitterChatLayer() != nullptr, c.chat);
    }
}

TEST_F(ViewManagerTest, RepeatedAndUnknownRequests)
{
    BaseScene* home = show(1002);
    // The current view again: nothing is built or asked of the director.
    views().showViewbyName(1002, 1);
    EXPECT_EQ(views().getCurrentView(), home);
    EXPECT_EQ(pendingRequest(), nullptr);
    // Ids without a scene leave everything as it is.
    for (int id : { 1011, 999, 1018, 0, -1 }) {
        SCOPED_TRACE(id);
        views().showViewbyName(id);
        EXPECT_EQ(views().getCurrentViewType(), 1002);
        EXPECT_EQ(views().getCurrentView(), home);
        EXPECT_EQ(pendingRequest(), nullptr);
    }
    // The logo screen is built again even while it is current.
    BaseScene* logo = show(1000);
    engine::WeakRef<BaseScene> firstLogo(logo);
    BaseScene* again = show(1000);
    EXPECT_NE(again, logo);
    EXPECT_EQ(Director::shared().runningScene(), again);
    drainPool();
    EXPECT_FALSE(firstLogo) << "the replaced logo scene is released";
}

// The first request after launch runs, whatever it asks for: the initial id matches no view.
TEST_F(ViewManagerTest, FirstLogoRequestAfterLaunchRuns)
{
    EXPECT_EQ(views().getCurrentViewType(), kViewNone);
    EXPECT_EQ(views().getCurrentView(), nullptr);
    BaseScene* logo = show(1000);
    ASSERT_NE(logo, nullptr);
    EXPECT_STREQ(logo->kindName(), "LogoScene");
}

// Through a fade the new scene enters at once and is current from the request on; the old one keeps
// running until the fade ends, then leaves, and only then does the new scene get its after-transition.
TEST_F(ViewManagerTest, FadeEntersTheNewSceneFirstAndLeavesTheOldOneAtTheEnd)
{
    BaseScene* home = show(1002);
    home->addChild(Probe::make("home", &log));
    engine::WeakRef<BaseScene> oldScene(home);
    log.clear();

    views().showViewbyName(1004, 1);
    BaseScene* hall = views().getCurrentView();
    ASSERT_NE(hall, home);
    EXPECT_EQ(views().getCurrentViewType(), 1004);
    auto* fade = dynamic_cast<engine::TransitionFade*>(pendingRequest());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 1.0f);
    EXPECT_EQ(fade->fadeColor(), engine::Color3B(0, 0, 0));
    hall->addChild(Probe::make("hall", &log));
    EXPECT_TRUE(log.empty()) << "nothing happens before the next step";

    step();
    EXPECT_EQ(log, (std::vector<std::string> { "hall enter" }));
    EXPECT_TRUE(home->isRunning());
    EXPECT_TRUE(Director::shared().isInTransition());

    runSeconds(1.0);
    EXPECT_EQ(log, (std::vector<std::string> { "hall enter", "home exit", "hall after" }));
    EXPECT_FALSE(Director::shared().isInTransition());
    drainPool();
    EXPECT_FALSE(oldScene);
}

TEST_F(ViewManagerTest, DiamondPageViewSetsTheShopFlagBeforeTheShopIsBuilt)
{
    show(1008);
    EXPECT_FALSE(ShopLayer::m_bToBuyDiamond);
    show(1009);
    EXPECT_TRUE(ShopLayer::m_bToBuyDiamond);
    // The plain shop view leaves the flag as the shop left it.
    show(1008);
    EXPECT_TRUE(ShopLayer::m_bToBuyDiamond);
}

// Going back is a new request for the home page, without a fade, with the click.
TEST_F(ViewManagerTest, BackAsksForTheHomePageWithoutAFade)
{
    BaseScene* shop = show(1008);
    shop->Back();
    EXPECT_EQ(views().getCurrentViewType(), 1002);
    auto* fade = dynamic_cast<engine::TransitionFade*>(pendingRequest());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 0.0f);
    EXPECT_EQ(clickCount(), 1);
}

// The purge drops pictures that nothing holds, except while the stage hall or the room is current.
// Whatever is on screen, or held by an animation, stays; a dropped frame comes back when its list is
// loaded again.
TEST_F(ViewManagerTest, PurgeKeepsWhatIsInUseAndSparesTheHallAndTheRoom)
{
    struct Case
    {
        int view;
        bool purges;
    };
    const Case cases[] = { { 1000, true }, { 1002, true }, { 1016, true }, { 1004, false }, { 1005, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        BaseScene* scene = show(c.view);
        engine::TextureCache& textures = engine::TextureCache::shared();
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
        textures.removeAll();
        frames.removeAll();
        drainPool();
        ASSERT_NE(textures.addImage("pic/unused.png"), nullptr);
        scene->addChild(engine::Sprite::create("pic/shown.png"));
        ASSERT_TRUE(frames.loadList("pictures/cards.plist"));
        engine::Animation* held = engine::Animation::createFromFrameNames({ "card_back.png" }, 0.1f);
        held->retain();
        drainPool(); // what was made this frame is no longer held by the pool

        views().clearResource();
        drainPool();

        EXPECT_EQ(textures.find("pic/unused.png") == nullptr, c.purges);
        EXPECT_NE(textures.find("pic/shown.png"), nullptr);
        EXPECT_NE(frames.frame("card_back.png"), nullptr) << "held by an animation";
        EXPECT_EQ(frames.frame("card_1.png") == nullptr, c.purges);
        ASSERT_TRUE(frames.loadList("pictures/cards.plist"));
        EXPECT_NE(frames.frame("card_1.png"), nullptr)
            << "loading the list again brings a dropped frame back";
        held->release();
    }
}

// A scene leaving purges after the switch has begun, so it tests the view that is coming: leaving for
// the hall or the room keeps the pictures, leaving them for anything else drops what is unused. (The
// home page drops what is unused itself whatever comes next, so the social screen leaves here.)
TEST_F(ViewManagerTest, LeavingSceneTestsTheIncomingView)
{
    struct Case
    {
        int from, to;
        bool unusedSurvives;
    };
    const Case cases[]
        = { { 1016, 1004, true }, { 1016, 1005, true }, { 1004, 1002, false }, { 1005, 1016, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        show(c.from);
        engine::TextureCache::shared().removeAll();
        drainPool();
        engine::TextureCache::shared().addImage("pic/unused.png");
        views().showViewbyName(c.to, 0);
        step();
        drainPool();
        EXPECT_EQ(engine::TextureCache::shared().find("pic/unused.png") != nullptr, c.unusedSurvives);
    }
}

// The desktop host starts on the logo screen and reports it.
TEST(DesktopStart, HostShowsTheLogoViewAtStart)
{
    const std::string cmd = std::string(DICE_DESKTOP_BINARY) + " --package " + DICE_RESOURCES + " --writable "
        + ::testing::TempDir() + "views-writable --frames 5 --fast --until-view 1000 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[256];
    while (fgets(buf, sizeof buf, p) != nullptr) {
        output += buf;
    }
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("view 1000\n"), std::string::npos) << output;
}

} // namespace
