/*
 * Runs a FadeTo towards 255 whose starting opacity is forced to 0; its reverse is a FadeOut of
 * equal length.
 */
#include "engine/FadeIn.h"

#include "engine/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration)
{
    auto* a = new FadeIn(duration);
    a->autorelease();
    return a;
}

FadeIn::FadeIn(float duration)
    : FadeTo(duration, 255)
{
}

void FadeIn::start(Node* target)
{
    FadeTo::start(target);
    // Must follow FadeTo::start, which stores the node's current opacity here.
    m_start = 0;
}

Action* FadeIn::clone() const
{
    return create(static_cast<float>(m_duration));
}

Action* FadeIn::reverse() const
{
    return FadeOut::create(static_cast<float>(m_duration));
}

} // namespace engine
