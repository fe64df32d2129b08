/*
 * Runs perform() once and returns the whole dt, even when already done.
 */
#include "engine/InstantAction.h"

namespace engine {

double InstantAction::advance(double dt)
{
    if (!m_done) {
        m_done = true;
        perform();
    }
    return dt;
}

} // namespace engine
