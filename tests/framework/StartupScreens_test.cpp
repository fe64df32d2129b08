/*
 * Checks the start-up screens one by one on the test's own thread: the logo screen's configuration
 * download, the loading screen's server choice, progress bar and tutorial switch, and the launch
 * through the surface hook. No server takes part. A test answers the recorded web requests by hand
 * or posts the notifications that a game server's answers would cause, then steps the frames and
 * reads the state of the screen. Settings, channel values and stored player data live in shared
 * singletons, so tests put them in place before a screen starts and clear them between cases.
 */
#include "common/RecordingSink.h"
#include "common/ViewTestFixture.h"
#include "data/AppSettings.h"
#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/SynDatamanager.h"
#include "engine/ScriptedWebTransport.h"
#include "engine/Director.h"
#include "engine/LoadingBar.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/NotificationCenter.h"
#include "framework/FuncHelper.h"
#include "framework/GameApp.h"
#include "framework/LoadLayer.h"
#include "framework/LoadScene.h"
#include "framework/LogoLayer.h"
#include "framework/LogoScene.h"
#include "framework/StartupLinks.h"
#include "framework/ViewManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class StartupScreensTest : public ViewTestFixture
{
protected:
    Setup setup() const override { return packageSetup(); }
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        SynDatamanager::getInstance()->reset();
        requests.install();
        GameResManager::destoryInstance();
        // Set after the base class has started up; the tests below expect exactly these two values
        // wherever a list or channel file gives no address of its own.
        AppSettings::shared().defaultGameServerHost = "game.example";
        AppSettings::shared().defaultConfigUrl = "http://config.example/diceconfig.xml";
    }
    void TearDown() override
    {
        // The base class comes down before the singletons are destroyed, and the pool is drained
        // last so that objects released on the way go too.
        ViewTestFixture::TearDown();
        GameApp::resetInstance();
        GameResManager::destoryInstance();
        SynDatamanager::getInstance()->reset();
        DataManager::destoryInstance();
        drainPool();
    }

    // Fetched anew on each call, because several tests destroy the instance between cases and a
    // kept reference would dangle.
    static DataManager& data() { return *DataManager::GetInstance(); }
    static void post(const char* name) { engine::NotificationCenter::shared().post(name); }

    RecordingSink requests;
};

