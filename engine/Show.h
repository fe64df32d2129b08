#pragma once

#include "engine/InstantAction.h"

namespace engine {

// Makes the node visible at once.
class Show : public InstantAction
{
public:
    static Show* create();

    const char* kindName() const override { return "Show"; }
    Action* clone() const override { return create(); }
    Action* reverse() const override;

private:
    Show() = default;
    void perform() override;
};

} // namespace engine
