#pragma once

#include "engine/IntervalAction.h"

namespace engine {

class Animation;
class SpriteFrame;

// Plays a frame animation on a sprite (also one inside a batch node): frame i shows from time
// i x delay, and the whole action lasts frames x delay. The last frame stays when it ends. On a node
// that is not a sprite it only takes its time.
class Animate : public IntervalAction
{
public:
    // Null without an animation.
    static Animate* create(Animation* animation);

    ~Animate() override;

    void start(Node* target) override;
    const char* kindName() const override { return "Animate"; }
    Action* clone() const override;

    Animation* getAnimation() const { return m_animation; }
    // The frame index shown last, or -1 before the first.
    int currentFrameIndex() const { return m_shown; }

protected:
    void update(float t) override;

private:
    explicit Animate(Animation* animation);

    Animation* m_animation;
    int m_shown = -1;
};

} // namespace engine
