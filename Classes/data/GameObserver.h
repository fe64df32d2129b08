#pragma once

// Something the one-second game timer ticks. An observer that is still attached when it is deleted
// is detached by this base, so the timer never keeps a pointer to a dead observer.
class GameObserver
{
public:
    GameObserver() = default;
    // A copy is a new observer: it is not attached, whatever the original was.
    GameObserver(const GameObserver&) = default;
    GameObserver& operator=(const GameObserver&) = default;
    virtual ~GameObserver();

    virtual void update() = 0;
};
