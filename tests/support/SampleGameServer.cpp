/*
 * Plays the game server for a client under test by answering its frames with prepared bodies.
 * TestGameServer hands each frame to onFrame(), which records it, wakes waitForId() and picks the
 * answer by frame id; ids without a case go to m_table. Answers, the table's included, leave
 * through reply(), which sends them or queues them for releaseAnswer(). m_mutex guards the
 * accounts, the recorded frames, the held answers and the switches. It is not recursive, and
 * reply() and portrait() lock it themselves, so it must be free when they are called.
 */
#include "support/SampleGameServer.h"

#include "support/FrameFields.h"

#include <algorithm>
#include <chrono>

namespace {

using Bytes = TestGameServer::Bytes;
using framefields::putByte;
using framefields::putF64;
using framefields::putI32;
using framefields::putString;

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result has at least one element.
std::vector<std::string> splitOn(const std::string& text, char separator)
{
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

// The head of a list of rows (player pages and charts): its row count between two unused fields.
void putRowCount(Bytes& out, int32_t rows)
{
    putI32(out, 0);
    putI32(out, rows);
    putI32(out, 0);
}

// One task of a stage (the body of PackageTask): a counted task carries its progress; one prize.
void putStageTask(Bytes& out, int32_t id, int32_t stageId, int32_t state, bool counted, int32_t made,
    int32_t needed, int32_t coins, const std::string& text)
{
    putI32(out, id);
    putI32(out, id);
    putString(out, "Stage task");
    putString(out, text);
    putI32(out, 0);
    putI32(out, stageId);
    putI32(out, state);
    putI32(out, counted ? 1 : 0);
    // The two progress numbers are left out for an uncounted task, which makes its body 8 bytes
    // shorter. The flag before them has to agree with what follows.
    if (counted) {
        putI32(out, made);
        putI32(out, needed);
    }
    putI32(out, 1);
    putI32(out, 0);
    putI32(out, coins);
}

// One row of a chart (the body of PackageUserTop), its unused fields zero.
void putChartRow(Bytes& out, int32_t rank, int32_t userId, const std::string& portrait, const std::string& nickname,
    int32_t level, const std::string& title, int vipLevel, int32_t sex, int32_t charm, double distance)
{
    // The fields carry no tags, so a reader finds them by order and size alone. The zeros have to
    // stay to keep the later fields in place.
    putI32(out, rank);
    putI32(out, userId);
    putString(out, portrait);
    putString(out, nickname);
    putI32(out, level);
    putString(out, title);
    putI32(out, 0);
    putI32(out, 0);
    putByte(out, vipLevel);
    putI32(out, sex);
    putI32(out, 0);
    putI32(out, 0);
    putI32(out, charm);
    putF64(out, distance);
}

// The number at `offset`, 0 for a body too short to hold it.
int32_t readI32At(const Bytes& body, size_t offset)
{
    int32_t value = 0;
    // The result can be ignored: a failed read leaves value at 0. The offset is a copy, so the
    // caller's own position does not move.
    framefields::readI32(body, offset, value);
    return value;
}

} // namespace

// The table gets callbacks and not the server itself. Its frames thus pass through reply() and are
// held like the others, and its portraits follow the host set at the time of the call.
SampleGameServer::SampleGameServer()
    : m_table([this](int id, const Bytes& body) { reply(m_server, id, body); }, [this](int n) { return portrait(n); })
{
    m_server.setFrameHandler([this](TestGameServer& server, const Frame& frame) { onFrame(server, frame); });
}

SampleGameServer::~SampleGameServer()
{
    stop();
}

bool SampleGameServer::start(uint16_t port)
{
    return m_server.start(port);
}

void SampleGameServer::stop()
{
    // The table goes first because its callback sends through m_server.
    m_table.stop();
    m_server.stop();
}

void SampleGameServer::setTableBots(int n)
{
    m_table.setBots(n);
}

void SampleGameServer::setGameOverPause(std::chrono::milliseconds pause)
{
    m_table.setGameOverPause(pause);
}

void SampleGameServer::setPortraitHost(const std::string& host)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_portraitHost = host;
}

