#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "common/EngineTestFixture.h"
#include "common/WireEncoder.h"
#include "data/AppSettings.h"
#include "data/DataManager.h"
#include "engine/MemoryUserDefaults.h"
#include "framework/NativeCallQueue.h"
#include "framework/PlatformManager.h"
#include "net/ConnManager.h"
#include "support/TestGameServer.h"

namespace {

const TestGameServer::Key kInitialKey = { 23, 181, 7, 94, 210, 61, 138, 245 };

// The platform manager's requests over a real loopback connection to the local game server.
class PlatformLinkTest : public EngineTestFixture
{
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        DataManager::destoryInstance();
        NativeCallQueue::shared().reset();
        platform().reset();
        std::copy(kInitialKey.begin(), kInitialKey.end(), AppSettings::shared().scramblerInitialKey.begin());
        server.setInitialKey(kInitialKey);
        ASSERT_TRUE(server.start());
        DataManager::GetInstance()->self.userId = 4321;
    }
    void TearDown() override
    {
        // The socket's threads end here, before the server goes.
        ConnManager::GetInstance()->dropConnection();
        server.stop();
        platform().reset();
        DataManager::destoryInstance();
        EngineTestFixture::TearDown();
    }

    static PlatformManager& platform() { return *PlatformManager::GetInstance(); }

    bool connect()
    {
        return ConnManager::GetInstance()->ConnectServer("127.0.0.1", server.port()) && server.waitForClient(5000);
    }

    // The next frame from the client, or id 0 when none came in time.
    TestGameServer::Frame next(int timeoutMs = 5000)
    {
        TestGameServer::Frame frame;
        if (!server.nextFrame(frame, timeoutMs)) {
            frame.id = 0;
        }
        return frame;
    }

    TestGameServer server;
};

// A location is sent only with a fix: both values within 0.000001 of 0 is no fix.
TEST_F(PlatformLinkTest, LocationThreshold)
{
    ASSERT_TRUE(connect());
    struct Case {
        double latitude;
        double longitude;
        bool sent;
    };
    const Case cases[] = {
        { 0.0000005, -0.0000005, false },
        { 0.0, 0.0, false },
        { 0.000001, -0.000001, false },
        { 0.0000005, 30.1, true },
        { -0.0000011, 0.0, true },
        { -33.87, 151.21, true },
    };
    for (const Case& c : cases) {
        platform().sendLBSLocation(c.latitude, c.longitude);
    }
    // Only the sent ones arrive, in order, each with the own user id.
    for (const Case& c : cases) {
        if (!c.sent) {
            continue;
        }
        SCOPED_TRACE(std::to_string(c.latitude) + "," + std::to_string(c.longitude));
        TestGameServer::Frame frame = next();
        ASSERT_EQ(177, frame.id);
        EXPECT_EQ(wire::WireEncoder().i32(4321).f64(c.latitude).f64(c.longitude).bytes(), frame.body);
    }
    TestGameServer::Frame extra = next(200);
    EXPECT_EQ(0, extra.id);
}

// The rating page always opens; message 135 "rated" goes out only while the device has the game as
// not rated yet.
TEST_F(PlatformLinkTest, RatingReportOnlyWhileNotRated)
{
    ASSERT_TRUE(connect());
    for (int state : { 1, 2 }) {
        userDefaults().setInt("surggest4321", state);
        platform().openSurggestUrl("https://rate.example");
    }
    userDefaults().remove("surggest4321");
    platform().openSurggestUrl("https://rate.example");
    TestGameServer::Frame frame = next();
    EXPECT_EQ(135, frame.id);
    EXPECT_EQ(wire::WireEncoder().byte(1).bytes(), frame.body);
    EXPECT_EQ(0, next(200).id);
}

// The store login connects to "si", sends 257 with a fresh key block and the text exactly as given,
// and switches the keys: the next request reaches the server under the block's keys. After a store
// login has succeeded nothing is sent at all.
TEST_F(PlatformLinkTest, StoreLoginSendsItsTextUnderAFreshKeyBlock)
{
    platform().setStoreLoginPort(server.port());
    DataManager::GetInstance()->ServerConfig.set("si", "127.0.0.1");
    const std::string text = "uid=7&nick=Ann&token=a==";
    platform().handlePlatformLogin(text);
    TestGameServer::Frame login = next();
    ASSERT_EQ(257, login.id);
    ASSERT_EQ(ConnManager::kKeyBlockBytes + 2 + text.size(), login.body.size());
    EXPECT_EQ(wire::WireEncoder().str(text).bytes(),
        wire::Bytes(login.body.begin() + ConnManager::kKeyBlockBytes, login.body.end()));
    EXPECT_TRUE(login.checksumMatches);
    platform().sendLBSLocation(1.0, 2.0);
    TestGameServer::Frame after = next();
    EXPECT_EQ(177, after.id);
    EXPECT_TRUE(after.checksumMatches);

    ConnManager::GetInstance()->dropConnection();
    ASSERT_TRUE(server.waitForClientGone(5000));
    const int accepted = server.clientsAccepted();
    userDefaults().setBool("platformLogin", true);
    platform().handlePlatformLogin(text);
    EXPECT_FALSE(server.waitForClient(300));
    EXPECT_EQ(accepted, server.clientsAccepted());
}

// The Java part may ask for the portrait path on a thread of its own: it gets the path computed on the
// drawing thread when the camera or the photos were opened, never a computation off that thread.
TEST_F(PlatformLinkTest, PortraitPathOnAnotherThread)
{
    NativeCallQueue::shared().bindDrawingThread();
    platform().openPhotoes();
    const std::string path = PlatformManager::getBigPortraitPicPath();
    ASSERT_NE(std::string::npos, path.find("4321_pic_"));
    std::string seen;
    std::thread other([&] { seen = PlatformManager::getBigPortraitPicPath(); });
    other.join();
    EXPECT_EQ(path, seen);
}

} // namespace
