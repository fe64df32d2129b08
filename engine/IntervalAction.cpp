/*
 * Adds up elapsed time, passes update() the fraction done, and returns the time left over once
 * finished.
 */
#include "engine/IntervalAction.h"

#include <algorithm>

namespace engine {

IntervalAction::IntervalAction(double duration)
    : m_duration(std::max(0.0, duration))
{
}

void IntervalAction::start(Node* target)
{
    Action::start(target);
    m_elapsed = 0;
}

double IntervalAction::advance(double dt)
{
    if (m_done) {
        return dt;
    }
    m_elapsed += dt;
    const bool finished = m_elapsed + kTimeTolerance >= m_duration;
    // The finished case avoids dividing by a zero duration and makes the last fraction exactly 1.
    update(finished ? 1.0f : static_cast<float>(m_elapsed / m_duration));
    if (!finished) {
        return kStillRunning;
    }
    m_done = true;
    // Duration 1 with 1.2 elapsed hands on 0.2.
    return std::max(0.0, m_elapsed - m_duration);
}

double IntervalAction::timeLeft() const
{
    return m_done ? 0 : std::max(0.0, m_duration - m_elapsed);
}

} // namespace engine
