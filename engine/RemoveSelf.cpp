/*
 * Creates the action already autoreleased; performing it detaches the target from its parent.
 */
#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* a = new RemoveSelf(cleanup);
    a->autorelease();
    return a;
}

void RemoveSelf::perform()
{
    m_target->removeFromParent(m_cleanup);
}

} // namespace engine
