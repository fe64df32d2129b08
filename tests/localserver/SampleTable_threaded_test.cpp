// The sample game server's table, seen from the wire only: a scripted client with its own socket and
// the servers' frame codec registers, logs in, sits down, readies, bids, opens, chats and leaves, and
// checks every frame it gets against the room and game message formats.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/WireDecoder.h"
#include "support/SampleGameServer.h"
#include "support/TestGameServer.h"

namespace {

using Bytes = TestGameServer::Bytes;
using Frame = TestGameServer::Frame;
using Key = TestGameServer::Key;

const Key kInitialKey = { 9, 8, 7, 6, 5, 4, 3, 2 };

// Reads a body field by field with the tests' own wire decoder; any read past the end marks it bad.
class Reader
{
public:
    explicit Reader(const Bytes& body) : m_in(body) {}
    // -1 once past the end.
    int byte()
    {
        const int v = m_in.byte();
        return m_in.ok() ? v : -1;
    }
    bool flag() { return byte() == 1; }
    // An f64 is taken whole; only its presence is checked.
    void skipF64() { m_in.f64(); }
    int32_t i32() { return m_in.i32(); }
    std::string text() { return m_in.str(); }
    std::vector<int> dice()
    {
        std::vector<int> faces(static_cast<size_t>(std::max(0, i32())));
        for (int& f : faces) {
            f = byte();
        }
        return faces;
    }
    // Every byte read, none past the end.
    bool whole() const { return m_in.ok() && m_in.left() == 0; }

private:
    wire::WireDecoder m_in;
};

Bytes i32s(std::initializer_list<int32_t> values)
{
    Bytes out;
    for (int32_t v : values) {
        TestGameServer::putI32(out, v);
    }
    return out;
}

// The game client as the server sees it: frames scrambled with a rolling key per direction, both keys
// switched to bytes 7..14 of the session key block right after a session-opening frame.
class ScriptedClient
{
public:
    ~ScriptedClient()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    bool connect(uint16_t port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        m_sendKey = kInitialKey;
        m_recvKey = kInitialKey;
        return ::connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    }

    void send(int id, const Bytes& body)
    {
        Bytes frame = TestGameServer::encodeFrame(id, body);
        TestGameServer::scramble(frame.data(), frame.size(), m_sendKey);
        ASSERT_EQ(::send(m_fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
    }

    // A session-opening frame: the key block starts at blockOffset of the body.
    void sendOpening(int id, const Bytes& body, size_t blockOffset)
    {
        send(id, body);
        for (int i = 0; i < 8; ++i) {
            m_sendKey[i] = body[blockOffset + 7 + i];
            m_recvKey[i] = body[blockOffset + 7 + i];
        }
    }

    // The next frame from the server; false after 10 s.
    bool next(Frame& out)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            if (cut(out)) {
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd p { m_fd, POLLIN, 0 };
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            uint8_t chunk[4096];
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                return false;
            }
            m_inbox.insert(m_inbox.end(), chunk, chunk + n);
        }
    }

    // The next `count` frames.
    std::vector<Frame> take(size_t count)
    {
        std::vector<Frame> frames;
        Frame f;
        while (frames.size() < count && next(f)) {
            frames.push_back(f);
        }
        return frames;
    }

    // Registers a guest and logs in; the login's answer and its pushes are read and dropped.
    void logIn()
    {
        Bytes registration;
        TestGameServer::putString(registration, "101");
        TestGameServer::putString(registration, "Phone|official||");
        const size_t block = registration.size();
        for (int i = 0; i < 15; ++i) {
            registration.push_back(static_cast<uint8_t>(40 + i));
        }
        sendOpening(4, registration, block);
        Frame f;
        ASSERT_TRUE(next(f));
        ASSERT_EQ(f.id, 4);
        Reader guest(f.body);
        const std::string account = guest.text();
        const std::string password = guest.text();

        Bytes login;
        for (int i = 0; i < 15; ++i) {
            login.push_back(static_cast<uint8_t>(90 + i));
        }
        TestGameServer::putString(login, account + "," + password + ",1,1,,");
        sendOpening(1, login, 0);
        ASSERT_TRUE(next(f));
        ASSERT_EQ(f.id, 1);
        Reader answer(f.body);
        ASSERT_EQ(answer.byte(), 1);
        ownId = answer.i32();
        for (int pushed : { 2, 3, 9, 82, 129, 266, 48 }) {
            ASSERT_TRUE(next(f));
            ASSERT_EQ(f.id, pushed);
        }
        // The buildings: a card factory and a card warehouse at level 1, neither upgrading (type,
        // level, upgrading flag), so a quick card purchase has room for cards.
        Reader builds(f.body);
        std::vector<int32_t> fields;
        for (int32_t count = builds.i32(), i = 0; i < count * 3 && i < 30; ++i) {
            fields.push_back(builds.i32());
        }
        EXPECT_EQ(fields, (std::vector<int32_t> { 3, 1, 0, 4, 1, 0 }));
        EXPECT_TRUE(builds.whole());
    }

