/*
 * Tracks one finger's positions; all three start equal, so the delta is zero until moveTo.
 */
#include "engine/Touch.h"

namespace engine {

Touch::Touch(int id, const Point& location)
    : m_id(id)
    , m_location(location)
    , m_previous(location)
    , m_start(location)
{
}

void Touch::moveTo(const Point& location)
{
    m_previous = m_location;
    m_location = location;
}

} // namespace engine
