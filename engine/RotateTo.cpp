/*
 * Works out the signed turn once in start(), then update() applies a share of it.
 */
#include "engine/RotateTo.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* a = new RotateTo(duration, degrees);
    a->autorelease();
    return a;
}

RotateTo::RotateTo(float duration, float degrees)
    : IntervalAction(duration)
    , m_end(degrees)
{
}

void RotateTo::start(Node* target)
{
    IntervalAction::start(target);
    m_start = target->getRotation();
    // From 350 to 10 the difference is -340, which becomes +20.
    float turn = std::fmod(m_end - m_start, 360.0f);
    if (turn > 180) {
        turn -= 360;
    } else if (turn < -180) {
        turn += 360;
    }
    m_turn = turn;
}

void RotateTo::update(float t)
{
    // That same turn would finish at 370, so the last update sets the requested 10 itself.
    m_target->setRotation(t >= 1 ? m_end : m_start + m_turn * t);
}

Action* RotateTo::clone() const
{
    return create(static_cast<float>(m_duration), m_end);
}

} // namespace engine
