/*
 * Binds an action to its node on start and clears both end flags; a copy takes only the tag.
 */
#include "engine/Action.h"

namespace engine {

Action::Action(const Action& other)
    : Ref(other)
    , m_tag(other.m_tag)
{
}

void Action::start(Node* target)
{
    m_target = target;
    m_done = false;
    m_stopped = false;
}

void Action::stop()
{
    m_stopped = true;
}

} // namespace engine
