/*
 * Moves a node along a straight line by placing it at its start point plus a fraction of the
 * offset.
 */
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& offset)
{
    auto* a = new MoveBy(duration, offset);
    a->autorelease();
    return a;
}

MoveBy::MoveBy(float duration, const Point& offset)
    : IntervalAction(duration)
    , m_offset(offset)
{
}

void MoveBy::start(Node* target)
{
    IntervalAction::start(target);
    // Captured on each start, so a repeated move sets off from wherever the node is then.
    m_start = target->getPosition();
}

void MoveBy::update(float t)
{
    m_target->setPosition(m_start + m_offset * t);
}

Action* MoveBy::clone() const
{
    return create(static_cast<float>(m_duration), m_offset);
}

Action* MoveBy::reverse() const
{
    return create(static_cast<float>(m_duration), Point(-m_offset.x, -m_offset.y));
}

} // namespace engine
