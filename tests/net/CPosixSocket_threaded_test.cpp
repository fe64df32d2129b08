#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "net/CPosixSocket.h"
#include "net/iSocketNotify.h"
#include "support/StalledListener.h"
#include "support/TestGameServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes every byte and counts the reports.
class CountingNotify : public iSocketNotify
{
public:
    void OnConnected(bool connected, void*) override { outcome = connected ? 1 : 0; }
    void OnClose(void*) override { ++closes; }
    int OnRecvData(void*, unsigned int n, void*) override { return static_cast<int>(n); }

    std::atomic<int> outcome { -1 };
    std::atomic<int> closes { 0 };
};

bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Starts the socket's connect to a port of this machine, its outcome reported to `notify`.
bool connectTo(CPosixSocket& socket, CountingNotify& notify, uint16_t port)
{
    socket.Init(&notify, nullptr);
    return socket.Connect("127.0.0.1", port);
}

// The connect was reported as made within the deadline.
bool connected(const CountingNotify& notify)
{
    return waitFor([&] { return notify.outcome.load() == 1; });
}

// How long Stop may take. What it must not wait for lasts as long as the peer stays silent (for good
// here) or the system's connect time-out (minutes), so a loaded machine stays far inside this.
constexpr long long kStopLimitMs = 5000;

long long millisSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

} // namespace

// With the server not reading and a small receive buffer, the system takes only part of what is
// queued; the rest stays queued and, once the server reads again, everything arrives whole and in order.
TEST(PosixSocket, PartialSendsArriveWholeAndInOrder)
{
    TestGameServer server;
    server.setReceiveBufferSize(4096);
    server.setRawMode(true);
    server.setReading(false);
    ASSERT_TRUE(server.start());

    CountingNotify notify;
    CPosixSocket socket;
    ASSERT_TRUE(connectTo(socket, notify, server.port()));
    ASSERT_TRUE(connected(notify));

    const int total = 8 * 1024 * 1024;
    std::vector<uint8_t> pattern(total);
    for (int i = 0; i < total; ++i) {
        pattern[i] = static_cast<uint8_t>((i * 7) ^ (i >> 9));
    }
    for (int at = 0; at < total; at += 60000) {
        ASSERT_TRUE(socket.SendData(pattern.data() + at, std::min(60000, total - at)));
    }
    // Let the send thread run into the full buffers.
    int sent = -1;
    waitFor([&] {
        int now = socket.GetSendLen();
        bool still = now == sent;
        sent = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return still && now > 0;
    });
    EXPECT_LT(socket.GetSendLen(), total) << "the system took everything; the partial path was not reached";

    server.setReading(true);
    ASSERT_TRUE(server.waitForRawBytes(total, 30000));
    EXPECT_TRUE(server.rawReceived() == pattern);
    EXPECT_EQ(total, socket.GetSendLen());
    EXPECT_EQ(0, notify.closes.load());
    socket.Stop();
}

// A frame written right after another one goes out at once instead of waiting for the server to
// acknowledge the first (the server delays its acknowledgements); the round-trip benchmark measures it.
TEST(PosixSocket, SmallWritesAreNotHeldBack)
{
    TestGameServer server;
    ASSERT_TRUE(server.start());
    CountingNotify notify;
    CPosixSocket socket;
    ASSERT_TRUE(connectTo(socket, notify, server.port()));
    ASSERT_TRUE(connected(notify));
    EXPECT_TRUE(socket.IsNoDelay());
    socket.Stop();
}

TEST(PosixSocket, StopReturnsPromptlyWhilePeerIsSilent)
{
    TestGameServer server;
    ASSERT_TRUE(server.start());
    CountingNotify notify;
    CPosixSocket* socket = new CPosixSocket();
    ASSERT_TRUE(connectTo(*socket, notify, server.port()));
    ASSERT_TRUE(connected(notify));
    ASSERT_TRUE(server.waitForClient(5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // both threads now wait

    auto start = Clock::now();
    socket->Stop();
    EXPECT_LT(millisSince(start), kStopLimitMs);
    EXPECT_TRUE(socket->CanRelease());
    socket->Release();
    EXPECT_TRUE(server.waitForClientGone(5000));
    EXPECT_EQ(0, notify.closes.load()) << "a close by the owner is never reported";
}

TEST(PosixSocket, StopReturnsPromptlyWhileConnectIsPending)
{
    StalledListener stalled;
    ASSERT_TRUE(stalled.start());
    CountingNotify notify;
    CPosixSocket socket;
    ASSERT_TRUE(connectTo(socket, notify, stalled.port()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(-1, notify.outcome.load()) << "the connect should still be pending";

    auto start = Clock::now();
    socket.Stop();
    EXPECT_LT(millisSince(start), kStopLimitMs);
    EXPECT_EQ(-1, notify.outcome.load()) << "nothing is reported after a close";
    EXPECT_FALSE(socket.IsConnected());
}
