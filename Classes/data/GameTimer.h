#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

class GameObserver;

// The one-second tick of the building count-downs, the research slot and the production queue. It is
// scheduled while at least one observer is attached and calls every attached observer once a second
// in attach order. Drawing thread only.
class GameTimer : public engine::Ref
{
public:
    static GameTimer* getInstance();
    // Stops the tick and forgets every observer (the end of a session).
    static void destoryInstance();
    // The timer if one exists; never makes one. Observers that go away at the end of a session detach
    // through it so that they do not bring a timer back.
    static GameTimer* getExistingInstance();

    // An observer already attached is ignored. The first attach starts the tick.
    void attach(GameObserver* observer);
    // The last detach stops the tick.
    void detach(GameObserver* observer);
    bool isAttached(const GameObserver* observer) const;
    size_t getObserverCount() const { return m_observers.size(); }
    // Starts the tick when observers are attached and it is not running.
    void startObserver();
    bool isRunning() const { return m_running; }

    // The local time as "2024-03-07 09:05:01".
    static std::string getSystemDataTime();
    // The local date as "2024-03-07".
    static std::string getSystemDate();
    // The count-down text of every building, research and production time (timeText).
    static std::string getTimeStringBySecond(long seconds);
    // "%d天" for whole days when more than a day remains, then "%d小时" when more than an hour remains,
    // "%d分" when more than a minute remains and "%d秒" when anything remains: exactly 3600 s reads
    // "60分", exactly 60 s "60秒", 0 or less "".
    static std::string timeText(int64_t seconds);

private:
    struct Attached
    {
        GameObserver* observer;
        uint64_t serial; // tells a new observer from an old one at the same address
    };

    GameTimer() = default;
    ~GameTimer() override;

    void tick(float dt);
    void stop();
    const Attached* find(const GameObserver* observer) const;

    static GameTimer* s_instance;

    std::vector<Attached> m_observers;
    uint64_t m_nextSerial = 1;
    bool m_running = false;
};
