#pragma once

#include "engine/IntervalAction.h"

namespace engine {

// Turns the node to an angle (degrees, clockwise) the shortest way round, ending exactly at the angle.
class RotateTo : public IntervalAction
{
public:
    static RotateTo* create(float duration, float degrees);

    void start(Node* target) override;
    const char* kindName() const override { return "RotateTo"; }
    Action* clone() const override;

private:
    RotateTo(float duration, float degrees);
    void update(float t) override;

    float m_end;
    float m_start = 0;
    float m_turn = 0;
};

} // namespace engine
