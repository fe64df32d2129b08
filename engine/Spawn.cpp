/*
 * Steps a group of actions side by side, giving the same time step to members that are not yet
 * done. A member answers with a negative number while it runs, or with the time it did not need
 * once it ends. The group ends when no member is running, and stopping it part-way cuts the step
 * short.
 */
#include "engine/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<Action*> actions)
{
    return create(std::vector<Action*>(actions));
}

Spawn* Spawn::create(const std::vector<Action*>& actions)
{
    auto* s = new Spawn();
    // Not yet autoreleased at this point, so a rejected list is cleaned up by a plain delete.
    if (!s->adopt(actions)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

void Spawn::start(Node* target)
{
    Action::start(target);
    for (Action* a : m_actions) {
        a->start(target);
    }
}

double Spawn::advance(double dt)
{
    if (m_done) {
        return dt;
    }
    double leftover = dt;
    bool allDone = true;
    for (Action* a : m_actions) {
        if (m_stopped) {
            // Cleaned up by a member: the rest do not move a removed node.
            return kStillRunning;
        }
        if (a->isDone()) {
            continue;
        }
        const double left = a->advance(dt);
        if (left < 0) {
            allDone = false;
        } else {
            // The last member to end leaves the least: with dt 0.5 and leftovers 0.3 and 0.1, the
            // group hands on 0.1.
            leftover = std::min(leftover, left);
        }
    }
    // The flag is tested again because the last member may stop the group after the loop's final
    // check.
    if (!allDone || m_stopped) {
        return kStillRunning;
    }
    m_done = true;
    return leftover;
}

void Spawn::stop()
{
    Action::stop();
    for (Action* a : m_actions) {
        if (!a->isDone()) {
            a->stop();
        }
    }
}

double Spawn::duration() const
{
    double longest = 0;
    for (const Action* a : m_actions) {
        longest = std::max(longest, a->duration());
    }
    return longest;
}

double Spawn::timeLeft() const
{
    double longest = 0;
    for (const Action* a : m_actions) {
        longest = std::max(longest, a->isDone() ? 0.0 : a->timeLeft());
    }
    return m_done ? 0 : longest;
}

Action* Spawn::clone() const
{
    Spawn* s = create(clonedActions());
    s->setTag(m_tag);
    return s;
}

Action* Spawn::reverse() const
{
    std::vector<Action*> reversed;
    return reversedActions(false, reversed) ? create(reversed) : nullptr;
}

} // namespace engine
