/*
 * Runs a FadeTo towards 0 whose starting opacity is forced to 255; its reverse is a FadeIn of
 * equal length.
 */
#include "engine/FadeOut.h"

#include "engine/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration)
{
    auto* a = new FadeOut(duration);
    a->autorelease();
    return a;
}

FadeOut::FadeOut(float duration)
    : FadeTo(duration, 0)
{
}

void FadeOut::start(Node* target)
{
    FadeTo::start(target);
    // Must follow FadeTo::start, which stores the node's current opacity here.
    m_start = 255;
}

Action* FadeOut::clone() const
{
    return create(static_cast<float>(m_duration));
}

Action* FadeOut::reverse() const
{
    return FadeIn::create(static_cast<float>(m_duration));
}

} // namespace engine
