#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "support/SampleTable.h"
#include "support/TestGameServer.h"

// The local game server with sample answers for everything a client asks for from the start-up to the
// home page and into the hall: guest registration (4), login (1, followed by the pushes 2, 3, 9, 82,
// 129, 266 and 48), exchange rates (232), researched levels (52), the preload's nearby players (176),
// charts (73), room list (147, also the answer to entering the hall, 150), hall (145) and stage leaders
// (101), leaving the hall (146), the card bag (233), hall types (148), shop goods (225), order
// confirmations (154) and the store login (257); the account dialogs' log-in check (13),
// registration of an e-mail account (273) and new password (0); and for the stage dialog the own
// rank (100), the stage's tasks (98, answered by a 129), the stage chart (99) and task claims (128).
// Bodies are written from the wire formats alone.
//
// Registration makes accounts "guest<n>" with the password "pass<n>"; a login is accepted for an
// account it made or one added with addAccount. The log-in check accepts the same accounts (even while
// logins are refused); an e-mail registration is refused with kTakenEmailText when the account exists;
// a new password replaces the account's. Portrait names point at the portrait host.
//
// It also plays one table (SampleTable): entering a room (193 mode 3 or 5), ready (192), bids (210),
// the open (211), chat (212) and leaving (197), with the logged-in player at seat 2 and up to three
// scripted players.
class SampleGameServer
{
public:
    using Frame = TestGameServer::Frame;

    static constexpr int32_t kFirstUserId = 1001;
    static constexpr const char* kTakenEmailText = "That e-mail address is already registered";
    static constexpr int32_t kFirstStageTask = 9001;

    SampleGameServer();
    ~SampleGameServer();

    bool start(uint16_t port = 0);
    void stop();
    uint16_t port() const { return m_server.port(); }
    TestGameServer& raw() { return m_server; }

    void setInitialKey(const TestGameServer::Key& key) { m_server.setInitialKey(key); }
    void setPortraitHost(const std::string& host);
    void addAccount(const std::string& account, const std::string& password);
    // Answers logins with result 0 while set.
    void setRefuseLogin(bool refuse);
    // Confirms orders (result 1) unless set to false (result 0).
    void setConfirmOrders(bool confirm);
    // While off, frames are received and recorded but nothing is answered.
    void setAnswering(bool answering);
    // While on, answers wait in a queue; releaseAnswer sends the oldest (false when none waits).
    void setHoldAnswers(bool hold);
    bool releaseAnswer();
    // The scripted players at the table (0 to 3, default 2), from the next room entered on.
    void setTableBots(int n);
    // Real time between a game's result and its game over (default 12 s; 0 sends it with the result).
    void setGameOverPause(std::chrono::milliseconds pause);
    SampleTable& table() { return m_table; }
    size_t heldAnswers() const;
    // The id of the oldest held answer, or -1.
    int nextHeldId() const;

    // Every frame received, in order, across clients.
    std::vector<Frame> frames() const;
    std::vector<int> receivedIds() const;
    // Waits until a frame of the id has arrived `count` times.
    bool waitForId(int id, int count, int timeoutMs) const;
    // The text fields of the logins received ("account,password,1,1,token,device").
    std::vector<std::string> loginTexts() const;

    // The session key block carried by a session-opening frame (ids 1, 4, 257), or empty.
    static TestGameServer::Bytes keyBlockOf(const Frame& frame);
    // Reads the i16-length string at offset; false when the body is too short.
    static bool readString(const TestGameServer::Bytes& body, size_t& offset, std::string& out);

private:
    void onFrame(TestGameServer& server, const Frame& frame);
    void answerLogin(TestGameServer& server, const Frame& frame);
    void answerAccount(TestGameServer& server, const Frame& frame);
    void pushAfterLogin(TestGameServer& server, int32_t userId);
    void reply(TestGameServer& server, int id, const TestGameServer::Bytes& body);
    std::string portrait(int n) const;

    TestGameServer m_server;
    SampleTable m_table;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Frame> m_frames;
    std::vector<std::pair<std::string, std::string>> m_accounts;
    std::string m_portraitHost = "127.0.0.1";
    bool m_refuseLogin = false;
    bool m_confirmOrders = true;
    bool m_answering = true;
    bool m_holdAnswers = false;
    std::deque<std::pair<int, TestGameServer::Bytes>> m_held;
    int m_guests = 0;
    // The user id of the latest accepted login: the own row of the stage chart.
    int32_t m_lastUserId = 0;
};
