/*
 * Reuses the interpolation of ScaleTo, replacing only the end scales, which depend on the node and
 * are known at start.
 */
#include "engine/ScaleBy.h"

#include "engine/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    auto* a = new ScaleBy(duration, factorX, factorY);
    a->autorelease();
    return a;
}

ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : ScaleTo(duration, factorX, factorY)
{
}

void ScaleBy::start(Node* target)
{
    ScaleTo::start(target);
    // Must follow ScaleTo::start, which reads the start scales and sets the ends to the bare
    // factors. A node at 0.5 with factor 3 ends at 1.5.
    m_endX = m_startX * m_x;
    m_endY = m_startY * m_y;
}

Action* ScaleBy::clone() const
{
    return create(static_cast<float>(m_duration), m_x, m_y);
}

Action* ScaleBy::reverse() const
{
    if (m_x == 0 || m_y == 0) {
        return nullptr;
    }
    return create(static_cast<float>(m_duration), 1 / m_x, 1 / m_y);
}

} // namespace engine