    int32_t ownId = 0;

private:
    bool cut(Frame& out)
    {
        if (m_inbox.size() < 4) {
            return false;
        }
        uint8_t peek[4];
        std::copy(m_inbox.begin(), m_inbox.begin() + 4, peek);
        Key probe = m_recvKey;
        TestGameServer::descramble(peek, 4, probe);
        const size_t length = static_cast<size_t>((peek[2] << 8) | peek[3]);
        EXPECT_EQ((peek[0] << 8) | peek[1], TestGameServer::kMagic);
        if (length < TestGameServer::kHeaderSize || m_inbox.size() < length) {
            return false;
        }
        Bytes raw(m_inbox.begin(), m_inbox.begin() + static_cast<long>(length));
        m_inbox.erase(m_inbox.begin(), m_inbox.begin() + static_cast<long>(length));
        TestGameServer::descramble(raw.data(), raw.size(), m_recvKey);
        out.id = static_cast<int16_t>((raw[6] << 8) | raw[7]);
        out.body.assign(raw.begin() + TestGameServer::kHeaderSize, raw.end());
        return true;
    }

    int m_fd = -1;
    Key m_sendKey {};
    Key m_recvKey {};
    Bytes m_inbox;
};

std::vector<int> idsOf(const std::vector<Frame>& frames)
{
    std::vector<int> ids;
    for (const Frame& f : frames) {
        ids.push_back(f.id);
    }
    return ids;
}

// A turn (210): whose turn, the last bidder, count, face, zhai.
struct Turn
{
    int32_t next, bidder;
    int count, face;
    bool zhai;
    bool operator==(const Turn& o) const
    {
        return next == o.next && bidder == o.bidder && count == o.count && face == o.face && zhai == o.zhai;
    }
};

std::ostream& operator<<(std::ostream& os, const Turn& t)
{
    return os << "{" << t.next << ", " << t.bidder << ", " << t.count << ", " << t.face << ", " << t.zhai << "}";
}

std::vector<Turn> turnsOf(const std::vector<Frame>& frames)
{
    std::vector<Turn> turns;
    for (const Frame& f : frames) {
        if (f.id == 210) {
            Reader r(f.body);
            Turn t { r.i32(), r.i32(), r.byte(), r.byte(), r.flag() };
            EXPECT_TRUE(r.whole());
            turns.push_back(t);
        }
    }
    return turns;
}

// Player states (196) as (id, state) pairs.
std::vector<std::pair<int32_t, int>> statesOf(const Frame& f)
{
    Reader r(f.body);
    std::vector<std::pair<int32_t, int>> states(static_cast<size_t>(std::max(0, r.i32())));
    for (auto& s : states) {
        s.first = r.i32();
        s.second = r.byte();
    }
    EXPECT_TRUE(r.whole());
    return states;
}

class SampleTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.setInitialKey(kInitialKey);
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(client.connect(server.port()));
        client.logIn();
        ASSERT_FALSE(HasFatalFailure());
        own = client.ownId;
    }
    void TearDown() override { server.stop(); }

    void sit(int mode = 5) { client.send(193, Bytes { static_cast<uint8_t>(mode) }); }
    void bid(int count, int face, bool zhai)
    {
        client.send(210, Bytes { static_cast<uint8_t>(count), static_cast<uint8_t>(face), static_cast<uint8_t>(zhai) });
    }

    SampleGameServer server;
    ScriptedClient client;
    int32_t own = 0;
};

} // namespace

