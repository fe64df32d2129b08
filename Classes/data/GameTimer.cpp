/*
 * Runs a once-a-second tick that calls update() on a list of attached observers, and formats
 * wall-clock times and count-downs as text. The scheduler entry exists only while observers are
 * attached: the first attach starts it, and the last detach or the end of the instance stops it.
 * The list holds plain pointers, so an observer must detach before it is destroyed.
 */
#include "data/GameTimer.h"

#include <algorithm>
#include <cstdio>

#include "data/GameObserver.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/WallClock.h"

namespace {

const float kTickSeconds = 1.0f;

// Pads with a zero, so 7 becomes "07"; a longer number keeps all its digits.
std::string twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

GameTimer* GameTimer::s_instance = nullptr;

GameTimer* GameTimer::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new GameTimer();
    }
    return s_instance;
}

// Null when no timer exists; unlike getInstance() it never creates one.
GameTimer* GameTimer::getExistingInstance()
{
    return s_instance;
}

void GameTimer::destoryInstance()
{
    if (s_instance == nullptr) {
        return;
    }
    GameTimer* timer = s_instance;
    // Cleared before the teardown, so the destructor finds nothing left to reset.
    s_instance = nullptr;
    timer->stop();
    timer->m_observers.clear();
    timer->release();
}

GameTimer::~GameTimer()
{
    stop();
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

const GameTimer::Attached* GameTimer::find(const GameObserver* observer) const
{
    auto it = std::find_if(m_observers.begin(), m_observers.end(),
        [observer](const Attached& a) { return a.observer == observer; });
    return it == m_observers.end() ? nullptr : &*it;
}

bool GameTimer::isAttached(const GameObserver* observer) const
{
    return observer != nullptr && find(observer) != nullptr;
}

// Null and already attached observers are ignored, so nobody is updated twice in a tick. The fresh
// serial tells a new attachment from an earlier one at the same address.
void GameTimer::attach(GameObserver* observer)
{
    if (observer == nullptr || find(observer) != nullptr) {
        return;
    }
    m_observers.push_back({ observer, m_nextSerial++ });
    // Must follow the push, because an empty list does not start the schedule.
    startObserver();
}

void GameTimer::detach(GameObserver* observer)
{
    auto it = std::find_if(m_observers.begin(), m_observers.end(),
        [observer](const Attached& a) { return a.observer == observer; });
    if (it == m_observers.end()) {
        return;
    }
    m_observers.erase(it);
    if (m_observers.empty()) {
        stop();
    }
}

void GameTimer::startObserver()
{
    if (m_running || m_observers.empty()) {
        return;
    }
    engine::Scheduler::shared().schedule(this, schedule_selector(GameTimer::tick), kTickSeconds);
    m_running = true;
}

void GameTimer::stop()
{
    if (m_running) {
        engine::Scheduler::shared().unschedule(this, schedule_selector(GameTimer::tick));
        m_running = false;
    }
}

void GameTimer::tick(float)
{
    engine::Director::shared().markForRedraw();
    // Observers attach and detach themselves (and others) while they are called: work on the list as
    // it was, and skip an entry that has been detached (or replaced by a new observer) since.
    const std::vector<Attached> snapshot = m_observers;
    // Keeps the timer alive should an observer end the session from its update.
    retain();
    // The pointer is looked up before it is used, so an observer that was detached and deleted
    // earlier in this tick is not touched. One attached during the tick waits for the next.
    for (const Attached& entry : snapshot) {
        const Attached* now = find(entry.observer);
        if (now != nullptr && now->serial == entry.serial) {
            entry.observer->update();
        }
    }
    release();
}

std::string GameTimer::getSystemDataTime()
{
    const engine::WallClock::LocalTime t = engine::WallClock::shared().localTime();
    return std::to_string(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day) + " " + twoDigits(t.hour)
        + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

std::string GameTimer::getSystemDate()
{
    const engine::WallClock::LocalTime t = engine::WallClock::shared().localTime();
    return std::to_string(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day);
}

std::string GameTimer::getTimeStringBySecond(long seconds)
{
    return timeText(seconds);
}

// Units that are zero are left out: 3661 gives "1小时1分1秒". The comparisons are strict, so exactly
// 3600 reads "60分" and exactly 60 reads "60秒". Zero or negative input gives an empty string.
std::string GameTimer::timeText(int64_t seconds)
{
    std::string text;
    int64_t rest = seconds;
    if (rest > 86400) {
        text += std::to_string(rest / 86400) + "天";
        rest %= 86400;
    }
    if (rest > 3600) {
        text += std::to_string(rest / 3600) + "小时";
        rest %= 3600;
    }
    if (rest > 60) {
        text += std::to_string(rest / 60) + "分";
        rest %= 60;
    }
    if (rest > 0) {
        text += std::to_string(rest) + "秒";
    }
    return text;
}
