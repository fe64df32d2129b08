/*
 * Interpolates both scale axes in a straight line from the values read in start() to the end
 * values.
 */
#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* a = new ScaleTo(duration, scaleX, scaleY);
    a->autorelease();
    return a;
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : IntervalAction(duration)
    , m_x(scaleX)
    , m_y(scaleY)
{
}

void ScaleTo::start(Node* target)
{
    IntervalAction::start(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    // The ends are kept apart from m_x and m_y so that ScaleBy can replace them while clone()
    // still copies the values given at creation.
    m_endX = m_x;
    m_endY = m_y;
}

void ScaleTo::update(float t)
{
    // From 1 to 3, t = 0.25 gives 1.5.
    m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

Action* ScaleTo::clone() const
{
    return create(static_cast<float>(m_duration), m_x, m_y);
}

} // namespace engine
