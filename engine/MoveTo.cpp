/*
 * Turns a fixed end point into an offset when the action starts, leaving the stepping to MoveBy.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Point& position)
{
    auto* a = new MoveTo(duration, position);
    a->autorelease();
    return a;
}

MoveTo::MoveTo(float duration, const Point& position)
    : MoveBy(duration, Point())
    , m_end(position)
{
}

void MoveTo::start(Node* target)
{
    MoveBy::start(target);
    // Needs m_start, which the base start has just filled.
    m_offset = m_end - m_start;
}

Action* MoveTo::clone() const
{
    return create(static_cast<float>(m_duration), m_end);
}

} // namespace engine