void SampleGameServer::addAccount(const std::string& account, const std::string& password)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The position in the list decides the user id: the third account gets kFirstUserId + 2.
    // Entries are only appended, so ids given out stay valid.
    m_accounts.emplace_back(account, password);
}

void SampleGameServer::setRefuseLogin(bool refuse)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the login frame 1 looks at this switch; the password check of frame 13 still answers by
    // the account list.
    m_refuseLogin = refuse;
}

void SampleGameServer::setConfirmOrders(bool confirm)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_confirmOrders = confirm;
}

void SampleGameServer::setHoldAnswers(bool hold)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Switching this off does not send what is already queued. Those answers wait for
    // releaseAnswer(), while new ones go straight out ahead of them.
    m_holdAnswers = hold;
}

size_t SampleGameServer::heldAnswers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held.size();
}

int SampleGameServer::nextHeldId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // -1 marks an empty queue because 0 is a real frame id, the new-password answer.
    return m_held.empty() ? -1 : m_held.front().first;
}

// Sends the oldest held answer. False means that none was held or that sendFrame() failed; in the
// second case the answer has left the queue all the same.
bool SampleGameServer::releaseAnswer()
{
    std::pair<int, Bytes> answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_held.empty()) {
            return false;
        }
        answer = std::move(m_held.front());
        m_held.pop_front();
    }
    // Sent with m_mutex free, so frames can be recorded meanwhile.
    return m_server.sendFrame(answer.first, answer.second);
}

void SampleGameServer::reply(TestGameServer& server, int id, const Bytes& body)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_holdAnswers) {
            // Testing the switch and queueing happen under one lock, so held answers keep the
            // order in which they were made. A successful login alone queues eight: its own answer
            // and seven pushes.
            m_held.emplace_back(id, body);
            return;
        }
    }
    server.sendFrame(id, body);
}

void SampleGameServer::setAnswering(bool answering)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // While this is off, frames are still recorded and counted, but nobody answers them and the
    // table does not see them.
    m_answering = answering;
}

std::vector<SampleGameServer::Frame> SampleGameServer::frames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

std::vector<int> SampleGameServer::receivedIds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int> ids;
    for (const Frame& frame : m_frames) {
        ids.push_back(frame.id);
    }
    return ids;
}

bool SampleGameServer::waitForId(int id, int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Looks at the whole record and not just at frames that arrive during the wait: with two
    // frames of the id already there, a count of 2 returns at once.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        int seen = 0;
        for (const Frame& frame : m_frames) {
            seen += frame.id == id ? 1 : 0;
        }
        return seen >= count;
    });
}

std::vector<std::string> SampleGameServer::loginTexts() const
{
    std::vector<std::string> texts;
    for (const Frame& frame : frames()) {
        // The login text follows a block of 15 bytes, the one keyBlockOf() returns. The offset
        // starts afresh for each frame because readString() moves it.
        size_t offset = 15;
        std::string text;
        if (frame.id == 1 && readString(frame.body, offset, text)) {
            texts.push_back(text);
        }
    }
    return texts;
}

bool SampleGameServer::readString(const Bytes& body, size_t& offset, std::string& out)
{
    return framefields::readString(body, offset, out);
}

// Returns the 15-byte block of a frame 1, 4 or 257, and an empty result for other ids or a body
// too short. In frame 4 two strings come first: "ab" and "c" take 4 and 3 bytes, so the block
// begins at byte 7. In the other two it begins at byte 0.
Bytes SampleGameServer::keyBlockOf(const Frame& frame)
{
    size_t offset = 0;
    std::string skipped;
    if (frame.id == 4 && !(readString(frame.body, offset, skipped) && readString(frame.body, offset, skipped))) {
        return {};
    }
    if (frame.id != 1 && frame.id != 4 && frame.id != 257) {
        return {};
    }
    if (offset + 15 > frame.body.size()) {
        return {};
    }
    return Bytes(frame.body.begin() + static_cast<long>(offset), frame.body.begin() + static_cast<long>(offset + 15));
}

std::string SampleGameServer::portrait(int n) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // For n = 10 the path after the host is /head/10/pic_10.png.
    return m_portraitHost + "/head/" + std::to_string(n) + "/pic_" + std::to_string(n) + ".png";
}

