#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// One finger on the screen, in design coordinates. The id is stable from down to up; each event
// concerns one touch, and several can be down at once.
class Touch : public Ref
{
public:
    Touch(int id, const Point& location);

    int getId() const { return m_id; }
    const Point& getLocation() const { return m_location; }
    const Point& getPreviousLocation() const { return m_previous; }
    const Point& getStartLocation() const { return m_start; }
    Point getDelta() const { return m_location - m_previous; }

    // The dispatcher moves the touch.
    void moveTo(const Point& location);

private:
    int m_id;
    Point m_location;
    Point m_previous;
    Point m_start;
};

} // namespace engine
