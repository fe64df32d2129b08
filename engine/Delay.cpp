/*
 * Builds the autoreleased Delay that clone and reverse also use.
 */
#include "engine/Delay.h"

namespace engine {

Delay* Delay::create(float duration)
{
    auto* a = new Delay(duration);
    a->autorelease();
    return a;
}

} // namespace engine