TEST_F(SampleTableTest, AWholeGameWithTwoScriptedPlayers)
{
    server.setGameOverPause(std::chrono::milliseconds(0));
    const int32_t a = SampleTable::kBotA;
    const int32_t b = SampleTable::kBotB;

    // Sitting down: the room, the three players (own first), places, room information, states.
    sit(5);
    std::vector<Frame> frames = client.take(8);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 193, 194, 194, 194, 195, 454, 196, 199 }));
    {
        Reader room(frames[0].body);
        EXPECT_EQ(room.byte(), 0);
        EXPECT_EQ(room.i32(), 7001);
        EXPECT_EQ(room.i32(), 100);
        EXPECT_EQ(room.i32(), 0);
        EXPECT_EQ(room.i32(), 0);
        EXPECT_EQ(room.i32(), 1);
        EXPECT_EQ(room.i32(), 0);
        EXPECT_EQ(room.i32(), 0);
        EXPECT_EQ(room.text(), "Table 7001");
        EXPECT_EQ(room.i32(), 0);
        EXPECT_TRUE(room.whole());
    }
    const struct
    {
        int32_t id;
        int32_t level;
    } entering[] = { { own, 5 }, { a, 3 }, { b, 4 } };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Reader p(frames[1 + i].body);
        EXPECT_EQ(p.i32(), entering[i].id);
        p.byte();
        EXPECT_FALSE(p.text().empty());
        p.text();
        EXPECT_EQ(p.i32(), entering[i].level);
        EXPECT_EQ(p.byte(), 0);
        EXPECT_EQ(p.i32(), 50);
        EXPECT_EQ(p.i32(), 1000);
        EXPECT_EQ(p.i32(), 3);
        p.byte();
        EXPECT_EQ(p.i32(), 0);
        EXPECT_EQ(p.i32(), 10);
        // The rest of the record, in its order: i32, 2 strings, byte, string, i32, string, i32, bool,
        // i32, byte, bool, i32, byte, bool.
        p.i32(), p.text(), p.text(), p.byte(), p.text(), p.i32(), p.text(), p.i32(), p.flag();
        p.i32(), p.byte(), p.flag(), p.i32(), p.byte(), p.flag();
        EXPECT_TRUE(p.whole());
    }
    {
        Reader places(frames[4].body);
        EXPECT_EQ(places.byte(), 3);
        EXPECT_EQ((std::vector<int32_t> { places.i32(), places.i32(), places.i32(), places.i32(), places.i32(), places.i32() }),
            (std::vector<int32_t> { 2, own, 0, a, 3, b }));
        EXPECT_TRUE(places.whole());
        Reader info(frames[5].body);
        EXPECT_EQ(info.i32(), own);
        EXPECT_EQ(info.byte(), 0);
        EXPECT_TRUE(info.whole());
    }
    EXPECT_EQ(statesOf(frames[6]), (std::vector<std::pair<int32_t, int>> { { own, 0 }, { a, 0 }, { b, 0 } }));
    EXPECT_EQ(frames[7].body, Bytes { 0 });

    // Ready: the game starts with the stake taken off and the dealt dice; the own player begins.
    client.send(192, Bytes { 2 });
    frames = client.take(5);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 199, 196, 208, 196, 210 }));
    EXPECT_EQ(frames[0].body, Bytes { 1 });
    EXPECT_EQ(statesOf(frames[1]), (std::vector<std::pair<int32_t, int>> { { own, 2 }, { a, 2 }, { b, 2 } }));
    {
        Reader start(frames[2].body);
        EXPECT_EQ(start.i32(), 100);
        ASSERT_EQ(start.i32(), 3);
        const std::vector<std::vector<int>> dice = { { 1, 3, 3, 5, 6 }, { 2, 3, 4, 4, 6 }, { 1, 1, 3, 5, 6 } };
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(start.i32(), entering[i].id);
            EXPECT_EQ(start.i32(), 900);
            EXPECT_EQ(start.byte(), 0);
            EXPECT_EQ(start.dice(), dice[static_cast<size_t>(i)]);
        }
        EXPECT_TRUE(start.whole());
    }
    EXPECT_EQ(statesOf(frames[3]), (std::vector<std::pair<int32_t, int>> { { own, 3 }, { a, 3 }, { b, 3 } }));
    EXPECT_EQ(turnsOf({ frames[4] }), (std::vector<Turn> { { own, -1, 0, 0, false } }));

    // Bids: B (seat 3) and then A (seat 0) raise by one; A's bid hands the turn back.
    bid(3, 3, true);
    EXPECT_EQ(turnsOf(client.take(3)), (std::vector<Turn> { { b, own, 3, 3, true }, { a, b, 4, 3, true }, { own, a, 5, 3, true } }));
    bid(6, 3, true);
    EXPECT_EQ(turnsOf(client.take(3)), (std::vector<Turn> { { b, own, 6, 3, true }, { a, b, 7, 3, true }, { own, a, 8, 3, true } }));

    // The open: four threes (ones are not wild) against a bid of eight: the opener wins.
    client.send(211, Bytes { 0 });
    frames = client.take(7);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 211, 206, 206, 2, 213, 196, 199 }));
    {
        Reader open(frames[0].body);
        EXPECT_TRUE(open.flag());
        EXPECT_EQ(open.i32(), own);
        EXPECT_EQ(open.i32(), a);
        EXPECT_EQ(open.byte(), 8);
        EXPECT_EQ(open.byte(), 3);
        EXPECT_TRUE(open.flag());
        EXPECT_FALSE(open.flag());
        ASSERT_EQ(open.byte(), 3);
        int threes = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(open.i32(), entering[i].id);
            for (int face : open.dice()) {
                threes += face == 3 ? 1 : 0;
            }
        }
        EXPECT_EQ(threes, 4);
        ASSERT_EQ(open.i32(), 3);
        const struct
        {
            int32_t id, coins, drunk, level, charm;
        } results[] = { { own, 1100, 0, 6, 4 }, { a, 700, 2, 3, 3 }, { b, 900, 0, 4, 3 } };
        for (const auto& r : results) {
            SCOPED_TRACE(r.id);
            EXPECT_EQ(open.i32(), r.id);
            EXPECT_EQ(open.i32(), r.coins);
            open.i32(), open.i32(), open.i32();
            EXPECT_EQ(open.i32(), r.drunk);
            EXPECT_EQ(open.i32(), 10);
            open.i32();
            EXPECT_EQ(open.i32(), r.level);
            EXPECT_EQ(open.i32(), r.charm);
            open.i32(), open.text(), open.text();
            EXPECT_EQ(open.i32(), 0);
        }
        EXPECT_EQ((std::vector<int32_t> { open.i32(), open.i32(), open.i32(), open.i32(), open.i32() }),
            (std::vector<int32_t> { own, 200, a, 200, 1 }));
        EXPECT_FALSE(open.flag());
        EXPECT_EQ(open.byte(), 2);
        open.i32(), open.i32();
        EXPECT_TRUE(open.whole());
    }
    EXPECT_EQ(frames[1].body, i32s({ own, 200, 1100 }));
    EXPECT_EQ(frames[2].body, i32s({ a, -200, 700 }));
    Bytes money = i32s({ 50, 1100, 4 });
    money.push_back(0);
    EXPECT_EQ(frames[3].body, money);
    EXPECT_TRUE(frames[4].body.empty());
    EXPECT_EQ(statesOf(frames[5]), (std::vector<std::pair<int32_t, int>> { { own, 0 }, { a, 0 }, { b, 0 } }));
    EXPECT_EQ(frames[6].body, Bytes { 0 });

    // Chat is echoed and A greets; leaving is answered with the own id.
    Bytes line = i32s({ -1 });
    TestGameServer::putString(line, "hello");
    client.send(212, line);
    frames = client.take(2);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 212, 212 }));
    Bytes echo = i32s({ own, -1 });
    TestGameServer::putString(echo, "hello");
    EXPECT_EQ(frames[0].body, echo);
    Bytes greeting = i32s({ a, 23 });
    TestGameServer::putString(greeting, "Hi");
    EXPECT_EQ(frames[1].body, greeting);
    client.send(197, Bytes());
    frames = client.take(1);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 197 }));
    EXPECT_EQ(frames[0].body, i32s({ own }));
    EXPECT_FALSE(server.table().seated());
}

