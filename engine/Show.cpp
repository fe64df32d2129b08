/*
 * Makes its target node visible in a single step, with Hide serving as its opposite action.
 */
#include "engine/Show.h"

#include "engine/Hide.h"
#include "engine/Node.h"

namespace engine {

Show* Show::create()
{
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::perform()
{
    m_target->setVisible(true);
}

Action* Show::reverse() const
{
    return Hide::create();
}

} // namespace engine
