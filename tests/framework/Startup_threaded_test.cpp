#include "StartupFixture.h"

#include "engine/FileAccess.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/RecordingSoundSystem.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "social/AccountChangePwdLayer.h"
#include "social/AccountLoginLayer.h"
#include "social/AccountRegisterLayer.h"
#include "widgets/MessageLayer.h"
#include "widgets/BaseScene.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Bytes = TestGameServer::Bytes;

class StartupTest : public StartupFixture
{
protected:
    bool reachHome() { return runUntil([this] { return viewShown(1002); }); }

    std::vector<int> idsBefore(int stopId) const
    {
        std::vector<int> ids;
        for (int id : game.receivedIds()) {
            ids.push_back(id);
            if (id == stopId) {
                break;
            }
        }
        return ids;
    }

    int effectPlays(int index) const
    {
        int n = 0;
        for (const auto& entry : sound().plays()) {
            n += entry.kind == engine::RecordingSoundSystem::Kind::EffectPlay
                    && entry.path == engine::FileAccess::shared().fullPath(MusicManager::soundList[static_cast<size_t>(index)])
                ? 1
                : 0;
        }
        return n;
    }
};

TEST_F(StartupTest, GuestOnAnOrdinaryChannelReachesTheHomePage)
{
    launch();
    ASSERT_EQ(view(), 1000);

    // Package files read, channel names handed to the Java part, configuration fetched on entry.
    DataManager& data = *DataManager::GetInstance();
    EXPECT_TRUE(data.UiTexts.has("connecterrortip"));
    EXPECT_FALSE(data.GuideTexts.empty());
    EXPECT_FALSE(data.loadingTips.empty());
    EXPECT_FALSE(data.greetingPhrases.empty());
    EXPECT_TRUE(bridge.has("setPayChannelName: alipay"));
    EXPECT_TRUE(bridge.has("setPublishChannelName: official"));
    ASSERT_TRUE(runUntil([this] { return configAnswered(); }));
    EXPECT_EQ(http.hits(StartupSamples::kConfigPath), 1);
    EXPECT_TRUE(data.networkOk);

    // The second download 1 s after the first answer leads on to the loading screen.
    runSeconds(0.9);
    EXPECT_EQ(http.hits(StartupSamples::kConfigPath), 1);
    ASSERT_TRUE(runUntil([this] { return view() == 1001; }, 30));
    EXPECT_EQ(http.hits(StartupSamples::kConfigPath), 2);

    ASSERT_TRUE(reachHome()) << "stopped at view " << view();

    // The nine tables, in order, stored in the writable folder and read.
    std::vector<std::string> tableRequests;
    for (const std::string& path : http.requestLog()) {
        if (path != StartupSamples::kConfigPath && path.find("/head/") == std::string::npos) {
            tableRequests.push_back(path);
        }
    }
    std::vector<std::string> expectedTables;
    for (const char* table : StartupSamples::kTables) {
        expectedTables.push_back(std::string("/") + table);
        EXPECT_TRUE(engine::FileAccess::shared().exists(writableFolder().file(table))) << table;
    }
    EXPECT_EQ(tableRequests, expectedTables);
    EXPECT_FALSE(data.hallTypes.empty());
    EXPECT_FALSE(data.propInfos.empty());

    // Registration with the initial key, then everything with the latest key block, both ways; the
    // production check (58) follows the login.
    EXPECT_EQ(idsBefore(148), (std::vector<int> { 4, 1, 232, 52, 58, 176, 73, 73, 73, 147, 145, 101, 148 }));
    EXPECT_FALSE(game.raw().streamBroken());
    std::vector<SampleGameServer::Frame> frames = game.frames();
    for (const auto& frame : frames) {
        EXPECT_TRUE(frame.checksumMatches) << frame.id;
    }
    ASSERT_GE(frames.size(), 2u);
    const Bytes registrationKey = SampleGameServer::keyBlockOf(frames[0]);
    const Bytes loginKey = SampleGameServer::keyBlockOf(frames[1]);
    EXPECT_EQ(registrationKey.size(), 15u);
    EXPECT_EQ(loginKey.size(), 15u);
    EXPECT_NE(registrationKey, loginKey);
    EXPECT_EQ(game.loginTexts(), (std::vector<std::string> { "guest1,pass1,1,1,," }));

    // The account is kept, the password only in protected form.
    EXPECT_EQ(FuncHelper::getPlayerData(FuncHelper::kAccount), "guest1");
    EXPECT_EQ(FuncHelper::getPlayerData(FuncHelper::kPassword), "pass1");
    const std::string stored = userDefaults().getString("playerdata_5");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("pass1"), std::string::npos);
    EXPECT_EQ(FuncHelper::getPlayerData(FuncHelper::kServerAddress), "127.0.0.1");
    EXPECT_EQ(data.self.account, "guest1");

    EXPECT_FALSE(fullBeforePreload);
    EXPECT_EQ(postsOf(SynDatamanager::kPreloadDone), 1);
    EXPECT_EQ(effectPlays(4), 1);
    EXPECT_TRUE(data.newGuest);
    EXPECT_EQ(box(), 0);
    EXPECT_EQ(userDefaults().getInt("diceplayeruserid"), SampleGameServer::kFirstUserId);
}