TEST_F(SampleTableTest, AScriptedPlayerOpensABidNoDiceCanHold)
{
    server.setTableBots(3);
    server.setGameOverPause(std::chrono::milliseconds(0));
    sit(3);
    std::vector<Frame> frames = client.take(9);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 193, 194, 194, 194, 194, 195, 454, 196, 199 }));
    Reader places(frames[5].body);
    ASSERT_EQ(places.byte(), 4);
    std::vector<int32_t> seats;
    for (int i = 0; i < 8; ++i) {
        seats.push_back(places.i32());
    }
    EXPECT_EQ(seats, (std::vector<int32_t> { 2, own, 0, SampleTable::kBotA, 3, SampleTable::kBotB, 1, SampleTable::kBotC }));
    client.send(192, Bytes { 2 });
    ASSERT_EQ(idsOf(client.take(5)), (std::vector<int> { 199, 196, 208, 196, 210 }));

    // Twenty dice: B raises to 21, which A opens; six twos (ones wild) win it for A.
    bid(20, 2, false);
    frames = client.take(6);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 210, 210, 211, 206, 206, 2 }));
    EXPECT_EQ(turnsOf(frames), (std::vector<Turn> { { SampleTable::kBotB, own, 20, 2, false },
                                   { SampleTable::kBotA, SampleTable::kBotB, 21, 2, false } }));
    Reader open(frames[2].body);
    EXPECT_TRUE(open.flag());
    EXPECT_EQ(open.i32(), SampleTable::kBotA);
    EXPECT_EQ(open.i32(), SampleTable::kBotB);
    EXPECT_EQ(open.byte(), 21);
    EXPECT_EQ(frames[3].body, i32s({ SampleTable::kBotA, 200, 1100 }));
    EXPECT_EQ(frames[4].body, i32s({ SampleTable::kBotB, -200, 700 }));
    Bytes money = i32s({ 50, 900, 3 });
    money.push_back(0);
    EXPECT_EQ(frames[5].body, money);
}

