#pragma once

#include "engine/MoveBy.h"

namespace engine {

// Moves the node to a position, from where it is when the action starts.
class MoveTo : public MoveBy
{
public:
    static MoveTo* create(float duration, const Point& position);

    void start(Node* target) override;
    const char* kindName() const override { return "MoveTo"; }
    Action* clone() const override;
    Action* reverse() const override { return nullptr; }

private:
    MoveTo(float duration, const Point& position);

    Point m_end;
};

} // namespace engine