void SampleGameServer::onFrame(TestGameServer& server, const Frame& frame)
{
    bool answering = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before anything is answered, so a test that has seen an answer also finds its
        // request in frames().
        m_frames.push_back(frame);
        answering = m_answering;
    }
    m_changed.notify_all();
    if (!answering) {
        return;
    }
    Bytes body;
    switch (frame.id) {
    case 4: {
        int n = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            n = ++m_guests;
            // The account is stored before the answer leaves, so the client can log in with it at
            // once. The first guest is guest1 with pass1.
            m_accounts.emplace_back("guest" + std::to_string(n), "pass" + std::to_string(n));
        }
        putString(body, "guest" + std::to_string(n));
        putString(body, "pass" + std::to_string(n));
        putString(body, "Guest" + std::to_string(n));
        putByte(body, 0);
        reply(server, 4, body);
        break;
    }
    case 1:
        answerLogin(server, frame);
        break;
    case 257: {
        putI32(body, 1);
        putString(body, "store-token");
        putString(body, "store7");
        putString(body, "storepass7");
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_accounts.emplace_back("store7", "storepass7");
        }
        reply(server, 257, body);
        break;
    }
    case 232:
        putI32(body, 100);
        putI32(body, 10);
        reply(server, 232, body);
        break;
    case 52:
        putByte(body, 0);
        putI32(body, 0);
        putI32(body, 0);
        reply(server, 52, body);
        break;
    case 176: {
        putRowCount(body, 2);
        // The rows differ by i: users 2000 and 2001, portraits 10 and 11, and 350 and 1350 in the
        // later number field.
        for (int i = 0; i < 2; ++i) {
            putI32(body, 2000 + i);
            putString(body, portrait(10 + i));
            putString(body, "Near" + std::to_string(i));
            putI32(body, 3);
            putString(body, "Novice");
            putI32(body, 12);
            putI32(body, 0);
            putI32(body, 0);
            putByte(body, 0);
            putI32(body, 350 + i * 1000);
            putByte(body, 0);
            putI32(body, 1);
            putI32(body, 0);
            putString(body, "2014-05-13 16:00");
        }
        reply(server, 176, body);
        break;
    }
    case 73: {
        putRowCount(body, 1);
        putChartRow(body, 1, 3000, portrait(20), "Top", 9, "Master", 1, 2, 77, 1500.0);
        reply(server, 73, body);
        break;
    }
    case 147:
    case 150: // entering the hall from the home page: answered with the room list
        putI32(body, 2);
        putI32(body, 1);
        putI32(body, 2);
        putI32(body, 1);
        putString(body, "Hall one");
        putString(body, "Beginners");
        putI32(body, 100);
        putByte(body, 0);
        putI32(body, 0);
        putI32(body, 0);
        // Frames 147 and 150 share this answer, and it carries id 147 for both.
        reply(server, 147, body);
        break;
    case 145:
        putI32(body, 1);
        putI32(body, 501);
        putByte(body, 1);
        putByte(body, 1);
        putI32(body, 4000);
        putByte(body, 0);
        putString(body, portrait(30));
        putByte(body, 0);
        reply(server, 145, body);
        break;
    case 101:
        putI32(body, 1);
        putI32(body, 1);
        putI32(body, 1);
        putString(body, portrait(40));
        reply(server, 101, body);
        break;
    case 148:
        putI32(body, 0);
        reply(server, 148, body);
        break;
    case 100:
        // The own rank in the stage.
        putI32(body, 4);
        reply(server, 100, body);
        break;
    case 98: {
        // The stage's tasks (answered by a 129): one finished with a coin prize, one at 1 of 3.
        const int32_t stageId = readI32At(frame.body, 0);
        putI32(body, 2);
        putStageTask(body, kFirstStageTask, stageId, 1, false, 0, 0, 500, "Win a game");
        putStageTask(body, kFirstStageTask + 1, stageId, 0, true, 1, 3, 1500, "Win three games");
        reply(server, 129, body);
        break;
    }
    case 128: {
        // The claimed task, now in state 2.
        const int32_t taskId = readI32At(frame.body, 0);
        putI32(body, 1);
        // Only the task id comes from the request; stage, prize and text are fixed. Nothing is
        // remembered, so a later frame 98 lists the first task in state 1 again.
        putStageTask(body, taskId, 1, 2, false, 0, 0, 500, "Win a game");
        reply(server, 128, body);
        break;
    }
    case 99: {
        // Three chart rows of the stage, the own player second.
        int32_t own = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            own = m_lastUserId;
        }
        putRowCount(body, 3);
        for (int32_t rank = 1; rank <= 3; ++rank) {
            // Before any login own is 0, and the second row falls back to user 2002.
            const int32_t userId = rank == 2 && own != 0 ? own : 2000 + rank;
            // Levels and charm fall with the rank while the distance grows: rank 1 has level 5,
            // charm 700 and distance 120, rank 3 has level 3, charm 300 and distance 360.
            putChartRow(body, rank, userId, portrait(50 + rank), "Champion" + std::to_string(rank), 6 - rank, "Tipsy",
                rank == 1 ? 2 : 0, 0, 900 - 200 * rank, 120.0 * rank);
        }
        reply(server, 99, body);
        break;
    }
    case 146:
        // Leaving the stage hall is always allowed.
        putByte(body, 1);
        reply(server, 146, body);
        break;
    case 233:
        // The card bag: three basic cards of level 1 and two gold cards of level 2 (card types and
        // levels of the sample card table).
        putI32(body, 2);
        // Each entry is type, count and level, so 1, 3, 1 stands for three level 1 cards and 11,
        // 2, 2 for two level 2 cards. The number before them counts entries, not cards.
        putI32(body, 1);
        putI32(body, 3);
        putI32(body, 1);
        putI32(body, 11);
        putI32(body, 2);
        putI32(body, 2);
        reply(server, 233, body);
        break;
    case 225:
        // Echoes the first byte of the request; the test for an empty body keeps the index in
        // range.
        putByte(body, frame.body.empty() ? 0 : frame.body[0]);
        putI32(body, 0);
        reply(server, 225, body);
        break;
    case 154: {
        size_t offset = 0;
        std::string order;
        // The order text goes back unchanged, whether confirmed or not. If it cannot be read,
        // order stays empty and the answer is still sent.
        readString(frame.body, offset, order);
        bool confirm = true;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            confirm = m_confirmOrders;
        }
        putI32(body, confirm ? 1 : 0);
        putString(body, order);
        reply(server, 154, body);
        break;
    }
    case 0:
    case 13:
    case 273:
        answerAccount(server, frame);
        break;
    default:
        // The table answers through the callback given to it in the constructor, so no body is
        // built here.
        m_table.onFrame(frame.id, frame.body);
        break;
    }
}

