#pragma once

#include "engine/Action.h"

#include <vector>

namespace engine {

// The part that actions made of other actions (Sequence, Spawn) share: the members, retained and in
// the given order, released through the pool when the group goes.
class ActionGroup : public Action
{
public:
    ~ActionGroup() override;

    // Instant when every member is.
    bool isInstant() const override;

    const std::vector<Action*>& actions() const { return m_actions; }

protected:
    ActionGroup() = default;

    // Retains the non-null entries as the members; false when none is left.
    bool adopt(const std::vector<Action*>& actions);
    // A fresh copy of every member, in order.
    std::vector<Action*> clonedActions() const;
    // The reverse of every member, in order or last first; false (and out empty) when a member has
    // none.
    bool reversedActions(bool lastFirst, std::vector<Action*>& out) const;

    std::vector<Action*> m_actions; // retained
};

} // namespace engine
