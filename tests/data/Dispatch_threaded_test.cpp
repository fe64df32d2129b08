// The dispatcher against the local game server over loopback: a login answer and the pushes that
// follow it reach the stores and are announced in arrival order; the server closing the connection
// reaches the current scene after them, as a network-error box only where a loss goes back to login.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DispatchFixture.h"
#include "data/AppSettings.h"
#include "engine/UserDefaults.h"
#include "framework/FuncHelper.h"
#include "net/AccountMessages.h"
#include "net/ConnManager.h"
#include "support/TestGameServer.h"

using namespace dispatchtest;
using wire::WireEncoder;

namespace {

const TestGameServer::Key kInitialKey = { 41, 7, 199, 88, 3, 250, 16, 123 };
constexpr int32_t kOwnId = 70001;

// What the server answers a login with: the login answer, then the pushes of a new session.
std::vector<std::pair<int, WireEncoder>> loginAnswers()
{
    return {
        { 1, WireEncoder().byte(1).i32(kOwnId).str("Nick").str("hi").byte('m').i32(11).i32(12).byte(1).byte(0).byte(1) },
        { 2, WireEncoder().i32(30).i32(5000).i32(77).byte(1) },
        { 3, baseData() },
        { 48, WireEncoder().i32(1).i32(1).i32(4).i32(0) },
        { 52, WireEncoder().boolean(false).i32(0).records32({}) },
        { 129, WireEncoder().records32({ WireEncoder().i32(7).i32(70).str("Win").str("games").i32(5).i32(0).i32(0).i32(0).i32(0) }) },
        { 97, WireEncoder().records32({ WireEncoder().i32(1).i32(3) }) },
        { 232, WireEncoder().i32(1000).i32(10) },
    };
}

// Counts pings that reach the screens.
class Listener : public engine::Ref
{
public:
    explicit Listener(int* count) : m_count(count)
    {
        engine::NotificationCenter::shared().addObserver(this, callfuncO_selector(Listener::heard), "EVENT_ACK_PING_ACK");
    }
    ~Listener() override { engine::NotificationCenter::shared().removeObserver(this, "EVENT_ACK_PING_ACK"); }

private:
    void heard(engine::Ref*) { ++*m_count; }
    int* m_count;
};

class DispatchOverLoopback : public DispatchFixture
{
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        std::copy(kInitialKey.begin(), kInitialKey.end(), AppSettings::shared().scramblerInitialKey.begin());
        server.setInitialKey(kInitialKey);
        server.setFrameHandler([](TestGameServer& s, const TestGameServer::Frame& frame) {
            if (frame.id != 1) {
                return;
            }
            for (const auto& answer : loginAnswers()) {
                s.sendFrame(answer.first, answer.second.bytes());
            }
        });
        ASSERT_TRUE(server.start());
        EventManager::GetInstance()->startProcess();
    }
    void TearDown() override
    {
        ConnManager::GetInstance()->dropConnection();
        server.stop();
        DispatchFixture::TearDown();
    }

    // Steps the engine (and so the drain) until the condition holds or 10 s have passed.
    bool stepUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void connectAndLogIn()
    {
        ConnManager* conn = ConnManager::GetInstance();
        ASSERT_TRUE(conn->ConnectServer("127.0.0.1", server.port()));
        ASSERT_TRUE(stepUntil([&] { return conn->getConnError() != ConnManager::kPendingResult; }));
        ASSERT_EQ(conn->getConnError(), 0);
        LoginRequest login;
        for (size_t i = 0; i < login.keyBlock.size(); ++i) {
            login.keyBlock[i] = static_cast<uint8_t>(17 * i + 3);
        }
        login.loginText = LoginRequest::makeLoginText("acc", "pw", "", "desk");
        ASSERT_TRUE(conn->send(&login));
        ASSERT_TRUE(stepUntil([&] { return names().size() >= 10; }));
    }

    TestGameServer server;
};

