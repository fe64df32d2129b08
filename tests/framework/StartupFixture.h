#pragma once

// The client's real start-up against the local game and HTTP servers over loopback: a run-time copy of
// the package pointed at the servers, the real HTTP transports, the connection manager's socket, and
// the manual clock stepped by the test (with short real pauses so the socket and HTTP threads work).

#include "common/TempFolder.h"
#include "common/ViewTestFixture.h"
#include "data/AppSettings.h"
#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/EventManager.h"
#include "data/SynDatamanager.h"
#include "engine/BlockingHttp.h"
#include "engine/CurlWebTransport.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/WebClient.h"
#include "framework/ClientWiring.h"
#include "framework/Downloader.h"
#include "framework/GameApp.h"
#include "framework/LoadLayer.h"
#include "framework/LoadScene.h"
#include "framework/LogoLayer.h"
#include "framework/LogoScene.h"
#include "framework/PlatformBridge.h"
#include "framework/PlatformManager.h"
#include "framework/StartupLinks.h"
#include "framework/ViewManager.h"
#include "net/ConnManager.h"
#include "support/LocalHttpServer.h"
#include "support/SampleGameServer.h"
#include "support/StartupSamples.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The Java part as the tests play it: every call is taken and written down as "name" or "name: args".
class RecordingBridge : public PlatformBridge
{
public:
    std::vector<std::string> calls;

    bool take(const std::string& call)
    {
        calls.push_back(call);
        return true;
    }
    bool has(const std::string& call) const
    {
        for (const std::string& c : calls) {
            if (c == call) {
                return true;
            }
        }
        return false;
    }

    bool getLocation() override { return take("getLocation"); }
    bool downlaodNewVersionGame(const std::string& url) override { return take("downlaodNewVersionGame: " + url); }
    bool haveEvaluation(const std::string& url) override { return take("haveEvaluation: " + url); }
    bool showWebView() override { return take("showWebView"); }
    bool removeWebView() override { return take("removeWebView"); }
    bool sendMsg() override { return take("sendMsg"); }
    bool openCamera() override { return take("openCamera"); }
    bool openPhotos() override { return take("openPhotos"); }
    bool feedback() override { return take("feedback"); }
    bool setPayChannelName(const std::string& name) override { return take("setPayChannelName: " + name); }
    bool setPublishChannelName(const std::string& name) override { return take("setPublishChannelName: " + name); }
    bool commonPayParam(double, const std::string&, const std::string&, const std::string&) override
    {
        return take("commonPayParam");
    }
    bool showMessageBox(const std::string& title, const std::string&, int) override
    {
        return take("showMessageBox: " + title);
    }
    bool setPayOrder(const std::string&) override { return take("setPayOrder"); }
    bool platformLogin() override { return take("platformLogin"); }
    bool platformSwitchAccount() override { return take("platformSwitchAccount"); }
    bool platformRefreshToken(const std::string&) override { return take("platformRefreshToken"); }
    bool chengMiGame() override { return take("chengMiGame"); }
    bool happyToShare(int) override { return take("happyToShare"); }
    bool showTip(const std::string&) override { return take("showTip"); }
    int isWeiXinInstalled() override { return 0; }
    bool userRegiste() override { return take("userRegiste"); }
};

class StartupFixture : public ViewTestFixture
{
public:
    // What the package copy and the remote configuration say; tests change them before start().
    StartupSamples::Package package;
    StartupSamples::Config config;

    Setup setup() const override
    {
        Setup s = ViewTestFixture::setup();
        s.packageRoot = m_package.path();
        return s;
    }

    void SetUp() override
    {
        ASSERT_TRUE(http.start());
        ASSERT_TRUE(game.start());
        game.setPortraitHost("127.0.0.1:" + std::to_string(http.port()));
        package.configUrl = http.url(StartupSamples::kConfigPath);
        package.gamePort = game.port();
        config.tableHost = "127.0.0.1:" + std::to_string(http.port());
        config.serverList = "Server01-127.0.0.1,Server02-127.0.0.2";
        config.storeServer = "127.0.0.1";
        ASSERT_TRUE(StartupSamples::serveTables(http, std::string(DICE_TEST_FIXTURES) + "/tables"));
        rebuildPackage();
        ViewTestFixture::SetUp();
        GameResManager::destoryInstance();
        SynDatamanager::getInstance()->reset();
        ClientWiring::setHostBridge(&bridge);
        PlatformManager::GetInstance()->reset();
        PlatformManager::GetInstance()->setStoreLoginPort(game.port());
        engine::WebClient::shared().setTransport(std::make_unique<engine::CurlWebTransport>());
        engine::BlockingHttp::setShared(std::make_unique<engine::BlockingHttp>());
        loadSettings();
    }

