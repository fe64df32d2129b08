/*
 * Plays child actions in order, handing each one the time its predecessor left over. A negative
 * result from advance means still running, and zero or more is the time not used. The index and
 * the started flag record the position, so a child is started just before its first advance; stop
 * and timeLeft read the same pair.
 */
#include "engine/Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> actions)
{
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions)
{
    auto* s = new Sequence();
    if (!s->adopt(actions)) {
        // Not yet autoreleased at this point, so it is deleted directly.
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

void Sequence::start(Node* target)
{
    Action::start(target);
    m_index = 0;
    m_currentStarted = false;
}

double Sequence::advance(double dt)
{
    if (m_done) {
        return dt;
    }
    double remaining = dt;
    while (m_index < m_actions.size()) {
        Action* current = m_actions[m_index];
        if (!m_currentStarted) {
            // The node was cleaned up by an earlier step: only instant steps still run.
            if (m_stopped && !current->isInstant()) {
                m_done = true;
                return remaining;
            }
            current->start(m_target);
            m_currentStarted = true;
        }
        // With steps of 0.3 and 0.5 seconds, an advance of 0.4 finishes the first and gives the
        // remaining 0.1 to the second.
        const double left = current->advance(remaining);
        if (left < 0) {
            // The index and flag stay as they are, so the next frame resumes this child without
            // starting it again.
            return kStillRunning;
        }
        ++m_index;
        m_currentStarted = false;
        remaining = left;
    }
    m_done = true;
    return remaining;
}

void Sequence::stop()
{
    Action::stop();
    // Between steps the current child has not been started, so there is nothing to stop.
    if (m_currentStarted && m_index < m_actions.size()) {
        m_actions[m_index]->stop();
    }
}

double Sequence::duration() const
{
    double sum = 0;
    for (const Action* a : m_actions) {
        sum += a->duration();
    }
    return sum;
}

double Sequence::timeLeft() const
{
    if (m_done) {
        return 0;
    }
    double left = 0;
    for (size_t i = m_index; i < m_actions.size(); ++i) {
        // A child not yet started counts in full. With durations 1, 2 and 3 and 0.5 left in the
        // second, the result is 3.5.
        left += (i == m_index && m_currentStarted) ? m_actions[i]->timeLeft() : m_actions[i]->duration();
    }
    return left;
}

Action* Sequence::clone() const
{
    Sequence* s = create(clonedActions());
    s->setTag(m_tag);
    return s;
}

Action* Sequence::reverse() const
{
    std::vector<Action*> reversed;
    return reversedActions(true, reversed) ? create(reversed) : nullptr;
}

} // namespace engine