TEST_F(StartupTest, StoredAccountLogsInDirectlyOnItsStoredServer)
{
    game.addAccount("keeper", "secret");
    // The list's first server has nobody listening: only the stored address can succeed.
    config.serverList = "Elsewhere-127.0.0.9";
    FuncHelper::setPlayerData(FuncHelper::kServerAddress, "127.0.0.1");
    FuncHelper::setPlayerData(FuncHelper::kAccount, "keeper");
    FuncHelper::setPlayerData(FuncHelper::kPassword, "secret");
    launch();
    ASSERT_TRUE(reachHome()) << "stopped at view " << view();
    EXPECT_EQ(game.receivedIds().front(), 1);
    EXPECT_EQ(game.loginTexts(), (std::vector<std::string> { "keeper,secret,1,1,," }));
    EXPECT_FALSE(DataManager::GetInstance()->newGuest);
    EXPECT_EQ(FuncHelper::getPlayerData(FuncHelper::kServerAddress), "127.0.0.1");
}

TEST_F(StartupTest, AnUnreachableStoredServerIsForgottenForTheNextAttempt)
{
    game.addAccount("keeper", "secret");
    // Nobody listens at the stored address; the list's server is the running one.
    FuncHelper::setPlayerData(FuncHelper::kServerAddress, "127.0.0.9");
    FuncHelper::setPlayerData(FuncHelper::kAccount, "keeper");
    FuncHelper::setPlayerData(FuncHelper::kPassword, "secret");
    launch();
    ASSERT_TRUE(runUntil([this] { return box() != 0; }));
    EXPECT_EQ(box(), 2);
    EXPECT_EQ(FuncHelper::getPlayerData(FuncHelper::kServerAddress), "");
    pressBoxOk();
    ASSERT_TRUE(reachHome()) << "stopped at view " << view();
    EXPECT_EQ(game.loginTexts(), (std::vector<std::string> { "keeper,secret,1,1,," }));
    EXPECT_EQ(FuncHelper::getPlayerData(FuncHelper::kServerAddress), "127.0.0.1");
}

TEST_F(StartupTest, TheGuestRegistrationKeepsItsFourChannelFields)
{
    PlatformManager::GetInstance()->setDeviceModule("Odd|Phone");
    PlatformManager::GetInstance()->initPlatformParam("uid=7&nick=Ann|Bo");
    launch();
    ASSERT_TRUE(reachHome()) << "stopped at view " << view();
    const std::vector<SampleGameServer::Frame> frames = game.frames();
    ASSERT_FALSE(frames.empty());
    ASSERT_EQ(frames.front().id, 4);
    size_t offset = 0;
    std::string code;
    std::string channel;
    ASSERT_TRUE(SampleGameServer::readString(frames.front().body, offset, code));
    ASSERT_TRUE(SampleGameServer::readString(frames.front().body, offset, channel));
    EXPECT_EQ(channel, "Odd Phone|official|7|Ann Bo");
}