TEST_F(DispatchOverLoopback, LoginAndPushesThenTheLossOnABackToLoginScene)
{
    probe = [](DataManager& d) {
        return std::to_string(d.self.userId) + " " + std::to_string(d.self.diamonds) + " " + std::to_string(d.self.level)
            + " " + std::to_string(d.currentTasks.size()) + " " + std::to_string(d.stageValues.size()) + " "
            + std::to_string(d.coinsPerDiamond);
    };
    connectAndLogIn();

    EXPECT_EQ(names(), (std::vector<std::string> { "EVENT_ACK_LOGIN_ACK", "EVENT_ACK_UPDATE_PRIVATE_INFO",
                           "EVENT_ACK_UPDATE_BASE_INFO", "EVENT_USER_UPDATE_NOTIFY_LOGIN",
                           "EVENT_ACK_UPDATE_BASE_INFO_PROFILE", "EVENT_ACK_USER_BUILD_INFO",
                           "EVENT_ACK_USER_CARD_DEVELOP_INFO", "EVENT_ACK_USER_CURRENT_TASK", "EVENT_ACK_STAGE_USER",
                           "EVENT_ACK_USER_EXCHANGE_RATE" }));
    // Each notice saw the store with its own answer in and the later ones not yet.
    const std::vector<std::string> held = { "70001 0 0 0 0 -1", "70001 30 0 0 0 -1", "70001 30 7 0 0 -1",
        "70001 30 7 0 0 -1", "70001 30 7 0 0 -1", "70001 30 7 0 0 -1", "70001 30 7 0 0 -1", "70001 30 7 1 0 -1",
        "70001 30 7 1 1 -1", "70001 30 7 1 1 1000" };
    for (size_t i = 0; i < held.size() && i < delivered.size(); ++i) {
        EXPECT_EQ(delivered[i].held, held[i]) << delivered[i].name;
    }
    EXPECT_EQ(GameResManager::getInstance()->getUserBuildList().size(), 1u);
    EXPECT_TRUE(effects.empty());

    server.closeClient();
    ASSERT_TRUE(stepUntil([&] { return !effects.empty(); }));
    EXPECT_EQ(effects, (Effects { "network error box" }));
    runFrames(5);
    EXPECT_EQ(effects.size(), 1u) << "the loss is reported once";
}

TEST_F(DispatchOverLoopback, NoBoxOnTheLogoOrLoadingScene)
{
    screens.backToLogin = false;
    connectAndLogIn();
    server.closeClient();
    ASSERT_TRUE(server.waitForClientGone(5000));
    ConnManager* conn = ConnManager::GetInstance();
    ASSERT_TRUE(stepUntil([&] { return !conn->isConnected(); }));
    runFrames(10);
    EXPECT_TRUE(effects.empty());
}

// A store login answer closes the connection from this side (no loss is reported); a refusal leaves
// it open and the keys untouched.
TEST_F(DispatchOverLoopback, StoreLoginClosesTheConnectionOnlyWhenItSucceeds)
{
    for (int32_t result : { 0, 1 }) {
        SCOPED_TRACE(result);
        int answered = 0;
        server.setFrameHandler([result](TestGameServer& s, const TestGameServer::Frame& frame) {
            if (frame.id == 257) {
                s.sendFrame(257, WireEncoder().i32(result).str("tok").str("acc").str("pw").bytes());
                // Handled right after the answer, so its arrival shows that the answer was handled.
                s.sendFrame(7, {});
            }
        });
        Listener none(&answered);
        ConnManager* conn = ConnManager::GetInstance();
        const int accepted = server.clientsAccepted();
        ASSERT_TRUE(conn->ConnectServer("127.0.0.1", server.port()));
        ASSERT_TRUE(stepUntil([&] { return conn->isConnected() && server.clientsAccepted() > accepted; }));
        UserAndroidSdkLoginRequest login;
        login.storeLoginText = "store text";
        ASSERT_TRUE(conn->send(&login));
        if (result == 1) {
            ASSERT_TRUE(stepUntil([&] { return server.waitForClientGone(1); }));
            runFrames(10);
        } else {
            ASSERT_TRUE(stepUntil([&] { return answered > 0; }));
            EXPECT_TRUE(conn->isConnected());
            EXPECT_EQ(FuncHelper::getPlayerData(FuncHelper::kAccount), "");
        }
        EXPECT_EQ(engine::UserDefaults::shared().getBool("platformLogin"), result == 1);
        EXPECT_TRUE(effects.empty()) << "no loss report";
    }
}

} // namespace
