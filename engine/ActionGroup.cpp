/*
 * Owns the members of a composite action: each is retained on adoption and released through the
 * pool at destruction. Copying and reversing fill new lists without adopting them.
 */
#include "engine/ActionGroup.h"

#include <algorithm>

namespace engine {

ActionGroup::~ActionGroup()
{
    for (Action* a : m_actions) {
        a->releaseLater();
    }
}

bool ActionGroup::isInstant() const
{
    return std::all_of(m_actions.begin(), m_actions.end(), [](const Action* a) { return a->isInstant(); });
}

bool ActionGroup::adopt(const std::vector<Action*>& actions)
{
    for (Action* a : actions) {
        if (a != nullptr) {
            a->retain();
            m_actions.push_back(a);
        }
    }
    return !m_actions.empty();
}

std::vector<Action*> ActionGroup::clonedActions() const
{
    std::vector<Action*> copies;
    for (const Action* a : m_actions) {
        copies.push_back(a->clone());
    }
    return copies;
}

bool ActionGroup::reversedActions(bool lastFirst, std::vector<Action*>& out) const
{
    out.clear();
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // With lastFirst and three members the order is 2, 1, 0. One member without a reverse
        // fails the whole group, and the partial list is cleared.
        Action* r = m_actions[lastFirst ? m_actions.size() - 1 - i : i]->reverse();
        if (r == nullptr) {
            out.clear();
            return false;
        }
        out.push_back(r);
    }
    return true;
}

} // namespace engine
