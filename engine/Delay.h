/*
 * An interval action whose update is empty, so only its duration matters; waiting has no
 * direction, which is why reverse is just a copy.
 */
#pragma once

#include "engine/IntervalAction.h"

namespace engine {

// Waits; does nothing to the node.
class Delay : public IntervalAction
{
public:
    static Delay* create(float duration);

    const char* kindName() const override { return "Delay"; }
    Action* clone() const override { return create(static_cast<float>(m_duration)); }
    Action* reverse() const override { return clone(); }

private:
    explicit Delay(float duration)
        : IntervalAction(duration)
    {
    }
    void update(float) override { }
};

} // namespace engine
