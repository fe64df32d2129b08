/*
 * Moves the target node to the stored position in a single step when performed.
 */
#include "engine/Place.h"

#include "engine/Node.h"

namespace engine {

Place* Place::create(const Point& position)
{
    auto* a = new Place(position);
    a->autorelease();
    return a;
}

void Place::perform()
{
    m_target->setPosition(m_position);
}

} // namespace engine
