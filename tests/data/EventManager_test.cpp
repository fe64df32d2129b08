// The dispatcher's life cycle on the drawing thread: one drain however often it is started, the drain
// in arrival order with the loss last, a session end from outside and from inside the drain, the
// connection loss by scene, and the scene changes through the view manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DispatchFixture.h"
#include "data/AppSettings.h"
#include "data/GameTimer.h"
#include "data/SynDatamanager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/TransitionFade.h"
#include "framework/Downloader.h"
#include "framework/ViewManager.h"
#include "framework/ViewManagerScreens.h"
#include "net/ConnManager.h"
#include "net/PlayerMessages.h"
#include "support/TestGameServer.h"
#include "widgets/BaseScene.h"

using namespace dispatchtest;
using wire::WireEncoder;

namespace {

// Calls a function when a notification arrives.
class Listener : public engine::Ref
{
public:
    Listener(const std::string& name, std::function<void()> action) : m_name(name), m_action(std::move(action))
    {
        engine::NotificationCenter::shared().addObserver(this, callfuncO_selector(Listener::heard), name);
    }
    ~Listener() override { engine::NotificationCenter::shared().removeObserver(this, m_name); }

private:
    void heard(engine::Ref*) { m_action(); }

    std::string m_name;
    std::function<void()> m_action;
};

class EventManagerTest : public DispatchFixture
{
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        // A manager without a socket whose receive key is the initial key again, so that frames can be
        // handed to it as the receive thread would.
        conn().ConnectServer("127.0.0.1", 0);
        std::copy(AppSettings::shared().scramblerInitialKey.begin(), AppSettings::shared().scramblerInitialKey.end(),
            m_key.begin());
    }
    void TearDown() override
    {
        conn().dropConnection();
        DispatchFixture::TearDown();
    }

    static ConnManager& conn() { return *ConnManager::GetInstance(); }
    static EventManager& events() { return *EventManager::GetInstance(); }

    // Frames arriving from the server, scrambled as the server sends them.
    void arrive(const std::vector<std::pair<int, WireEncoder>>& frames)
    {
        TestGameServer::Bytes stream;
        for (const auto& f : frames) {
            wire::Bytes bytes = wire::frame(f.first, f.second);
            TestGameServer::scramble(bytes.data(), bytes.size(), m_key);
            stream.insert(stream.end(), bytes.begin(), bytes.end());
        }
        ASSERT_EQ(conn().OnRecvData(stream.data(), static_cast<unsigned int>(stream.size()), nullptr),
            static_cast<int>(stream.size()));
    }
    static WireEncoder money(int32_t diamonds) { return WireEncoder().i32(diamonds).i32(5000).i32(77).byte(1); }

    TestGameServer::Key m_key {};
};

TEST_F(EventManagerTest, StartingTwiceDrainsOncePerFrame)
{
    events().startProcess();
    events().startProcess();
    EXPECT_EQ(conn().getDataProcess(), &events());
    int updates = 0;
    for (const engine::Scheduler::TimerInfo& t : engine::Scheduler::shared().timersOf(&events())) {
        updates += t.isUpdate && !t.paused ? 1 : 0;
    }
    EXPECT_EQ(updates, 1);

    // One frame: every queued answer in arrival order, then the loss once.
    arrive({ { 2, money(30) }, { 7, WireEncoder() }, { 2, money(31) } });
    conn().OnClose(nullptr);
    step();
    EXPECT_EQ(names(), (std::vector<std::string> { "EVENT_ACK_UPDATE_PRIVATE_INFO", "EVENT_ACK_PING_ACK",
                           "EVENT_ACK_UPDATE_PRIVATE_INFO" }));
    EXPECT_EQ(store().self.diamonds, 31);
    EXPECT_EQ(effects, (Effects { "network error box" }));
    step();
    EXPECT_EQ(effects.size(), 1u) << "the loss is reported once";
}

TEST_F(EventManagerTest, EndingTheSessionLeavesAFreshStoreAndTheLogoScreen)
{
    events().startProcess();
    store().self.userId = 70001;
    store().self.diamonds = 12;
    store().pushRoomMessage(ResponsePtr(new PingResponse()));
    GameResManager::getInstance();
    ASSERT_NE(GameTimer::getExistingInstance(), nullptr);
    Downloader::GetInstance()->setUrls({ "http://t.host/bi.png" });
    Downloader::GetInstance()->downloadRes();
    SynDatamanager::getInstance()->startDownload("pics.host/1/p.png");
    ASSERT_TRUE(SynDatamanager::getInstance()->isInDownload("http://pics.host/1/p_s.png"));
    // A loss and an answer that arrive before the end are never handed on.
    arrive({ { 2, money(30) } });
    conn().OnClose(nullptr);

    events().endProcess();

    EXPECT_EQ(store().self.userId, 0);
    EXPECT_EQ(store().self.diamonds, 0);
    EXPECT_EQ(store().roomMessageCount(), 0u);
    EXPECT_TRUE(store().announcementShown);
    EXPECT_EQ(GameTimer::getExistingInstance(), nullptr);
    EXPECT_FALSE(Downloader::GetInstance()->isDownloadingTables());
    EXPECT_FALSE(SynDatamanager::getInstance()->isInDownload("http://pics.host/1/p_s.png"));
    EXPECT_FALSE(events().isProcessing());
    EXPECT_EQ(effects, (Effects { "web view closed", "view 1000 fade 0" }));

    // Started again (the next loading screen): nothing of the old session arrives.
    events().startProcess();
    runFrames(3);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(store().self.diamonds, 0);
    EXPECT_EQ(effects.size(), 2u) << "no network error box for the old connection";
}

