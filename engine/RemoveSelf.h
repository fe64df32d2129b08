#pragma once

#include "engine/InstantAction.h"

namespace engine {

// Removes the node from its parent, with clean-up by default. The node stays valid until the end of
// the step, and instant steps that follow in the same sequence still run.
class RemoveSelf : public InstantAction
{
public:
    static RemoveSelf* create(bool cleanup = true);

    const char* kindName() const override { return "RemoveSelf"; }
    Action* clone() const override { return create(m_cleanup); }

private:
    explicit RemoveSelf(bool cleanup)
        : m_cleanup(cleanup)
    {
    }
    void perform() override;

    bool m_cleanup;
};

} // namespace engine
