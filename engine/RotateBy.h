#pragma once

#include "engine/IntervalAction.h"

namespace engine {

// Turns the node by an angle (degrees, clockwise) from its rotation at the start.
class RotateBy : public IntervalAction
{
public:
    static RotateBy* create(float duration, float degrees);

    void start(Node* target) override;
    const char* kindName() const override { return "RotateBy"; }
    Action* clone() const override;
    Action* reverse() const override;

private:
    RotateBy(float duration, float degrees);
    void update(float t) override;

    float m_turn;
    float m_start = 0;
};

} // namespace engine
