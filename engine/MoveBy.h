#pragma once

#include "engine/Geometry.h"
#include "engine/IntervalAction.h"

namespace engine {

// Moves the node by an offset from where it is when the action starts. Each step sets the whole
// position (start + offset x t), so two moves running at once on one node do not add up: the one
// advanced last wins.
class MoveBy : public IntervalAction
{
public:
    static MoveBy* create(float duration, const Point& offset);

    void start(Node* target) override;
    const char* kindName() const override { return "MoveBy"; }
    Action* clone() const override;
    Action* reverse() const override;

protected:
    MoveBy(float duration, const Point& offset);
    void update(float t) override;

    Point m_offset;
    Point m_start;
};

} // namespace engine