TEST_F(SampleTableTest, AloneThereIsNoGameAndTheGameOverWaitsForItsPause)
{
    server.setTableBots(0);
    sit(3);
    std::vector<Frame> frames = client.take(5);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 193, 194, 195, 454, 196 }));
    client.send(192, Bytes { 2 });
    frames = client.take(2);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 199, 196 }));
    EXPECT_EQ(statesOf(frames[1]), (std::vector<std::pair<int32_t, int>> { { own, 2 } }));
    client.send(197, Bytes());
    ASSERT_EQ(idsOf(client.take(1)), (std::vector<int> { 197 }));

    // With company again and a long pause: a new ready sends the waiting game over first.
    server.setTableBots(1);
    server.setGameOverPause(std::chrono::minutes(10));
    sit(5);
    ASSERT_EQ(idsOf(client.take(7)), (std::vector<int> { 193, 194, 194, 195, 454, 196, 199 }));
    client.send(192, Bytes { 2 });
    ASSERT_EQ(client.take(5).size(), 5u);
    client.send(211, Bytes { 0 }); // nothing bid yet: nothing to open
    frames = client.take(1);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 211 }));
    EXPECT_EQ(frames[0].body.front(), 0);
    bid(2, 4, false);
    ASSERT_EQ(turnsOf(client.take(2)).back(), (Turn { own, SampleTable::kBotA, 3, 4, false }));
    client.send(211, Bytes { 1 });
    frames = client.take(4);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 211, 206, 206, 2 }));
    client.send(192, Bytes { 2 });
    frames = client.take(8);
    EXPECT_EQ(idsOf(frames), (std::vector<int> { 213, 196, 199, 199, 196, 208, 196, 210 }));
}

TEST_F(SampleTableTest, TheGameOverFollowsTheResultAfterItsPause)
{
    server.setTableBots(1);
    server.setGameOverPause(std::chrono::milliseconds(30));
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        if (game == 0) {
            sit(5);
            ASSERT_EQ(client.take(7).size(), 7u);
        }
        client.send(192, Bytes { 2 });
        ASSERT_EQ(idsOf(client.take(5)), (std::vector<int> { 199, 196, 208, 196, 210 }));
        bid(4, 6, true);
        ASSERT_EQ(client.take(2).size(), 2u);
        client.send(211, Bytes { 0 });
        EXPECT_EQ(idsOf(client.take(7)), (std::vector<int> { 211, 206, 206, 2, 213, 196, 199 }));
    }
}

// ------------------------------------------------------------------------------------------ stage hall

// A stage task (PackageTask) as the stage dialog reads it.
struct StageTask
{
    int32_t id = 0;
    int32_t stage = 0;
    int32_t state = 0;
    int32_t made = -1;
    int32_t needed = -1;
    std::vector<std::pair<int32_t, int32_t>> prizes;
};