TEST_F(StartupTest, LoggingInFromTheLoginWindowOfARefusedLoginReachesTheHomePage)
{
    game.addAccount("ann@dice.example", "Ann's secret");
    game.setRefuseLogin(true);
    launch();
    auto window = [] {
        BaseScene* scene = ViewManager::GetInstance()->getCurrentView();
        return scene != nullptr ? scene->getChildByTag(BaseScene::kNoticeTag) : nullptr;
    };
    // Touches reach the window once the loading screen's fade has ended.
    ASSERT_TRUE(runUntil([&] { return window() != nullptr && viewShown(1001); }, 30)) << "stopped at view " << view();
    EXPECT_EQ(view(), 1001);
    EXPECT_STREQ(window()->kindName(), "FullAccountLayer");

    // The window's log-in opens the log-in dialog, its account input ready for typing.
    tapWidget("btnLogin");
    auto* login = dynamic_cast<AccountLoginLayer*>(findNode([](const engine::Node* n) {
        return dynamic_cast<const AccountLoginLayer*>(n) != nullptr;
    }));
    ASSERT_NE(login, nullptr);
    typeText("ann@dice.example");
    tapNode(login->getPasswordInput());
    typeText("Ann's secret");
    game.setRefuseLogin(false);
    tapWidget("btnLogin");

    // Accepted: the session ends and the start-up logs in with the account just stored.
    ASSERT_TRUE(reachHome()) << "stopped at view " << view();
    ASSERT_FALSE(game.loginTexts().empty());
    EXPECT_EQ(game.loginTexts().back(), "ann@dice.example,Ann's secret,1,1,,");
    EXPECT_EQ(FuncHelper::getPlayerData(FuncHelper::kAccount), "ann@dice.example");
}

TEST_F(StartupTest, AGuestRegistersAnEmailAccountAndChangesItsPasswordAgainstTheServer)
{
    game.addAccount("taken@dice.example", "x");
    // A new guest's home page runs its tutorial, whose filter takes every touch outside its own
    // buttons; the dialogs here come over a home page without it.
    FuncHelper::setGuideIndex(FuncHelper::kFirstGameGuide, 123);
    launch();
    ASSERT_TRUE(reachHome()) << "stopped at view " << view();
    auto toast = [] {
        auto* notice = dynamic_cast<MessageLayer*>(
            ViewManager::GetInstance()->getCurrentView()->getChildByTag(BaseScene::kNoticeTag));
        return notice != nullptr ? notice->getLabel()->getString() : std::string();
    };
    // The wait for an answer ends with the busy indicator.
    auto answered = [this] {
        return runUntil([] { return !ViewManager::GetInstance()->getCurrentView()->getIsLoad(); }, 10);
    };

    // The register dialog, as the guest dialog opens it: a taken e-mail is refused with the
    // server's text, a new one becomes the device's account and the session starts over with it.
    AccountRegisterLayer* reg = AccountRegisterLayer::node();
    ASSERT_NE(reg, nullptr);
    reg->setType(AccountRegisterLayer::kFromGuestDialog);
    ViewManager::GetInstance()->getCurrentView()->addChild(reg, 100, 2006);
    runSeconds(0.2);
    typeText("taken@dice.example");
    tapNode(reg->getPasswordInput());
    typeText("pw1");
    tapNode(reg->getConfirmationInput());
    typeText("pw1");
    tapWidget("btnRegister");
    ASSERT_TRUE(answered());
    EXPECT_EQ(toast(), SampleGameServer::kTakenEmailText);
    ViewManager::GetInstance()->getCurrentView()->removeChildByTag(BaseScene::kNoticeTag);
    reg->getEmailInput()->setText("ann@dice.example");
    tapWidget("btnRegister");
    ASSERT_TRUE(runUntil([this] { return view() == 1000; }, 10));
    EXPECT_TRUE(bridge.has("userRegiste"));
    ASSERT_TRUE(reachHome()) << "stopped at view " << view();
    EXPECT_EQ(game.loginTexts().back(), "ann@dice.example,pw1,1,1,,");

    // The new password: checked against the session's, sent with the own account, stored from the
    // answer; the next session logs in with it.
    AccountChangePwdLayer* change = AccountChangePwdLayer::node();
    ASSERT_NE(change, nullptr);
    ViewManager::GetInstance()->getCurrentView()->addChild(change, 100, 2006);
    runSeconds(0.2);
    typeText("pw1");
    tapNode(change->getNewPasswordInput());
    typeText("pw2");
    tapNode(change->getConfirmationInput());
    typeText("pw2");
    tapWidget("btnChangePwd");
    ASSERT_TRUE(runUntil([] { return ViewManager::GetInstance()->getCurrentView()->getChildByTag(2006) == nullptr; }, 10));
    EXPECT_EQ(FuncHelper::getPlayerData(FuncHelper::kPassword), "pw2");
    EventManager::GetInstance()->endProcess();
    ASSERT_TRUE(reachHome()) << "stopped at view " << view();
    EXPECT_EQ(game.loginTexts().back(), "ann@dice.example,pw2,1,1,,");
}

