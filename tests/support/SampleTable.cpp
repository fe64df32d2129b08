/*
 * Plays one table of a dice-bidding game against a single client, with scripted opponents and
 * fixed dice. onFrame takes a request, changes the table state under m_mutex and lets the handler
 * for that id collect its answers in an Out list, which is sent once the state lock is released.
 * enter seats the players, ready takes the stakes and starts a game, bid and open play it, and a
 * timer thread sends the game over when the pause has run out. onFrame and the timer take
 * m_sendMutex before m_mutex and keep it until their whole batch is sent.
 */
#include "support/SampleTable.h"

#include "support/FrameFields.h"

#include <algorithm>

namespace {

using Bytes = SampleTable::Bytes;
using framefields::putBool;
using framefields::putByte;
using framefields::putI32;
using framefields::putString;
using framefields::readByte;
using framefields::readI32;
using framefields::readString;

// The dice dealt to each sample player, always the same.
const std::vector<uint8_t> kOwnDice = { 1, 3, 3, 5, 6 };
// Each hand, the own one too, must hold kDiceEach dice, because bid reckons the total as players
// times kDiceEach instead of counting them.
const std::vector<uint8_t> kDiceA = { 2, 3, 4, 4, 6 };
const std::vector<uint8_t> kDiceB = { 1, 1, 3, 5, 6 };
const std::vector<uint8_t> kDiceC = { 2, 2, 4, 5, 6 };

constexpr int kStateWatching = 0;
constexpr int kStateReady = 2;
constexpr int kStatePlaying = 3;
constexpr int32_t kMaxDrunk = 10;
// From 0, five lost games at 2 drinks each reach kMaxDrunk and set the dead-drunk flag; the count
// goes back to 0 when a new 193 seats the players again.
constexpr int kLoserDrinks = 2;

} // namespace

SampleTable::SampleTable(Send send, std::function<std::string(int)> portrait)
    : m_send(std::move(send))
    , m_portrait(std::move(portrait))
{
}

SampleTable::~SampleTable()
{
    // A std::thread destroyed while still joinable ends the process, so the timer is joined here
    // first.
    stop();
}

void SampleTable::setBots(int n)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bots = std::max(0, std::min(3, n));
}

void SampleTable::setGameOverPause(std::chrono::milliseconds pause)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A negative pause becomes 0, which makes open send the game over itself. A game over already
    // waiting keeps its due time, as that was fixed in open.
    m_pause = std::max(std::chrono::milliseconds(0), pause);
}

// Belongs before the 193: enter copies the id into the seated player, while bid and open compare
// with m_ownId directly and would no longer find that player under a changed id.
void SampleTable::setOwnPlayer(int32_t userId, const std::string& nickname)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ownId = userId;
    m_ownName = nickname;
}

bool SampleTable::seated() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seated;
}

void SampleTable::stop()
{
    std::thread timer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_gameOverDue = false;
        // The thread is moved out and joined without m_mutex, since timerLoop needs that lock to
        // see m_stopping and return. The move also leaves m_timer not joinable, which lets a later
        // open start a new thread.
        timer = std::move(m_timer);
    }
    m_wake.notify_all();
    if (timer.joinable()) {
        timer.join();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared only after the join, or the old thread could miss it and go on waiting.
    m_stopping = false;
}

// Returns true for each table id even when the request is ignored, as with a bid outside a game;
// then Out stays empty and nothing is sent.
bool SampleTable::onFrame(int id, const Bytes& body)
{
    if (id != 193 && id != 192 && id != 210 && id != 211 && id != 212 && id != 197) {
        return false;
    }
    // Held until the batch is out, so answers leave in the order their state changes were made.
    // The send function runs without m_mutex and may call seated(), but calling onFrame from it on
    // the same thread would lock this mutex twice.
    std::lock_guard<std::mutex> sending(m_sendMutex);
    Out out;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t at = 0;
        switch (id) {
        case 193: {
            int mode = -1;
            if (readByte(body, at, mode) && (mode == 3 || mode == 5)) {
                enter(out);
            }
            break;
        }
        case 192:
            if (m_seated) {
                ready(out);
            }
            break;
        case 210: {
            int count = 0;
            int face = 0;
            int zhai = 0;
            if (m_playing && readByte(body, at, count) && readByte(body, at, face) && readByte(body, at, zhai)) {
                bid(count, face, zhai != 0, out);
            }
            break;
        }
        case 211: {
            int grab = 0;
            if (m_playing && readByte(body, at, grab)) {
                open(m_ownId, grab != 0, out);
            }
            break;
        }
        case 212: {
            int32_t kind = 0;
            std::string text;
            if (m_seated && readI32(body, at, kind) && readString(body, at, text)) {
                chat(kind, text, out);
            }
            break;
        }
        case 197:
            if (m_seated) {
                leave(out);
            }
            break;
        default:
            break;
        }
    }
    sendAll(out);
    return true;
}