    void TearDown() override
    {
        // The socket's threads end here, before the servers go.
        ConnManager::GetInstance()->dropConnection();
        Downloader::GetInstance()->cancelDownloads();
        engine::WebClient::shared().shutdown();
        app.reset();
        GameResManager::destoryInstance();
        SynDatamanager::getInstance()->reset();
        PlatformManager::GetInstance()->reset();
        ClientWiring::setHostBridge(nullptr);
        ViewTestFixture::TearDown();
        // The store's table records go back through the pool.
        drainPool();
        game.stop();
        http.stop();
    }

    void rebuildPackage() { ASSERT_TRUE(StartupSamples::makePackage(DICE_RESOURCES, m_package.path(), package)); }

    void loadSettings()
    {
        ASSERT_TRUE(AppSettings::shared().loadFromFile(m_package.path() + "settings.json"));
        game.setInitialKey(AppSettings::shared().scramblerInitialKey);
    }

    void serveConfig() { http.setReply(StartupSamples::kConfigPath, { 200, StartupSamples::configXml(config), "text/xml" }); }

    // The application's launch, as the surface hook does it.
    void launch()
    {
        serveConfig();
        app = std::make_unique<GameApp>();
        ASSERT_TRUE(app->launch());
    }

    // Game time runs at most this many times faster than real time while a test waits in runUntil.
    // The client's own limits (the loading bar's stall box, the busy indicator's time-outs) count game
    // time, the servers' answers take real time: unpaced, a loaded machine would look to the client
    // like a server that does not answer.
    static constexpr double kMaxGameSpeed = 10;

    // Steps the clock until the condition holds; false after `seconds` of game time or 20 s of real time.
    bool runUntil(const std::function<bool()>& done, double seconds = 120)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const auto deadline = start + std::chrono::seconds(20);
        const int frames = static_cast<int>(seconds / frameInterval()) + 1;
        for (int i = 0; i < frames && Clock::now() < deadline; ++i) {
            if (done()) {
                return true;
            }
            step();
            watchProgress();
            const auto due = start
                + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>((i + 1) * frameInterval() / kMaxGameSpeed));
            std::this_thread::sleep_until(std::max(due, Clock::now() + std::chrono::microseconds(300)));
        }
        return done();
    }

    // Waits without stepping the game until the condition holds (another thread makes it true);
    // false after 10 s.
    static bool waitInRealTime(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    int view() const { return ViewManager::GetInstance()->getCurrentViewType(); }
    bool viewShown(int id)
    {
        return view() == id && !engine::Director::shared().isInTransition()
            && engine::Director::shared().runningScene() == ViewManager::GetInstance()->getCurrentView();
    }

    LogoLayer* logoLayer() const
    {
        auto* scene = dynamic_cast<LogoScene*>(ViewManager::GetInstance()->getCurrentView());
        return scene != nullptr ? scene->getContentLayer() : nullptr;
    }
    // The logo screen has entered and has no configuration download under way.
    bool configAnswered() const
    {
        return logoLayer() != nullptr && logoLayer()->isRunning() && !logoLayer()->isDownloadingConfig();
    }

    LoadLayer* loadLayer() const
    {
        auto* scene = dynamic_cast<LoadScene*>(ViewManager::GetInstance()->getCurrentView());
        return scene != nullptr ? scene->getContentLayer() : nullptr;
    }

    int postsOf(const std::string& name) const
    {
        int n = 0;
        for (const Post& p : posts()) {
            n += p.name == name ? 1 : 0;
        }
        return n;
    }

    // Records, on every step, whether the bar reached 140 before the preload's end was announced.
    void watchProgress()
    {
        if (LoadLayer* layer = loadLayer()) {
            if (layer->getShown() == LoadLayer::kProgressMax && postsOf(SynDatamanager::kPreloadDone) == 0) {
                fullBeforePreload = true;
            }
        }
    }

    // The native box on screen (0 none).
    int box() const { return PlatformManager::GetInstance()->getMessageType(); }
    // The box's OK button.
    void pressBoxOk() { PlatformManager::GetInstance()->onMessageOkCallback(); }

    LocalHttpServer http;
    SampleGameServer game;
    RecordingBridge bridge;
    std::unique_ptr<GameApp> app;
    bool fullBeforePreload = false;

private:
    TempFolder m_package;
};