// Serves the three requests that begin with an account and a password. A body without both strings
// gets no answer. Looking up and changing the account happen under one lock, so no other change to
// the list can come between them.
void SampleGameServer::answerAccount(TestGameServer& server, const Frame& frame)
{
    size_t offset = 0;
    std::string account;
    std::string password;
    if (!readString(frame.body, offset, account) || !readString(frame.body, offset, password)) {
        return;
    }
    Bytes body;
    std::unique_lock<std::mutex> lock(m_mutex);
    auto known = std::find_if(m_accounts.begin(), m_accounts.end(),
        [&](const std::pair<std::string, std::string>& a) { return a.first == account; });
    // For an unknown account known is the end of the list, which gives the id of the next entry:
    // with two accounts stored it is kFirstUserId + 2, the id a later login computes too. It has
    // to be worked out before emplace_back(), which can invalidate known.
    const int32_t userId = kFirstUserId + static_cast<int32_t>(known - m_accounts.begin());
    switch (frame.id) {
    case 13: // log-in check: the account and its password
        putByte(body, known != m_accounts.end() && known->second == password ? 1 : 0);
        break;
    case 273: // register: an e-mail not taken yet becomes an account
        // A taken e-mail keeps its old password and is answered with 1 and a text.
        if (known != m_accounts.end()) {
            putByte(body, 1);
            putString(body, kTakenEmailText);
            break;
        }
        m_accounts.emplace_back(account, password);
        putByte(body, 0);
        putString(body, account);
        putString(body, password);
        putI32(body, userId);
        break;
    case 0: // new password: the record as it now stands
        // An unknown account is not added; the answer then repeats the name and password that were
        // sent.
        if (known != m_accounts.end()) {
            known->second = password;
        }
        putString(body, account);
        putString(body, password);
        putString(body, "Player" + std::to_string(userId));
        putByte(body, 0);
        putString(body, "");
        putByte(body, 0);
        break;
    default:
        return;
    }
    // reply() locks m_mutex itself and would deadlock if it were still held here.
    lock.unlock();
    reply(server, frame.id, body);
}

