/*
 * Runs a real ConnManager over loopback against a TestGameServer, so connecting, key switching,
 * frame cutting and loss reporting go through real sockets. Link joins both ends under one initial
 * key, and the test thread drains the manager: messages and losses reach the Recorder from
 * processResponse, as strings such as "901:1:a" and "close". A typical test acts on one end, pumps
 * until enough events are in, then compares the whole list. Frames are scrambled after the link is
 * connected and sent in that order, because the keys roll on with every frame.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "net/BaseRequest.h"
#include "net/CBuf.h"
#include "net/ConnManager.h"
#include "NetProbe.h"
#include "support/StalledListener.h"

using namespace netprobe;
using Bytes = TestGameServer::Bytes;
using Events = std::vector<std::string>;

namespace {

// A request with a raw body, for the session-opening messages and follow-ups.
class RawRequest : public BaseRequest
{
public:
    RawRequest(int id, Bytes body) : BaseRequest(id), m_body(std::move(body)) {}
    // An empty body skips WriteBuf, since data() of an empty vector may be null. The first step
    // that fails ends the chain and makes the result false, and FinishFrame comes last, once the
    // body is in the buffer.
    bool WriteBuffer(CBuf* buf) override
    {
        return WriteHead(buf) && (m_body.empty() || buf->WriteBuf(m_body.data(), static_cast<int>(m_body.size())))
            && FinishFrame(buf);
    }

private:
    Bytes m_body;
};

// Each byte is seed * 13 + index * 29 + 5, modulo 256: seed 0 starts 5, 34, 63 and seed 100 starts
// 25. As 13 is odd, different seeds below 256 give blocks that differ in every byte.
Bytes keyBlock(int seed)
{
    Bytes block(ConnManager::kKeyBlockBytes);
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(seed * 13 + i * 29 + 5);
    }
    return block;
}

// One client manager against one local server, the test thread playing the drawing thread.
class Link
{
public:
    // Both ends get the same initial key before any connect, or the first frame would not decode.
    // A server that fails to start does not stop the constructor; connect() then returns false.
    Link()
    {
        ConnManager::setInitialKeySource([] {
            ConnManager::InitialKey key;
            std::copy(kInitialKey.begin(), kInitialKey.end(), key.begin());
            return key;
        });
        server.setInitialKey(kInitialKey);
        started = server.start();
        manager.setDataProcess(&recorder);
    }

    // Connects and waits for the outcome; true when connected and accepted.
    bool connect()
    {
        // Taken before connecting because a Link may connect many times: with 5 clients accepted
        // so far, the last wait below needs a sixth. The client can see its connect succeed before
        // the server has accepted it.
        int accepted = server.clientsAccepted();
        // A true ConnectServer does not mean connected, as a refused port also gives true, so the
        // outcome is waited for before it is compared with 0.
        return started && manager.ConnectServer("127.0.0.1", server.port())
            && pumpUntil([&] { return manager.getConnError() != ConnManager::kPendingResult; })
            && manager.getConnError() == 0
            && pumpUntil([&] { return server.clientsAccepted() > accepted; });
    }

    // Runs the drain as the drawing thread would until the condition holds.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // The drain comes before the check, so the condition sees what was just handed over, and
        // the deadline comes after it, so even a tiny timeout gets one full pass.
        for (;;) {
            manager.processResponse(0);
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    bool pumpUntilEvents(size_t count) { return pumpUntil([&] { return recorder.events.size() >= count; }); }

    // Keeps draining for a while, so that anything still on its way shows up.
    void settle(int ms = 150)
    {
        // The condition is never true, so this runs for the whole time and its false result means
        // nothing.
        pumpUntil([] { return false; }, ms);
    }

    // Declared first, so it is destroyed after the server and the manager.
    ProbeRegistration probe;
    TestGameServer server;
    ConnManager manager;
    Recorder recorder;
    bool started = false;
};

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

} // namespace

// What the server writes, step by step, and what the drain has handed over after each step.
TEST(ConnLink, FramesAreCutWhateverTheWritesLookLike)
{
    // The expected list is everything recorded since the link was made, not just what this step
    // adds.
    struct Step {
        std::function<void(Link&)> act;
        Events expected;
    };
    // The steps are built from the connected server, because scrambleFrame depends on how far its
    // send key has rolled.
    struct Case {
        const char* name;
        std::function<std::vector<Step>(TestGameServer&)> steps;
    };
    const Case cases[] = {
        { "two frames in one write", [](TestGameServer& s) {
              // Elements in braces are evaluated left to right, so the frames are scrambled in the
              // order they are sent.
              Bytes both = concat({ s.scrambleFrame(kProbeId, probeBody(1, "a")), s.scrambleFrame(kProbeId, probeBody(2, "b")) });
              return std::vector<Step> { { [both](Link& l) { l.server.sendRaw(both); }, { "901:1:a", "901:2:b" } } };
          } },
        { "a frame split over three writes", [](TestGameServer& s) {
              Bytes f = s.scrambleFrame(kProbeId, probeBody(7, "split"));
              // The first cut falls inside the two-byte length at offsets 2 and 3; the second, at
              // 22, is two bytes past the 20-byte head, inside the body's first i32.
              Bytes a(f.begin(), f.begin() + 3), b(f.begin() + 3, f.begin() + 22), c(f.begin() + 22, f.end());
              return std::vector<Step> {
                  { [a](Link& l) { l.server.sendRaw(a); }, {} },
                  { [b](Link& l) { l.server.sendRaw(b); }, {} },
                  { [c](Link& l) { l.server.sendRaw(c); }, { "901:7:split" } },
              };
          } },
        { "an unknown id between two good frames", [](TestGameServer& s) {
              // "after" decodes only if the skipped frame still rolled the receive key on.
              Bytes all = concat({ s.scrambleFrame(kProbeId, probeBody(1, "before")), s.scrambleFrame(kUnknownId, probeBody(5, "x")),
                                   s.scrambleFrame(kProbeId, probeBody(2, "after")) });
              return std::vector<Step> { { [all](Link& l) { l.server.sendRaw(all); }, { "901:1:before", "901:2:after" } } };
          } },
        { "a frame truncated inside an i32", [](TestGameServer& s) {
              // Two bytes stand where an i32 needs four. The frame's length is still right, so
              // only this message is dropped and the connection stays up.
              Bytes all = concat({ s.scrambleFrame(kProbeId, probeBody(1, "before")), s.scrambleFrame(kProbeId, { 0x00, 0x01 }),
                                   s.scrambleFrame(kProbeId, probeBody(2, "after")) });
              return std::vector<Step> { { [all](Link& l) { l.server.sendRaw(all); }, { "901:1:before", "901:2:after" } } };
          } },
        { "a bad magic is one loss after the frames before it", [](TestGameServer& s) {
              Bytes good = s.scrambleFrame(kProbeId, probeBody(1, "ok"));
              Bytes bad = TestGameServer::encodeFrame(kProbeId, probeBody(2, "bad"));
              bad[0] = 0x12;
              TestGameServer::Key key = TestGameServer::Key {};
              TestGameServer::scramble(bad.data(), bad.size(), key);
              // Nothing behind the bad magic is cut any more, so "901:3:never" must not show up.
              Bytes after = s.scrambleFrame(kProbeId, probeBody(3, "never"));
              Bytes all = concat({ good, bad, after });
              return std::vector<Step> { { [all](Link& l) { l.server.sendRaw(all); }, { "901:1:ok", "close" } } };
          } },
        { "peer close is one loss after the frames before it", [](TestGameServer&) {
              return std::vector<Step> { { [](Link& l) {
                                              l.server.sendFrame(kProbeId, probeBody(1, "x"));
                                              l.server.sendFrame(kProbeId, probeBody(2, "y"));
                                              l.server.closeClient();
                                          },
                                           { "901:1:x", "901:2:y", "close" } } };
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link link;
        ASSERT_TRUE(link.connect());
        for (const Step& step : c.steps(link.server)) {
            step.act(link);
            // The result is not checked, as the comparison below shows what is missing. With an
            // empty list this returns after one drain, and settle is what gives a wrongly cut
            // frame or a second "close" time to appear.
            link.pumpUntilEvents(step.expected.size());
            link.settle();
            EXPECT_EQ(step.expected, link.recorder.events);
        }
    }
}

TEST(ConnLink, ClientCloseIsNeverReported)
{
    Link link;
    ASSERT_TRUE(link.connect());
    link.server.sendFrame(kProbeId, probeBody(1, "x"));
    ASSERT_TRUE(link.pumpUntilEvents(1));
    link.manager.close();
    EXPECT_FALSE(link.manager.isConnected());
    EXPECT_TRUE(link.server.waitForClientGone(5000));
    // A close from the server's side gives a "close" event; this wait shows that the client's own
    // close does not.
    link.settle(300);
    EXPECT_EQ((Events { "901:1:x" }), link.recorder.events);
}

TEST(ConnLink, FailedConnectsReportTheirError)
{
    // A bound port that does not listen refuses connections.
    int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(blocker, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Port 0 lets the system pick a free one, which getsockname then writes back into addr for the
    // case table.
    ASSERT_EQ(0, ::bind(blocker, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
    ASSERT_EQ(0, ::getsockname(blocker, reinterpret_cast<sockaddr*>(&addr), &len));

    struct Case {
        const char* host;
        int port;
        int expected; // 0: any non-zero error
    };
    // Names under .invalid are reserved and do not resolve. The error for that depends on the
    // resolver, so any non-zero value passes.
    const Case cases[] = {
        { "127.0.0.1", ntohs(addr.sin_port), ECONNREFUSED },
        { "nothing-here.invalid", 5000, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        Link link;
        ASSERT_TRUE(link.manager.ConnectServer(c.host, c.port));
        ASSERT_TRUE(link.pumpUntil([&] { return link.manager.getConnError() != ConnManager::kPendingResult; }, 30000));
        if (c.expected != 0) {
            EXPECT_EQ(c.expected, link.manager.getConnError());
        } else {
            EXPECT_NE(0, link.manager.getConnError());
        }
        EXPECT_FALSE(link.manager.isConnected());
        link.settle(50);
        EXPECT_TRUE(link.recorder.events.empty()) << "a failed connect is not a loss";
    }
    ::close(blocker);
}

// A new connect never shows the result of the one before it: it is pending until this connect has
// an outcome.
TEST(ConnLink, ResultIsPendingUntilTheLatestConnectHasAnOutcome)
{
    StalledListener stalled;
    ASSERT_TRUE(stalled.start());
    Link link;
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.manager.ConnectServer("127.0.0.1", stalled.port()));
    link.settle(200);
    // The first connect ended with 0, so a result left over from it would show here as 0.
    EXPECT_EQ(ConnManager::kPendingResult, link.manager.getConnError());
    EXPECT_FALSE(link.manager.isConnected());
    EXPECT_TRUE(link.recorder.events.empty()) << "replacing a connection is not a loss";
}

// The server answers the session-opening request the moment it has switched its keys. The client
// must cut that answer with the switched receive key, however the threads interleave, and the
// callers' setSocketKey after the send must not disturb keys that have already rolled on.
TEST(ConnLink, InstantAnswerToTheFirstRequestUsesTheSessionKey)
{
    Link link;
    // The answer carries the request's id as its value, so the events tell which request was
    // answered. Other ids, such as 148, get no answer.
    link.server.setFrameHandler([](TestGameServer& s, const TestGameServer::Frame& f) {
        if (f.id == 1 || f.id == 4) {
            s.sendFrame(kProbeId, probeBody(f.id, "answer"));
        }
    });
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Cleared before connecting, so a loss wrongly reported for the connection being replaced
        // would spoil this round's list.
        link.recorder.events.clear();
        ASSERT_TRUE(link.connect());
        const Bytes block = keyBlock(round);
        Events expected;
        if (round % 3 == 2) {
            // Guest registration then login on one connection: each switches both keys in turn.
            Bytes reg;
            TestGameServer::putString(reg, "101");
            TestGameServer::putString(reg, "channel");
            reg.insert(reg.end(), block.begin(), block.end());
            RawRequest registration(4, reg);
            ASSERT_TRUE(link.manager.send(&registration));
            link.manager.setSocketKey(block.data());
            expected.push_back("901:4:answer");
            ASSERT_TRUE(link.pumpUntilEvents(expected.size()));
        }
        // Seeds 100 to 159 do not overlap the registration's 0 to 59, so the second key switch
        // really changes the key.
        const Bytes loginBlock = keyBlock(round + 100);
        Bytes login = loginBlock;
        TestGameServer::putString(login, "account,password,1,1,token,device");
        RawRequest request(1, login);
        ASSERT_TRUE(link.manager.send(&request));
        link.manager.setSocketKey(loginBlock.data());
        expected.push_back("901:1:answer");
        ASSERT_TRUE(link.pumpUntilEvents(expected.size()));

        // Both directions keep rolling from the session key.
        link.server.sendFrame(kProbeId, probeBody(round, "later"));
        // Round 5, for example, ends with "901:4:answer", "901:1:answer", "901:5:later".
        expected.push_back("901:" + std::to_string(round) + ":later");
        RawRequest followUp(148, {});
        ASSERT_TRUE(link.manager.send(&followUp));
        ASSERT_TRUE(link.pumpUntilEvents(expected.size()));
        EXPECT_EQ(expected, link.recorder.events);

        TestGameServer::Frame frame;
        // Registration, login and follow-up, or just the last two. The loop leaves the last frame
        // in place, which must be the follow-up with id 148.
        int framesExpected = round % 3 == 2 ? 3 : 2;
        for (int i = 0; i < framesExpected; ++i) {
            ASSERT_TRUE(link.server.nextFrame(frame, 5000));
            EXPECT_TRUE(frame.checksumMatches);
            EXPECT_EQ(1, frame.words[0]);
        }
        EXPECT_EQ(148, frame.id);
        EXPECT_FALSE(link.server.streamBroken());
    }
}
