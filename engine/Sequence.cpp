#include "engine/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> actions)
{
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions)
{
    auto* s = new Sequence();
    for (Action* a : actions) {
        if (a != nullptr) {
            a->retain();
            s->m_actions.push_back(a);
        }
    }
    if (s->m_actions.empty()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sequence::~Sequence()
{
    for (Action* a : m_actions) {
        a->releaseLater();
    }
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
        const double left = current->advance(remaining);
        if (left < 0) {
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
    if (m_currentStarted && m_index < m_actions.size()) {
        m_actions[m_index]->stop();
    }
}

bool Sequence::isInstant() const
{
    return std::all_of(m_actions.begin(), m_actions.end(), [](const Action* a) { return a->isInstant(); });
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
        left += (i == m_index && m_currentStarted) ? m_actions[i]->timeLeft() : m_actions[i]->duration();
    }
    return left;
}

Action* Sequence::clone() const
{
    std::vector<Action*> copies;
    for (const Action* a : m_actions) {
        copies.push_back(a->clone());
    }
    Sequence* s = create(copies);
    s->setTag(m_tag);
    return s;
}

Action* Sequence::reverse() const
{
    std::vector<Action*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        Action* r = (*it)->reverse();
        if (r == nullptr) {
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

} // namespace engine