TEST_F(StartupTest, StoreLoginChannelGoesOnAfterTheStoresLoginAndASecondPress)
{
    package.channelName = "xiaomi91";
    rebuildPackage();
    launch();
    ASSERT_TRUE(runUntil([this] { return configAnswered(); }));
    auto* logo = dynamic_cast<LogoScene*>(ViewManager::GetInstance()->getCurrentView());
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getContentLayer()->getStartButton(), nullptr);
    EXPECT_FALSE(userDefaults().getBool("platformLogin", true));
    runSeconds(2);
    EXPECT_EQ(view(), 1000);

    logo->getContentLayer()->enterPlatform(nullptr);
    EXPECT_TRUE(bridge.has("platformLogin"));
    // The Java part answers with the store's login text.
    PlatformManager::GetInstance()->handlePlatformLogin("uid=7&nick=Ann");
    ASSERT_TRUE(game.waitForId(257, 1, 5000));
    ASSERT_TRUE(runUntil([this] { return userDefaults().getBool("platformLogin", false); }, 10));
    EXPECT_EQ(FuncHelper::getPlayerData(FuncHelper::kAccount), "store7");
    EXPECT_EQ(view(), 1000);

    logo->getContentLayer()->enterPlatform(nullptr);
    ASSERT_TRUE(reachHome()) << "stopped at view " << view();
    EXPECT_EQ(game.loginTexts(), (std::vector<std::string> { "store7,storepass7,1,1,," }));
}

TEST_F(StartupTest, OppoChannelPressesTheStartButtonAtOnce)
{
    package.channelName = "oppo";
    rebuildPackage();
    launch();
    EXPECT_TRUE(runUntil([this] { return bridge.has("platformLogin"); }));
}