std::vector<StageTask> tasksOf(const Frame& f)
{
    Reader r(f.body);
    std::vector<StageTask> tasks(static_cast<size_t>(std::clamp(r.i32(), 0, 20)));
    for (StageTask& t : tasks) {
        t.id = r.i32();
        r.i32();
        r.text();
        EXPECT_FALSE(r.text().empty()) << "the task's description";
        r.i32();
        t.stage = r.i32();
        t.state = r.i32();
        if (r.i32() == 1) {
            t.made = r.i32();
            t.needed = r.i32();
        }
        t.prizes.resize(static_cast<size_t>(std::clamp(r.i32(), 0, 10)));
        for (auto& prize : t.prizes) {
            prize.first = r.i32();
            prize.second = r.i32();
        }
    }
    EXPECT_TRUE(r.whole());
    return tasks;
}

// What the stage hall and its stage dialog ask for, read field by field as the hall, stage and card
// bag formats give them: leaving the hall is allowed, the card bag holds two kinds of the sample card
// table, the own rank is 4, the stage has a claimable coin task and one at 1 of 3, the chart has three
// rows with the own player among them, and a claim answers with the task claimed.
TEST_F(SampleTableTest, TheStageHallAndItsStageDialogAreAnswered)
{
    client.send(146, Bytes {});
    client.send(233, i32s({ own }));
    client.send(100, i32s({ 1 }));
    client.send(98, i32s({ 1 }));
    client.send(99, i32s({ 1, 1, 10 }));
    client.send(128, i32s({ SampleGameServer::kFirstStageTask }));
    const std::vector<Frame> frames = client.take(6);
    ASSERT_EQ(idsOf(frames), (std::vector<int> { 146, 233, 100, 129, 99, 128 }));

    Reader left(frames[0].body);
    EXPECT_TRUE(left.flag());
    EXPECT_TRUE(left.whole());

    Reader bag(frames[1].body);
    std::vector<int32_t> cards;
    for (int32_t count = bag.i32(), i = 0; i < count * 3 && i < 30; ++i) {
        cards.push_back(bag.i32());
    }
    EXPECT_EQ(cards, (std::vector<int32_t> { 1, 3, 1, 11, 2, 2 })) << "type, count, level";
    EXPECT_TRUE(bag.whole());

    Reader rank(frames[2].body);
    EXPECT_EQ(rank.i32(), 4);
    EXPECT_TRUE(rank.whole());

    const std::vector<StageTask> tasks = tasksOf(frames[3]);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].id, SampleGameServer::kFirstStageTask);
    EXPECT_EQ(tasks[0].stage, 1);
    EXPECT_EQ(tasks[0].state, 1);
    ASSERT_EQ(tasks[0].prizes.size(), 1u);
    EXPECT_EQ(tasks[0].prizes[0].first, 0) << "a coin prize";
    EXPECT_GT(tasks[0].prizes[0].second, 0);
    EXPECT_EQ(tasks[1].stage, 1);
    EXPECT_EQ(tasks[1].state, 0);
    EXPECT_EQ(tasks[1].made, 1);
    EXPECT_EQ(tasks[1].needed, 3);

    Reader chart(frames[4].body);
    chart.i32();
    const int32_t rows = chart.i32();
    chart.i32();
    ASSERT_EQ(rows, 3);
    std::vector<int32_t> ranks;
    bool ownRow = false;
    for (int32_t i = 0; i < rows; ++i) {
        ranks.push_back(chart.i32());
        const int32_t userId = chart.i32();
        ownRow = ownRow || userId == own;
        chart.text();
        EXPECT_FALSE(chart.text().empty()) << "the nickname";
        chart.i32();
        chart.text();
        chart.i32();
        chart.i32();
        chart.byte();
        chart.i32();
        chart.i32();
        chart.i32();
        chart.i32();
        chart.skipF64();
    }
    EXPECT_TRUE(chart.whole());
    EXPECT_EQ(ranks, (std::vector<int32_t> { 1, 2, 3 }));
    EXPECT_TRUE(ownRow);

    const std::vector<StageTask> claimed = tasksOf(frames[5]);
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0].id, SampleGameServer::kFirstStageTask);
    EXPECT_EQ(claimed[0].state, 2);
}
