/*
 * Moves a node's opacity in a straight line from the value read in start to a fixed end value.
 */
#include "engine/FadeTo.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    auto* a = new FadeTo(duration, opacity);
    a->autorelease();
    return a;
}

FadeTo::FadeTo(float duration, uint8_t opacity)
    : IntervalAction(duration)
    , m_end(opacity)
{
}

void FadeTo::start(Node* target)
{
    IntervalAction::start(target);
    m_start = target->getOpacity();
}

// From 200 to 100 at t = 0.25 this gives 200 - 25 = 175; fractions round to the nearest step.
void FadeTo::update(float t)
{
    const float value
        = static_cast<float>(m_start) + (static_cast<float>(m_end) - static_cast<float>(m_start)) * t;
    m_target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

// Only duration and end are carried over; the copy reads its own starting opacity when it starts.
Action* FadeTo::clone() const
{
    return create(static_cast<float>(m_duration), m_end);
}

} // namespace engine
