#pragma once

#include "engine/Geometry.h"
#include "engine/IntervalAction.h"

namespace engine {

// Moves the node by an offset in a number of parabolic jumps of a height, from where it is at the
// start. Each jump lands on the straight line to the end point; the last lands exactly on it.
class JumpBy : public IntervalAction
{
public:
    static JumpBy* create(float duration, const Point& offset, float height, int jumps);

    void start(Node* target) override;
    const char* kindName() const override { return "JumpBy"; }
    Action* clone() const override;
    Action* reverse() const override;

private:
    JumpBy(float duration, const Point& offset, float height, int jumps);
    void update(float t) override;

    Point m_offset;
    float m_height;
    int m_jumps;
    Point m_start;
};

} // namespace engine
