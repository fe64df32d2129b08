#pragma once

#include "engine/Action.h"

namespace engine {

// An action that takes no time: it does its one thing in the step it is reached and hands the whole
// dt on.
class InstantAction : public Action
{
public:
    double advance(double dt) override;
    bool isInstant() const override { return true; }

protected:
    virtual void perform() = 0;
};

} // namespace engine
