/*
 * Builds autoreleased actions that make their target invisible, with Show as the way back.
 */
#include "engine/Hide.h"

#include "engine/Node.h"
#include "engine/Show.h"

namespace engine {

Hide* Hide::create()
{
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::perform()
{
    m_target->setVisible(false);
}

Action* Hide::reverse() const
{
    return Show::create();
}

} // namespace engine
