/*
 * Builds a fade that holds one reference to its incoming scene from construction to destruction.
 * create turns away a null scene, since constructor and destructor both call through the pointer;
 * a negative duration becomes 0.
 */
#include "engine/TransitionFade.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color)
{
    if (incoming == nullptr) {
        ENGINE_WARN("fade transition without an incoming scene");
        return nullptr;
    }
    TransitionFade* t = new TransitionFade(duration, incoming, color);
    t->autorelease();
    return t;
}

TransitionFade::TransitionFade(float duration, Scene* incoming, const Color3B& color)
    : m_duration(std::max(0.0f, duration))
    , m_incoming(incoming)
    , m_fadeColor(color)
{
    m_incoming->retain();
}

TransitionFade::~TransitionFade()
{
    m_incoming->releaseLater();
}

} // namespace engine