// The log-in and registration dialogs end the session from an answer's observer.
TEST_F(EventManagerTest, EndingTheSessionInsideTheDrainStopsIt)
{
    events().startProcess();
    int endings = 0;
    Listener ender("EVENT_ACK_PING_ACK", [&] {
        ++endings;
        // A frame that arrives while the drain runs belongs to the old session too.
        arrive({ { 2, money(40) } });
        events().endProcess();
    });
    arrive({ { 2, money(30) }, { 7, WireEncoder() }, { 2, money(31) }, { 145, WireEncoder().records32({}) } });
    conn().OnClose(nullptr);
    step();

    EXPECT_EQ(endings, 1);
    EXPECT_EQ(names(), (std::vector<std::string> { "EVENT_ACK_UPDATE_PRIVATE_INFO", "EVENT_ACK_PING_ACK" }));
    EXPECT_EQ(store().self.diamonds, 0) << "nothing reaches the rebuilt store";
    EXPECT_TRUE(store().announcementShown);
    EXPECT_EQ(effects, (Effects { "web view closed", "view 1000 fade 0" }));

    events().startProcess();
    runFrames(3);
    EXPECT_EQ(delivered.size(), 2u);
    EXPECT_EQ(store().self.diamonds, 0);
    EXPECT_EQ(effects.size(), 2u) << "no stale loss";
}

// An observer that ends the session stops the rest of its own answer too.
TEST_F(EventManagerTest, EndingTheSessionFromAnAnswersFirstNoticeStopsTheAnswer)
{
    Listener lock("EVENT_ACK_ROOM_LOCK", [&] { events().endProcess(); });
    deliver(201, WireEncoder().i32(1));
    EXPECT_FALSE(store().roomInfo.locked) << "the lock answer stops before the rebuilt store";
    EXPECT_EQ(names(), (std::vector<std::string> { "EVENT_ACK_ROOM_LOCK" }));

    // Ended from the notice a store posts itself, before the answer's own notice.
    delivered.clear();
    Listener letters("EVENT_ACK_USER_HAS_NOREADLETTER", [&] { events().endProcess(); });
    WireEncoder unread;
    unread.records32({}).i32(0).records32({});
    deliver(121, unread);
    EXPECT_EQ(names(), (std::vector<std::string> { "EVENT_ACK_USER_HAS_NOREADLETTER" }));
}

TEST_F(EventManagerTest, ConnectionLossByScene)
{
    struct SceneCase {
        const char* name;
        bool hasScene;
        bool backToLogin;
        Effects shown;
    };
    const std::vector<SceneCase> scenes = {
        { "back-to-login scene", true, true, { "network error box" } },
        { "logo or loading scene", true, false, {} },
        { "no scene", false, true, {} },
    };
    for (const SceneCase& c : scenes) {
        SCOPED_TRACE(c.name);
        effects.clear();
        screens.hasScene = c.hasScene;
        screens.backToLogin = c.backToLogin;
        events().onConnClose();
        EXPECT_EQ(effects, c.shown);
    }
}

// The default screens: the view manager and its current scene, with the package's layouts (the room
// is built from them).
class ViewManagerScreensTest : public EventManagerTest
{
protected:
    Setup setup() const override { return packageSetup(); }
    void SetUp() override
    {
        EventManagerTest::SetUp();
        events().setScreens(ViewManagerScreens::shared());
    }
    static engine::TransitionFade* pendingFade()
    {
        return dynamic_cast<engine::TransitionFade*>(engine::Director::shared().transitionState().pending);
    }
};

TEST_F(ViewManagerScreensTest, RoomEntryFadesIntoTheRoomAndTheSessionEndReturnsToTheLogo)
{
    // Without a current scene the refusal shows nothing and nothing breaks.
    store().UiTexts.set("roomcreatetip3", "no seat");
    WireEncoder refused;
    refused.byte(3).i32(0).i32(0).i32(3).i32(4).i32(5).i32(6);
    deliver(193, refused);
    EXPECT_EQ(views().getCurrentView(), nullptr);
    events().onConnClose();

    WireEncoder entered;
    entered.byte(0).i32(901).i32(50).i32(3).i32(4).i32(5).i32(6).i32(7).str("Deck 1").i32(8);
    deliver(193, entered);
    EXPECT_EQ(views().getCurrentViewType(), 1005);
    ASSERT_NE(pendingFade(), nullptr);
    EXPECT_FLOAT_EQ(pendingFade()->duration(), 1.0f);
    runSeconds(1.5);
    ASSERT_NE(views().getCurrentView(), nullptr);
    EXPECT_TRUE(views().getCurrentView()->isBackToLogin());

    events().endProcess();
    EXPECT_EQ(views().getCurrentViewType(), 1000);
    step();
    BaseScene* logo = views().getCurrentView();
    ASSERT_NE(logo, nullptr);
    EXPECT_STREQ(logo->kindName(), "LogoScene");
    EXPECT_FALSE(logo->isBackToLogin());
    // The logo screen is built again when the session ends while it is current.
    events().endProcess();
    step();
    EXPECT_NE(views().getCurrentView(), logo);
}

TEST_F(ViewManagerScreensTest, OwnExitShowsTheHallWithoutAFade)
{
    store().self.userId = 70001;
    deliver(197, WireEncoder().i32(70001));
    EXPECT_EQ(views().getCurrentViewType(), 1004);
    ASSERT_NE(pendingFade(), nullptr);
    EXPECT_FLOAT_EQ(pendingFade()->duration(), 0.0f);
    EXPECT_EQ(effects, (Effects { "request 147" }));
}

} // namespace