TEST_F(StartupTest, EachFailureShowsItsBoxAndASecondAttemptSucceeds)
{
    struct Case
    {
        const char* name;
        std::function<void(StartupTest&)> breakIt;
        std::function<void(StartupTest&)> mendIt;
        int box;               // the native box expected (0: none)
        bool refused;          // the login answer refused: the bar stops after the connection
        double gameSeconds;    // how long to run before checking
    };
    const std::vector<Case> cases = {
        { "configuration unreachable",
            [](StartupTest& t) { t.http.setReply(StartupSamples::kConfigPath, { 404, "", "text/plain" }); },
            [](StartupTest& t) { t.serveConfig(); }, 5, false, 3 },
        { "configuration oversized",
            [](StartupTest& t) {
                t.http.setReply(StartupSamples::kConfigPath,
                    { 200, "<tavrill><st>1</st><x>" + std::string(3000, 'x') + "</x></tavrill>", "text/xml" });
            },
            [](StartupTest& t) { t.serveConfig(); }, 5, false, 3 },
        { "server in maintenance",
            [](StartupTest& t) {
                t.config.state = "0";
                t.serveConfig();
            },
            [](StartupTest& t) {
                t.config.state = "1";
                t.serveConfig();
            },
            4, false, 10 },
        { "newer version",
            [](StartupTest& t) {
                t.config.version = "1.1.7";
                t.serveConfig();
            },
            [](StartupTest& t) {
                t.config.version = "1.1.10"; // not newer than 1.1.6 byte by byte
                t.serveConfig();
            },
            3, false, 10 },
        { "connection refused",
            [](StartupTest& t) { t.game.stop(); },
            [](StartupTest& t) {
                ASSERT_TRUE(t.game.start(static_cast<uint16_t>(AppSettings::shared().gameServerPort)));
            },
            2, false, 10 },
        { "answers stop arriving",
            [](StartupTest& t) { t.game.setAnswering(false); },
            [](StartupTest& t) { t.game.setAnswering(true); }, 2, false, 50 },
        { "login refused",
            [](StartupTest& t) { t.game.setRefuseLogin(true); },
            [](StartupTest& t) { t.game.setRefuseLogin(false); }, 0, true, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new session on a fresh device: no account, no stored server.
        userDefaults().remove("playerdata_2");
        userDefaults().remove("playerdata_3");
        userDefaults().remove("playerdata_5");
        serveConfig();
        c.breakIt(*this);
        if (!app) {
            app = std::make_unique<GameApp>();
            ASSERT_TRUE(app->launch());
        } else {
            EventManager::GetInstance()->endProcess();
        }
        // A refused login stops the bar and shows the login window on the loading screen.
        const auto loginWindow = [] {
            BaseScene* scene = ViewManager::GetInstance()->getCurrentView();
            return scene != nullptr ? scene->getChildByTag(BaseScene::kNoticeTag) : nullptr;
        };
        runUntil([&] {
            LoadLayer* layer = loadLayer();
            return box() != 0 || (c.refused && layer != nullptr && !layer->isTicking() && loginWindow() != nullptr);
        }, c.gameSeconds);
        EXPECT_EQ(box(), c.box);
        EXPECT_NE(view(), 1002);
        if (c.refused || c.box == 2) {
            ASSERT_NE(loadLayer(), nullptr);
            EXPECT_FALSE(loadLayer()->isTicking());
        }
        if (c.refused) {
            EXPECT_LT(loadLayer()->getTarget(), 40);
            ASSERT_NE(loginWindow(), nullptr);
            EXPECT_STREQ(loginWindow()->kindName(), "FullAccountLayer");
        }

        // The box's OK (or a new session for the boxes whose OK does not restart), then all works.
        c.mendIt(*this);
        if (box() == 2 || box() == 5) {
            pressBoxOk();
        } else {
            if (box() != 0) {
                PlatformManager::GetInstance()->onMessageCancelCallback();
            }
            EventManager::GetInstance()->endProcess();
        }
        ASSERT_TRUE(runUntil([this] { return view() == 1000; }, 2));
        ASSERT_TRUE(reachHome()) << "stopped at view " << view();
        EXPECT_EQ(box(), 0);
    }
}

TEST_F(StartupTest, AFailingTableIsNoLongerAskedForOnceTheConnectionFailedBoxIsUp)
{
    http.setReply("/ct.png", { 404, "", "text/plain" });
    launch();
    ASSERT_TRUE(runUntil([this] { return box() != 0; }, 60));
    EXPECT_EQ(box(), 2);
    // A retry sent just before the box may still be on its way to the server: let it finish first.
    ASSERT_TRUE(runUntil([] { return engine::WebClient::shared().pendingCount() == 0; }, 10));
    const int asked = http.hits("/ct.png");
    // At least one retry: how many fit before the box depends on how fast the machine answers.
    EXPECT_GE(asked, 2);
    EXPECT_FALSE(Downloader::GetInstance()->isDownloadingTables());
    runSeconds(5);
    EXPECT_EQ(http.hits("/ct.png"), asked);
}

TEST_F(StartupTest, TheScreenKeepsDrawingWhileTheConfigurationServerNeverAnswers)
{
    http.hold(StartupSamples::kConfigPath);
    launch();
    // A download on the drawing thread would stop the frames for its 10 s time-out.
    int frames = 0;
    ASSERT_TRUE(runUntil([&] {
        ++frames;
        return box() != 0;
    }, 1000));
    EXPECT_EQ(box(), 5);
    EXPECT_GT(frames, 200);
    EXPECT_FALSE(DataManager::GetInstance()->networkOk);
    EXPECT_EQ(view(), 1000);
    http.release(StartupSamples::kConfigPath);
}

TEST_F(StartupTest, StallCounterNeverTripsWhileCountedAnswersKeepArriving)
{
    // Every answer waits in the server. Each answer the bar counts is let go only after 1,000 ticks,
    // far slower than the bar moves; the others go at once. The waits add up to many times 1,500
    // ticks, but each counted answer is a rise of the target, so the connection-failed box never shows.
    const std::set<int> counted = { 1, 2, 3, 9, 82, 129, 266, 232, 48, 52, 101 };
    game.setHoldAnswers(true);
    launch();
    int longest = 0;
    int slowAnswers = 0;
    bool boxShown = false;
    for (int round = 0; round < 80 && !viewShown(1002) && !boxShown; ++round) {
        if (!runUntil([this] { return game.heldAnswers() > 0 || viewShown(1002) || box() != 0; }, 30)) {
            break;
        }
        boxShown = boxShown || box() != 0;
        if (game.heldAnswers() == 0) {
            continue;
        }
        if (counted.count(game.nextHeldId()) != 0) {
            for (int i = 0; i < 1000 && !boxShown; ++i) {
                step();
                boxShown = box() != 0;
            }
            ++slowAnswers;
            if (LoadLayer* layer = loadLayer()) {
                longest = std::max(longest, layer->getStallCount());
            }
        }
        // The game stands still until the released frame has reached the client; then the frame that
        // hands it on and the one that counts it.
        const size_t queued = ConnManager::GetInstance()->queuedFrameCount();
        ASSERT_TRUE(game.releaseAnswer());
        ASSERT_TRUE(waitInRealTime([&] { return ConnManager::GetInstance()->queuedFrameCount() > queued; }))
            << "the released answer never reached the client";
        step();
        step();
        boxShown = boxShown || box() != 0;
    }
    game.setHoldAnswers(false);
    while (game.releaseAnswer()) {
    }
    EXPECT_FALSE(boxShown);
    EXPECT_GE(slowAnswers, 11);
    // The waits were long enough to matter: the counter ran to 1,000 ticks between answers.
    EXPECT_GE(longest, 999);
    EXPECT_TRUE(reachHome());
    EXPECT_EQ(box(), 0);
}

TEST_F(StartupTest, UnconfirmedOrdersAreSentAgainAfterARestartAndRemovedWhenConfirmed)
{
    game.setConfirmOrders(false);
    launch();
    ASSERT_TRUE(reachHome());
    const std::string key = SynDatamanager::getInstance()->getLostOrderKey();
    const std::string order = "channel=alipay&result=paid|sig=42";
    SynDatamanager::getInstance()->addMayLostOrder(order);
    SynDatamanager::getInstance()->handleLostOrder();
    ASSERT_TRUE(game.waitForId(154, 1, 5000));
    runSeconds(1);
    EXPECT_EQ(userDefaults().getString(key), order);

    // A new process: only the device store remembers the order.
    EventManager::GetInstance()->endProcess();
    SynDatamanager::getInstance()->reset();
    game.setConfirmOrders(true);
    ASSERT_TRUE(runUntil([this] { return view() == 1000; }, 2));
    ASSERT_TRUE(reachHome());
    // What the home page does when it is shown.
    SynDatamanager::getInstance()->initLostOrder();
    ASSERT_TRUE(game.waitForId(154, 2, 5000));
    ASSERT_TRUE(runUntil([&] { return userDefaults().getString(key).empty(); }, 5));
    std::vector<std::string> sentOrders;
    for (const auto& frame : game.frames()) {
        size_t offset = 0;
        std::string text;
        if (frame.id == 154 && SampleGameServer::readString(frame.body, offset, text)) {
            sentOrders.push_back(text);
        }
    }
    EXPECT_EQ(sentOrders, (std::vector<std::string> { order, order }));
}

} // namespace
