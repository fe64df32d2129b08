#pragma once

#include "engine/Geometry.h"
#include "engine/Scene.h"

namespace engine {

// A scene change through a colour: the outgoing scene fades out to the colour, the incoming one fades
// in, over `duration` seconds (0 allowed). Hand it to Director::replaceScene in place of the incoming
// scene; the director runs it (the order of enter, exit and after-transition is documented there).
// The transition holds a reference on the incoming scene from creation on.
class TransitionFade : public Scene
{
public:
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B(0, 0, 0));

    ~TransitionFade() override;
    const char* kindName() const override { return "TransitionFade"; }

    Scene* incomingScene() const { return m_incoming; }
    float duration() const { return m_duration; }
    const Color3B& fadeColor() const { return m_fadeColor; }

private:
    TransitionFade(float duration, Scene* incoming, const Color3B& color);

    float m_duration;
    Scene* m_incoming;
    Color3B m_fadeColor;
};

} // namespace engine
