#pragma once

#include "engine/Geometry.h"
#include "engine/InstantAction.h"

namespace engine {

// Puts the node at a position at once.
class Place : public InstantAction
{
public:
    static Place* create(const Point& position);

    const char* kindName() const override { return "Place"; }
    Action* clone() const override { return create(m_position); }

private:
    explicit Place(const Point& position)
        : m_position(position)
    {
    }
    void perform() override;

    Point m_position;
};

} // namespace engine