void SampleTable::sendAll(const Out& out)
{
    for (const auto& frame : out) {
        m_send(frame.first, frame.second);
    }
}

SampleTable::Player* SampleTable::find(int32_t id)
{
    for (Player& p : m_players) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

// m_players is in order of entry, not of seats, so each seat is looked up in turn. After seat 2
// with the default bots that gives B (3), A (0) and the own player (2); the empty seat 1 is
// skipped. The pointers hold only until m_players changes.
std::vector<SampleTable::Player*> SampleTable::turnOrderAfter(int seat)
{
    std::vector<Player*> order;
    for (int step = 1; step <= 4; ++step) {
        const int next = (seat + step) % 4;
        for (Player& p : m_players) {
            if (p.seat == next) {
                order.push_back(&p);
            }
        }
    }
    return order;
}

void SampleTable::enter(Out& out)
{
    resetTable(true);
    Player own;
    own.id = m_ownId;
    own.seat = kOwnSeat;
    own.sex = 1;
    own.nickname = m_ownName;
    own.level = 5;
    own.dice = kOwnDice;
    m_players.push_back(own);
    const struct
    {
        int32_t id;
        int seat;
        const char* name;
        int32_t level;
        int picture;
        const std::vector<uint8_t>* dice;
    } bots[] = {
        { kBotA, 0, "Ada", 3, 60, &kDiceA },
        { kBotB, 3, "Ben", 4, 61, &kDiceB },
        { kBotC, 1, "Cleo", 3, 62, &kDiceC },
    };
    for (int i = 0; i < m_bots; ++i) {
        Player bot;
        bot.id = bots[i].id;
        bot.seat = bots[i].seat;
        bot.sex = static_cast<uint8_t>(i % 2);
        bot.nickname = bots[i].name;
        bot.portrait = m_portrait ? m_portrait(bots[i].picture) : std::string();
        bot.level = bots[i].level;
        bot.dice = *bots[i].dice;
        m_players.push_back(bot);
    }

    Bytes room;
    putByte(room, 0);
    putI32(room, kRoomId);
    putI32(room, kWager);
    putI32(room, 0);
    putI32(room, 0);
    putI32(room, kHallId);
    putI32(room, 0);
    putI32(room, 0);
    putString(room, "Table " + std::to_string(kRoomId));
    putI32(room, 0);
    out.emplace_back(193, room);

    for (const Player& p : m_players) {
        Bytes enter;
        putI32(enter, p.id);
        putByte(enter, p.sex);
        putString(enter, p.nickname);
        putString(enter, p.portrait);
        putI32(enter, p.level);
        putByte(enter, 0); // VIP level
        putI32(enter, 50); // diamonds
        putI32(enter, p.coins);
        putI32(enter, p.charm);
        putByte(enter, 0);
        putI32(enter, p.drunk);
        putI32(enter, kMaxDrunk);
        putI32(enter, 0);
        putString(enter, "");
        putString(enter, "");
        putByte(enter, 0);
        putString(enter, "");
        putI32(enter, 0);
        putString(enter, "");
        putI32(enter, 0);
        putBool(enter, false);
        putI32(enter, 0);
        putByte(enter, 0);
        putBool(enter, false);
        putI32(enter, 0);
        putByte(enter, 0);
        putBool(enter, false);
        out.emplace_back(194, enter);
    }

    Bytes places;
    putByte(places, static_cast<int>(m_players.size()));
    for (const Player& p : m_players) {
        putI32(places, p.seat);
        putI32(places, p.id);
    }
    out.emplace_back(195, places);

    Bytes info;
    putI32(info, m_ownId);
    putByte(info, 0);
    out.emplace_back(454, info);

    out.emplace_back(196, statesOf(kStateWatching));

    if (m_players.size() > 1) {
        out.emplace_back(199, readyControlOf(false));
    }
}

void SampleTable::ready(Out& out)
{
    // A game over still waiting for its pause goes out first.
    if (m_gameOverDue) {
        m_gameOverDue = false;
        gameOverFrames(out);
    }
    // A new generation makes a timer still waiting for the old due time give up that game over.
    ++m_generation;
    out.emplace_back(199, readyControlOf(true));
    out.emplace_back(196, statesOf(kStateReady));
    if (m_players.size() < 2) {
        return; // nobody to play with
    }

    Bytes start;
    putI32(start, kWager);
    putI32(start, static_cast<int32_t>(m_players.size()));
    for (Player& p : m_players) {
        // The stake is paid before the coins are written, so a first game reports 900 of 1000. It
        // is not paid back: open moves only kResultCoins, which leaves the winner at 1100 and the
        // loser at 700.
        p.coins -= kWager;
        putI32(start, p.id);
        putI32(start, p.coins);
        putByte(start, 0);
        putI32(start, static_cast<int32_t>(p.dice.size()));
        for (uint8_t face : p.dice) {
            putByte(start, face);
        }
    }
    out.emplace_back(208, start);
    out.emplace_back(196, statesOf(kStatePlaying));

    m_playing = true;
    // The last bid must be reset before turnOf reads it below; otherwise the first turn would show
    // the bid of the previous game, and an early 211 would find someone to open.
    m_lastCount = 0;
    m_lastFace = 0;
    m_lastZhai = false;
    m_lastBidder = -1;
    out.emplace_back(210, turnOf(m_ownId));
}

// With three players and 15 dice, a bid of five makes B say six and A seven, then the own player
// is asked. A bid of 15 makes B say 16, which A opens; a bid of 16 is opened by B at once.
void SampleTable::bid(int count, int face, bool zhai, Out& out)
{
    const int totalDice = static_cast<int>(m_players.size()) * kDiceEach;
    m_lastCount = count;
    m_lastFace = face;
    m_lastZhai = zhai;
    m_lastBidder = m_ownId;
    const std::vector<Player*> order = turnOrderAfter(kOwnSeat);
    // The turn passes to the next player; each scripted one raises by one or opens.
    out.emplace_back(210, turnOf(order.front()->id));
    for (Player* p : order) {
        if (p->id == m_ownId) {
            return; // the own player's turn again
        }
        if (m_lastCount > totalDice) {
            open(p->id, false, out);
            return;
        }
        ++m_lastCount;
        m_lastBidder = p->id;
        const std::vector<Player*> after = turnOrderAfter(p->seat);
        out.emplace_back(210, turnOf(after.front()->id));
    }
}

void SampleTable::open(int32_t openerId, bool grab, Out& out)
{
    // Before the first bid m_lastBidder is -1 and find returns null, so the open is refused and
    // the game goes on with m_playing still set.
    Player* opener = find(openerId);
    Player* opened = find(m_lastBidder);
    if (opener == nullptr || opened == nullptr || opener == opened) {
        Bytes refused;
        putBool(refused, false);
        putString(refused, "Nothing to open");
        out.emplace_back(211, refused);
        return;
    }
    int counted = 0;
    for (const Player& p : m_players) {
        for (uint8_t die : p.dice) {
            // Ones are wild unless the bid is zhai or is on ones itself. With the own hand, A and
            // B, a bid on threes counts 3 + 1 + 3 = 7 dice, or 2 + 1 + 1 = 4 when zhai.
            counted += die == m_lastFace || (!m_lastZhai && die == 1 && m_lastFace != 1) ? 1 : 0;
        }
    }
    // An exact count favours the bidder: seven threes bid and seven counted gives opened the win,
    // while eight bid gives it to opener.
    Player* winner = counted < m_lastCount ? opener : opened;
    Player* loser = winner == opener ? opened : opener;
    winner->coins += kResultCoins;
    winner->level += 1;
    winner->charm += 1;
    loser->coins -= kResultCoins;
    loser->drunk = std::min(kMaxDrunk, loser->drunk + kLoserDrinks);
    const bool deadDrunk = loser->drunk >= kMaxDrunk;

    Bytes result;
    putBool(result, true);
    putI32(result, opener->id);
    putI32(result, opened->id);
    putByte(result, m_lastCount);
    putByte(result, m_lastFace);
    putBool(result, m_lastZhai);
    putBool(result, grab);
    putByte(result, static_cast<int>(m_players.size()));
    for (const Player& p : m_players) {
        putI32(result, p.id);
        putI32(result, static_cast<int32_t>(p.dice.size()));
        for (uint8_t die : p.dice) {
            putByte(result, die);
        }
    }
    putI32(result, static_cast<int32_t>(m_players.size()));
    for (const Player& p : m_players) {
        putI32(result, p.id);
        putI32(result, p.coins);
        putI32(result, 0);
        putI32(result, 0);
        putI32(result, 0);
        putI32(result, p.drunk);
        putI32(result, kMaxDrunk);
        putI32(result, 0);
        putI32(result, p.level);
        putI32(result, p.charm);
        putI32(result, 0);
        putString(result, "");
        putString(result, "");
        putI32(result, 0); // no cards used
    }
    putI32(result, winner->id);
    putI32(result, kResultCoins);
    putI32(result, loser->id);
    putI32(result, kResultCoins);
    putI32(result, 1); // charm change
    putBool(result, deadDrunk);
    putByte(result, kLoserDrinks);
    putI32(result, 0);
    putI32(result, 0);
    out.emplace_back(211, result);

    for (const Player* p : { winner, loser }) {
        Bytes coins;
        putI32(coins, p->id);
        putI32(coins, p == winner ? kResultCoins : -kResultCoins);
        putI32(coins, p->coins);
        out.emplace_back(206, coins);
    }
    const Player* own = find(m_ownId);
    Bytes money;
    putI32(money, 50);
    putI32(money, own != nullptr ? own->coins : 0);
    putI32(money, own != nullptr ? own->charm : 0);
    putByte(money, 0);
    out.emplace_back(2, money);

    m_playing = false;
    if (m_pause.count() == 0) {
        gameOverFrames(out);
        return;
    }
    m_gameOverDue = true;
    m_gameOverAt = std::chrono::steady_clock::now() + m_pause;
    // The thread starts with the first delayed game over and then serves later ones until stop, so
    // an existing one needs the notify below.
    if (!m_timer.joinable()) {
        m_timer = std::thread(&SampleTable::timerLoop, this);
    }
    m_wake.notify_all();
}

void SampleTable::gameOverFrames(Out& out)
{
    out.emplace_back(213, Bytes());
    out.emplace_back(196, statesOf(kStateWatching));
    out.emplace_back(199, readyControlOf(false));
}

void SampleTable::chat(int32_t kind, const std::string& text, Out& out)
{
    Bytes echo;
    putI32(echo, m_ownId);
    putI32(echo, kind);
    putString(echo, text);
    out.emplace_back(212, echo);
    if (find(kBotA) != nullptr) {
        Bytes greeting;
        putI32(greeting, kBotA);
        putI32(greeting, 23);
        putString(greeting, "Hi");
        out.emplace_back(212, greeting);
    }
}

Bytes SampleTable::turnOf(int32_t next) const
{
    Bytes turn;
    putI32(turn, next);
    putI32(turn, m_lastBidder);
    putByte(turn, m_lastCount);
    putByte(turn, m_lastFace);
    putBool(turn, m_lastZhai);
    return turn;
}

Bytes SampleTable::readyControlOf(bool hidden)
{
    Bytes control;
    putBool(control, hidden);
    return control;
}

Bytes SampleTable::statesOf(int state) const
{
    Bytes states;
    putI32(states, static_cast<int32_t>(m_players.size()));
    for (const Player& p : m_players) {
        putI32(states, p.id);
        putByte(states, state);
    }
    return states;
}

void SampleTable::resetTable(bool seated)
{
    ++m_generation;
    m_gameOverDue = false;
    m_seated = seated;
    m_playing = false;
    m_players.clear();
}

void SampleTable::leave(Out& out)
{
    resetTable(false);
    Bytes left;
    putI32(left, m_ownId);
    out.emplace_back(197, left);
}

void SampleTable::timerLoop()
{
    for (;;) {
        // Unlocked at first, as holding it through the pause would block every table request in
        // onFrame.
        std::unique_lock<std::mutex> sending(m_sendMutex, std::defer_lock);
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_gameOverDue; });
            if (m_stopping) {
                return;
            }
            const uint64_t generation = m_generation;
            // False means the due time passed with nothing changed. A leave or ready does not wake
            // the thread; it is noticed at the due time or at the next notify, through the changed
            // generation.
            if (!m_wake.wait_until(lock, m_gameOverAt, [&] { return m_stopping || generation != m_generation || !m_gameOverDue; })) {
                // Due: claim it under the send lock, so that no other answer cuts in.
                lock.unlock();
                sending.lock();
                lock.lock();
            }
            if (m_stopping) {
                return;
            }
            // Between unlock and lock a request may have left the table or begun a new game, so
            // the claim is checked again. Without the send lock, the wait ended early and the loop
            // starts over.
            if (!sending.owns_lock() || !m_gameOverDue || generation != m_generation) {
                continue;
            }
            m_gameOverDue = false;
        }
        Out out;
        {
            // m_sendMutex is still held here, so no request can clear the players between the
            // claim and this lock.
            std::lock_guard<std::mutex> lock(m_mutex);
            gameOverFrames(out);
        }
        sendAll(out);
    }
}
