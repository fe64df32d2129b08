/*
 * Restarts one retained action each time it finishes, within the same frame while time remains.
 * advance() reports "still running" on every path, and both the time left and the duration are
 * infinite. Copies and reversals wrap a new inner action and leave this one untouched.
 */
#include "engine/RepeatForever.h"

#include <limits>

namespace engine {

RepeatForever* RepeatForever::create(Action* action)
{
    if (action == nullptr) {
        return nullptr;
    }
    auto* r = new RepeatForever(action);
    r->autorelease();
    return r;
}

RepeatForever::RepeatForever(Action* action)
    : m_inner(action)
{
    m_inner->retain();
}

RepeatForever::~RepeatForever()
{
    m_inner->releaseLater();
}

void RepeatForever::start(Node* target)
{
    Action::start(target);
    m_inner->start(target);
}

double RepeatForever::advance(double dt)
{
    double remaining = dt;
    for (;;) {
        const double left = m_inner->advance(remaining);
        // Tested after the inner advance, because a callback run by it may have stopped this
        // action; the inner action must then not be started again.
        if (left < 0 || m_stopped) {
            return kStillRunning;
        }
        m_inner->start(m_target);
        // A round that took no time would loop for ever within the frame: one round per frame then.
        if (m_inner->duration() <= kTimeTolerance || left <= 0) {
            return kStillRunning;
        }
        // If a round had 0.2 s to go and the frame brings 0.5 s, the next round starts with 0.3 s.
        remaining = left;
    }
}

void RepeatForever::stop()
{
    Action::stop();
    m_inner->stop();
}

double RepeatForever::timeLeft() const
{
    return std::numeric_limits<double>::infinity();
}

double RepeatForever::duration() const
{
    return std::numeric_limits<double>::infinity();
}

Action* RepeatForever::clone() const
{
    RepeatForever* r = create(m_inner->clone());
    r->setTag(m_tag);
    return r;
}

Action* RepeatForever::reverse() const
{
    Action* inner = m_inner->reverse();
    return inner ? create(inner) : nullptr;
}

} // namespace engine
