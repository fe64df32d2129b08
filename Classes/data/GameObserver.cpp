/*
 * Takes a dying observer off the timer, if one exists.
 */
#include "data/GameObserver.h"

#include "data/GameTimer.h"

GameObserver::~GameObserver()
{
    if (GameTimer* timer = GameTimer::getExistingInstance()) {
        timer->detach(this);
    }
}