TEST_F(StartupScreensTest, RemoteConfigurationFailsOnEveryBadAnswerAndKeepsItsLimit)
{
    const std::string good = "<tavrill><st>1</st><v>1.1.6</v></tavrill>";
    struct Case
    {
        const char* name;
        // False means the transfer itself breaks, so status and body are not used.
        bool completed;
        long status;
        std::string body;
        // The value networkOk must have after the first download alone.
        bool ok;
    };
    // The tags take 19 bytes before the padding and 11 after it, newline included: 30 in all. So
    // 2970 spaces give exactly 3000 bytes, which pass, and 2971 give 3001, which fail.
    const std::vector<Case> cases = {
        { "whole file", true, 200, good, true },
        { "exactly 3000 bytes", true, 200, "<tavrill><st>1</st>" + std::string(3000 - 30, ' ') + "</tavrill>\n", true },
        { "3001 bytes", true, 200, "<tavrill><st>1</st>" + std::string(3000 - 29, ' ') + "</tavrill>\n", false },
        { "transfer error", false, 0, "", false },
        { "not found", true, 404, good, false },
        { "not a configuration", true, 200, "<html><body>oops", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected result, so a download that left the flag alone
        // would fail the check.
        data().networkOk = !c.ok;
        auto* scene = LogoScene::create();
        // Without an address in the channel file the default one is used.
        data().ChannelConfig.remove("domainname");
        startScene(scene);
        // The download runs on the HTTP client's worker: the screen goes on while it is under way.
        const std::vector<size_t> open = http().unanswered();
        ASSERT_EQ(open.size(), 1u);
        const engine::WebRequest& request = http().requests()[open.front()];
        EXPECT_EQ(request.url, "http://config.example/diceconfig.xml");
        EXPECT_EQ(request.limits.timeoutSeconds, 10);
        EXPECT_EQ(request.limits.maxBodyBytes, 3000u);
        runFrames(5);
        EXPECT_TRUE(scene->getContentLayer()->isDownloadingConfig());
        if (c.completed) {
            http().complete(open.front(), c.status, c.body);
        } else {
            http().fail(open.front());
        }
        step();
        EXPECT_EQ(data().networkOk, c.ok);
        EXPECT_FALSE(scene->getContentLayer()->isDownloadingConfig());
        // On an ordinary channel the second download follows after a second, whatever the first gave.
        runSeconds(1.1f);
        EXPECT_EQ(http().unanswered().size(), 1u);
        // Failing the second download shows that it overrides a good first one and that the logo
        // screen does not move on. It also leaves no request open, which the next case needs for
        // its count of one.
        for (size_t i : http().unanswered()) {
            http().fail(i);
        }
        step();
        EXPECT_FALSE(data().networkOk);
        EXPECT_NE(views().getCurrentViewType(), 1001);
    }
    // The channel file's address wins over the default one.
    DataManager::destoryInstance();
    data().ChannelConfig.set("domainname", "http://channel.example/c.xml");
    startScene(LogoScene::create());
    // Requests from the cases above are still in the list, so the newest open one is the one to
    // look at.
    ASSERT_FALSE(http().unanswered().empty());
    EXPECT_EQ(http().requests()[http().unanswered().back()].url, "http://channel.example/c.xml");
}

TEST_F(StartupScreensTest, VersionCheckComparesBytesAndServerChoiceTakesOnlyUsableHosts)
{
    // The first differing character decides, not the number: 1.1.10 against 1.1.6 compares '1'
    // with '6' and is older, while 1.2 wins at its third character.
    const std::vector<std::pair<const char*, bool>> versions = {
        { "1.1.6", false }, { "1.1.10", false }, { "1.1.7", true }, { "1.2", true }, { "1.1.5", false },
    };
    for (const auto& v : versions) {
        data().ServerConfig.set("v", v.first);
        EXPECT_EQ(LoadLayer::isUpdateVision(), v.second) << v.first;
    }
    data().ServerConfig.remove("v");
    EXPECT_FALSE(LoadLayer::isUpdateVision());

    struct Case
    {
        const char* list;
        const char* name;
        const char* address;
    };
    // Entries read name-address and the first one is taken. A missing or unusable address, such as
    // one with a port, a space or only dots, gives the name Server01 and the default host.
    const std::vector<Case> cases = {
        { "s1-10.0.0.1,s2-10.0.0.2", "s1", "10.0.0.1" },
        { "s1-games.example.com", "s1", "games.example.com" },
        { "s1", "Server01", "game.example" },
        { "", "Server01", "game.example" },
        { "s1-10.0.0.1:99", "Server01", "game.example" },
        { "s1-bad host", "Server01", "game.example" },
        { "s1-", "Server01", "game.example" },
        { "s1-..", "Server01", "game.example" },
        { "s1-a;b", "Server01", "game.example" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        DataManager::destoryInstance();
        // initServerIp stores the address it chose, and a stored address would be preferred to the
        // list in the next case.
        userDefaults().remove("playerdata_2");
        data().ServerConfig.set("sl", c.list);
        LoadLayer* layer = LoadLayer::create();
        ASSERT_NE(layer, nullptr);
        // No scene holds this layer, so the test keeps its own reference until the release below.
        layer->retain();
        layer->initServerIp();
        EXPECT_EQ(layer->getServerName(), c.name);
        EXPECT_EQ(layer->getServerAddress(), c.address);
        EXPECT_EQ(FuncHelper::getPlayerData(FuncHelper::kServerAddress), c.address);
        layer->release();
    }
}

TEST_F(StartupScreensTest, AnswersRaiseTheTargetAndTheBarFollowsOnePointPerTick)
{
    auto* scene = LoadScene::create();
    startScene(scene);
    LoadLayer* layer = scene->getContentLayer();
    ASSERT_NE(layer, nullptr);
    // Kept past the switch to the home page.
    layer->retain();
    EXPECT_TRUE(layer->isTicking());
    ASSERT_NE(layer->getProgressBar(), nullptr);
    EXPECT_EQ(layer->getProgressBar()->percent(), 7);
    // No connect of its own yet: the target stays 0 whatever an older connection reported.
    runFrames(3);
    EXPECT_EQ(layer->getTarget(), 0);

    // Set before the post, because the login's handler reads the result while the notification is
    // delivered.
    data().loginResult = 1;
    post("EVENT_ACK_LOGIN_ACK");
    post("EVENT_ACK_UPDATE_PRIVATE_INFO");
    post("EVENT_ACK_UPDATE_PRIVATE_INFO"); // counted once
    post("EVENT_ACK_USER_BUILD_INFO");
    step();
    // The login is worth 20 and the other answers 10 each; the repeated private info adds nothing.
    EXPECT_EQ(layer->getTarget(), 20 + 10 + 10);
    EXPECT_EQ(layer->getShown(), 1);
    step();
    EXPECT_EQ(layer->getShown(), 2);

    // Every answer on one tick: the first six count only once, the same answer twice in one tick once.
    for (const char* answer : LoadLayer::kCountedAnswers) {
        post(answer);
    }
    post("EVENT_ACK_USER_BUILD_INFO");
    step();
    // Private info was counted before and adds nothing, but the building answer counts again on
    // this new tick: 40 + 90 = 130.
    EXPECT_EQ(layer->getTarget(), 40 + 9 * 10);
    // A building answer on later ticks counts again each time: the target passes 140.
    post("EVENT_ACK_USER_BUILD_INFO");
    step();
    post("EVENT_ACK_USER_BUILD_INFO");
    step();
    EXPECT_EQ(layer->getTarget(), 150);
    // The bar stands at 5 after five ticks and needs 135 more, so 200 frames are enough; it stops
    // at 140 although the target is 150.
    runFrames(200);
    EXPECT_EQ(layer->getShown(), 140);
    EXPECT_FALSE(layer->isTicking());
    EXPECT_EQ(views().getCurrentViewType(), 1002);
    layer->release();
}

TEST_F(StartupScreensTest, RefusedLoginStopsTheBarAndNoTipIsDrawnFromAnEmptyList)
{
    data().loadingTips.clear();
    auto* scene = LoadScene::create();
    startScene(scene);
    LoadLayer* layer = scene->getContentLayer();
    EXPECT_EQ(layer->getTipLabel(), nullptr);
    data().loginResult = 0;
    post("EVENT_ACK_LOGIN_ACK");
    // Checked without a step: the refusal stops the bar during the post itself, and later answers
    // no longer raise the target.
    EXPECT_FALSE(layer->isTicking());
    post("EVENT_ACK_UPDATE_PRIVATE_INFO");
    runFrames(3);
    EXPECT_EQ(layer->getTarget(), 0);
}

TEST_F(StartupScreensTest, TutorialSwitchInTheChannelFile)
{
    struct Case
    {
        const char* guideOpen; // null: no key
        int progress;
    };
    // Progress 123 means the tutorial is done. Only a key that is present with a value other than
    // 1 skips it; an absent key leaves it on, while an empty one does not.
    const std::vector<Case> cases = { { "1", 0 }, { "0", 123 }, { "", 123 }, { nullptr, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guideOpen != nullptr ? c.guideOpen : "absent");
        DataManager::destoryInstance();
        // Progress is stored on the device, so the 123 of one case would otherwise carry over into
        // the absent-key case.
        userDefaults().remove("guideIndex_5");
        if (c.guideOpen != nullptr) {
            data().ChannelConfig.set("guideopen", c.guideOpen);
        }
        startScene(LoadScene::create());
        EXPECT_EQ(FuncHelper::getGuideIndex(FuncHelper::kFirstGameGuide), c.progress);
    }
}

TEST_F(StartupScreensTest, SurfaceHookLaunchesOnceOnTheLogoScreen)
{
    // Drops the view the fixture set up, so that the hook takes its first-launch path.
    resetEngine();
    EXPECT_FALSE(engine::Director::shared().hasView());
    ASSERT_TRUE(GameApp::onSurfaceCreated(800, 480));
    engine::Director& director = engine::Director::shared();
    EXPECT_EQ(director.frameSize().width, 800);
    EXPECT_EQ(director.designSize().width, 960);
    EXPECT_EQ(director.designSize().height, 640);
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 35.0);
    EXPECT_EQ(views().getCurrentViewType(), 1000);
    GameApp* app = GameApp::instance();
    ASSERT_NE(app, nullptr);

    // A new surface changes nothing.
    EXPECT_TRUE(GameApp::onSurfaceCreated(1024, 768));
    EXPECT_EQ(director.frameSize().width, 800);
    EXPECT_EQ(GameApp::instance(), app);

    // Coming back to the foreground must draw again as well as restart the animation, hence the
    // count taken beforehand.
    const uint64_t redraws = director.redrawCount();
    app->enteredBackground();
    EXPECT_FALSE(director.isAnimating());
    app->willEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_GT(director.redrawCount(), redraws);
}

} // namespace