// Checks the "account,password" text behind the 15-byte block. Fields after the second are
// ignored, and an unreadable text splits into a single empty field, which is refused. A match
// makes the user known to the table and to the chart of frame 99, then sends the answer and the
// pushes.
void SampleGameServer::answerLogin(TestGameServer& server, const Frame& frame)
{
    size_t offset = 15;
    std::string text;
    readString(frame.body, offset, text);
    const std::vector<std::string> fields = splitOn(text, ',');
    int32_t userId = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_refuseLogin && fields.size() >= 2) {
            // The scan runs to the end, so of two equal entries the later one sets the id.
            for (size_t i = 0; i < m_accounts.size(); ++i) {
                if (m_accounts[i].first == fields[0] && m_accounts[i].second == fields[1]) {
                    userId = kFirstUserId + static_cast<int32_t>(i);
                }
            }
        }
    }
    Bytes body;
    // 0 means no match, so kFirstUserId must stay above 0.
    if (userId == 0) {
        putByte(body, 0);
        reply(server, 1, body);
        return;
    }
    const std::string nickname = fields[0] == "store7" ? "Ann" : "Player" + std::to_string(userId);
    // Set before the login answer leaves, so the table knows the player by the time the client can
    // react to it.
    m_table.setOwnPlayer(userId, nickname);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastUserId = userId;
    }
    putByte(body, 1);
    putI32(body, userId);
    putString(body, nickname);
    putString(body, "");
    putByte(body, 1);
    putI32(body, 0);
    putI32(body, 0);
    putByte(body, 0);
    putByte(body, 0);
    putByte(body, 0);
    reply(server, 1, body);
    // The pushes come after the login answer, and a refused login gets none.
    pushAfterLogin(server, userId);
}

// Sends seven frames the client has not asked for, with ids 2, 3, 9, 82, 129, 266 and 48 in this
// order. They go through reply(), so a test can hold them and let them out one by one.
void SampleGameServer::pushAfterLogin(TestGameServer& server, int32_t userId)
{
    Bytes money;
    putI32(money, 50);
    putI32(money, 1000);
    putI32(money, 3);
    putByte(money, 0);
    reply(server, 2, money);

    Bytes base;
    putI32(base, 0);
    putI32(base, 0);
    putI32(base, 5);
    putString(base, "Novice");
    putI32(base, 0);
    putI32(base, 0);
    putI32(base, 0);
    putI32(base, 0);
    putI32(base, 0);
    putString(base, "");
    putByte(base, 0);
    putI32(base, 0);
    putI32(base, 0);
    putI32(base, 1);
    putByte(base, 0);
    reply(server, 3, base);

    Bytes award;
    putI32(award, userId);
    putI32(award, 0);
    reply(server, 9, award);

    Bytes master;
    putI32(master, 0);
    reply(server, 82, master);

    Bytes tasks;
    // An empty task list under id 129, the id that also carries the answer to frame 98.
    putI32(tasks, 0);
    reply(server, 129, tasks);

    Bytes online;
    putByte(online, 0);
    putByte(online, 0);
    putI32(online, 0);
    putI32(online, 0);
    putI32(online, 0);
    putI32(online, 0);
    putString(online, "");
    reply(server, 266, online);

    // A card factory and a card warehouse at level 1 (building types 3 and 4 of the sample tables),
    // neither upgrading: the quick card purchase then has room for cards.
    Bytes builds;
    // This count has to match the types in the loop below. Each building adds its type, its level
    // and a 0, so the body is 2, 3, 1, 0, 4, 1, 0, or 28 bytes.
    putI32(builds, 2);
    for (int32_t type : { 3, 4 }) {
        putI32(builds, type);
        putI32(builds, 1);
        putI32(builds, 0);
    }
    reply(server, 48, builds);
}
