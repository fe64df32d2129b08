#pragma once

#include "engine/IntervalAction.h"

namespace engine {

// Scales the node to a uniform scale, or to x and y scales, from its scale at the start.
class ScaleTo : public IntervalAction
{
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void start(Node* target) override;
    const char* kindName() const override { return "ScaleTo"; }
    Action* clone() const override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY);
    void update(float t) override;

    float m_x; // target scales (ScaleTo) or factors (ScaleBy)
    float m_y;
    float m_startX = 1;
    float m_startY = 1;
    float m_endX = 1;
    float m_endY = 1;
};

} // namespace engine
