/*
 * Moves a node along a straight offset while adding parabolic hops. start() records the position,
 * and each update() computes from it afresh, so rounding errors do not build up.
 */
#include "engine/JumpBy.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Point& offset, float height, int jumps)
{
    auto* a = new JumpBy(duration, offset, height, jumps);
    a->autorelease();
    return a;
}

JumpBy::JumpBy(float duration, const Point& offset, float height, int jumps)
    : IntervalAction(duration)
    , m_offset(offset)
    , m_height(height)
    , m_jumps(std::max(1, jumps))
{
}

void JumpBy::start(Node* target)
{
    IntervalAction::start(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t)
{
    // frac is the progress within the current hop. With 2 jumps, t = 0.25 gives 0.5, and the lift
    // is 4 * 0.5 * 0.5 = 1 times the height, the peak.
    float frac = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    if (t >= 1) {
        frac = 0;
    }
    const float lift = m_height * 4 * frac * (1 - frac);
    m_target->setPosition(Point(m_start.x + m_offset.x * t, m_start.y + m_offset.y * t + lift));
}

Action* JumpBy::clone() const
{
    return create(static_cast<float>(m_duration), m_offset, m_height, m_jumps);
}

Action* JumpBy::reverse() const
{
    // Only the offset is negated; the hops still rise.
    return create(static_cast<float>(m_duration), Point(-m_offset.x, -m_offset.y), m_height, m_jumps);
}

} // namespace engine
