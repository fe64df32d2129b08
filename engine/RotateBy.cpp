/*
 * Adds a share of a fixed turn to the rotation read in start(), so start() must run before
 * update().
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees)
{
    auto* a = new RotateBy(duration, degrees);
    a->autorelease();
    return a;
}

RotateBy::RotateBy(float duration, float degrees)
    : IntervalAction(duration)
    , m_turn(degrees)
{
}

void RotateBy::start(Node* target)
{
    IntervalAction::start(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t)
{
    // Computed from the start, not from the last frame, so errors do not add up: 90 with a turn of
    // -30 is 75 at t = 0.5.
    m_target->setRotation(m_start + m_turn * t);
}

Action* RotateBy::clone() const
{
    return create(static_cast<float>(m_duration), m_turn);
}

Action* RotateBy::reverse() const
{
    return create(static_cast<float>(m_duration), -m_turn);
}

} // namespace engine
