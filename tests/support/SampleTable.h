#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TestGameServer.h"

// The table of the sample game server: one room (7001, wager 100, hall 1) where the own player sits
// at seat 2 with up to three scripted players (A 3001 at seat 0, B 3002 at seat 3, C 3003 at seat 1;
// two unless setBots says otherwise). Bodies follow the wire formats of the room and game messages:
//
// - 193 (mode 3 or 5): the room (193), one 194 per player (own first), the places (195), the room
//   information (454), everybody watching (196 state 0), and with a scripted player 199 {false}.
// - 192: 199 {true}; 196 ready (2); 208 (stake 100; each player's coins after the stake and dice);
//   196 playing (3); the first turn, 210 {own, -1, 0, 0, false}.
// - 210 {count, face, zhai}: the turn passes in ascending seat order, wrapping; each scripted player
//   raises the last bid by one with the same face and zhai, or opens when the last bid exceeds all
//   the dice dealt. The own player's turn comes back with the last bid.
// - 211 {grab}: the open (211) with the dice and every player's result, then 206 for the winner and
//   for the loser, the money push 2 (the own diamonds, coins and charm), and after the game-over
//   pause (12 s unless set; real time) 213, 196 watching (0) and 199 {false}. A count below the bid
//   makes the opener the winner, otherwise the last bidder wins; ones count for every face unless
//   the bid is zhai. The winner gains a level and a charm point and 200 coins, the loser loses 200
//   and drinks 2 (of 10).
// - 212 {kind, text}: echoed to the own player, and A (when seated) answers with greeting 23 "Hi".
// - 197: 197 {own id}; the room is left (a pending game over is dropped).
// No bid is refused and 202 is never sent.
//
// Frames go out through the send function the server gives (its held answers apply). Thread-safe.
class SampleTable
{
public:
    using Bytes = TestGameServer::Bytes;
    using Send = std::function<void(int id, const Bytes& body)>;

    static constexpr int32_t kRoomId = 7001;
    static constexpr int32_t kWager = 100;
    static constexpr int32_t kHallId = 1;
    static constexpr int kOwnSeat = 2;
    static constexpr int32_t kBotA = 3001;
    static constexpr int32_t kBotB = 3002;
    static constexpr int32_t kBotC = 3003;
    static constexpr int kDiceEach = 5;
    static constexpr int32_t kStartCoins = 1000;
    static constexpr int32_t kResultCoins = 200;

    // send: how frames leave; portrait: the portrait name of sample picture n.
    SampleTable(Send send, std::function<std::string(int)> portrait);
    ~SampleTable();
    SampleTable(const SampleTable&) = delete;
    SampleTable& operator=(const SampleTable&) = delete;

    // 0 to 3 scripted players (clamped); takes effect at the next 193.
    void setBots(int n);
    void setGameOverPause(std::chrono::milliseconds pause);
    // The logged-in player who sits at the table.
    void setOwnPlayer(int32_t userId, const std::string& nickname);

    // Handles a table request (193, 192, 210, 211, 212, 197); false for any other id.
    bool onFrame(int id, const Bytes& body);
    // Drops a pending game over and ends the timer thread.
    void stop();

    // Whether the own player sits in the room.
    bool seated() const;

private:
    struct Player
    {
        int32_t id = 0;
        int seat = 0;
        uint8_t sex = 0;
        std::string nickname;
        std::string portrait;
        int32_t level = 0;
        int32_t coins = kStartCoins;
        int32_t charm = 3;
        int32_t drunk = 0;
        std::vector<uint8_t> dice;
    };
    using Out = std::vector<std::pair<int, Bytes>>;

    void enter(Out& out);
    void ready(Out& out);
    void bid(int count, int face, bool zhai, Out& out);
    void open(int32_t opener, bool grab, Out& out);
    void chat(int32_t kind, const std::string& text, Out& out);
    void leave(Out& out);
    // A fresh table: nobody plays, no player is left, a game over still waiting is dropped; the own
    // player is seated or not.
    void resetTable(bool seated);
    // The states answer (196): every player at the table in this state.
    Bytes statesOf(int state) const;
    // A turn (210): `next` is to bid, after the last bid (none yet: bidder -1, count and face 0).
    Bytes turnOf(int32_t next) const;
    // The ready control (199): hidden once the own player is ready, shown at the table and after a game.
    static Bytes readyControlOf(bool hidden);
    void gameOverFrames(Out& out);
    // The players in turn order after the given seat (ascending seats, wrapping), that seat last.
    std::vector<Player*> turnOrderAfter(int seat);
    Player* find(int32_t id);
    void sendAll(const Out& out);
    void timerLoop();

    Send m_send;
    std::function<std::string(int)> m_portrait;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_bots = 2;
    std::chrono::milliseconds m_pause { 12000 };
    int32_t m_ownId = 0;
    std::string m_ownName;
    bool m_seated = false;
    bool m_playing = false;
    std::vector<Player> m_players;
    int m_lastCount = 0;
    int m_lastFace = 0;
    bool m_lastZhai = false;
    int32_t m_lastBidder = -1;
    // The game over waiting for its pause: due time, generation (a newer game or a leave drops it).
    bool m_gameOverDue = false;
    std::chrono::steady_clock::time_point m_gameOverAt;
    uint64_t m_generation = 0;
    bool m_stopping = false;
    std::thread m_timer;
    // Serialises whole batches of frames, so that a game over never cuts into another answer.
    std::mutex m_sendMutex;
};
