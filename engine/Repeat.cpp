/*
 * Restarts one retained action until its rounds are used up. A negative result from the inner
 * advance() means it needs more frames; otherwise the result is unused time, which feeds the next
 * round or goes back to the caller.
 */
#include "engine/Repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(Action* action, unsigned int times)
{
    if (action == nullptr) {
        return nullptr;
    }
    // A count of 0 becomes 1, so m_times is never below one round.
    auto* r = new Repeat(action, std::max(1u, times));
    r->autorelease();
    return r;
}

Repeat::Repeat(Action* action, unsigned int times)
    : m_inner(action)
    , m_times(times)
{
    m_inner->retain();
}

Repeat::~Repeat()
{
    m_inner->releaseLater();
}

void Repeat::start(Node* target)
{
    Action::start(target);
    m_rounds = 0;
    m_inner->start(target);
}

double Repeat::advance(double dt)
{
    if (m_done) {
        return dt;
    }
    double remaining = dt;
    for (;;) {
        const double left = m_inner->advance(remaining);
        if (left < 0) {
            return kStillRunning;
        }
        ++m_rounds;
        if (m_rounds >= m_times || m_stopped) {
            m_done = true;
            return left;
        }
        m_inner->start(m_target);
        remaining = left;
    }
}

void Repeat::stop()
{
    Action::stop();
    m_inner->stop();
}

double Repeat::timeLeft() const
{
    if (m_done) {
        return 0;
    }
    // With 3 rounds of 2 s, one done and 0.5 s left in the second, this gives 0.5 + 2 * (3 - 1 -
    // 1) = 2.5 s.
    return m_inner->timeLeft() + m_inner->duration() * (m_times - m_rounds - 1);
}

Action* Repeat::clone() const
{
    Repeat* r = create(m_inner->clone(), m_times);
    r->setTag(m_tag);
    return r;
}

Action* Repeat::reverse() const
{
    Action* inner = m_inner->reverse();
    return inner ? create(inner, m_times) : nullptr;
}

} // namespace engine
