/*
 * Maps elapsed time to a frame index and sets that frame on the target sprite. The length is fixed
 * from the animation at construction, while frame count and delay are read again at each update.
 * The last index is remembered, so the sprite is touched only when it changes.
 */
#include "engine/Animate.h"

#include <cmath>

#include "engine/Animation.h"
#include "engine/Sprite.h"

namespace engine {

Animate::Animate(Animation* animation)
    : IntervalAction(animation->duration())
    , m_animation(animation)
{
    m_animation->retain();
}

Animate::~Animate() { m_animation->releaseLater(); }

Animate* Animate::create(Animation* animation)
{
    if (animation == nullptr) {
        return nullptr;
    }
    Animate* action = new Animate(animation);
    action->autorelease();
    return action;
}

Action* Animate::clone() const
{
    Animate* copy = create(m_animation);
    copy->setTag(getTag());
    return copy;
}

void Animate::start(Node* target)
{
    IntervalAction::start(target);
    // Without this a rerun could skip a frame equal to the last one of the previous run.
    m_shown = -1;
}

void Animate::update(float t)
{
    const size_t count = m_animation->frameCount();
    if (count == 0) {
        return;
    }
    int index;
    const double delay = m_animation->delayPerFrame();
    if (delay <= 0) {
        index = t >= 1.0f ? static_cast<int>(count) - 1 : 0;
    } else {
        // Frame i from i x delay, on the summed frame time (the tolerance absorbs its rounding).
        index = static_cast<int>(std::floor((m_elapsed + kTimeTolerance) / delay));
        // With 4 frames of 0.25 s, 0.5 s gives 2; 1.0 s gives 4, held at 3.
        if (index >= static_cast<int>(count)) {
            index = static_cast<int>(count) - 1;
        }
        if (index < 0) {
            index = 0;
        }
    }
    if (t >= 1.0f) {
        index = static_cast<int>(count) - 1;
    }
    if (index == m_shown) {
        return;
    }
    m_shown = index;
    if (Sprite* sprite = dynamic_cast<Sprite*>(getTarget())) {
        sprite->setFrame(m_animation->frames()[static_cast<size_t>(index)]);
    }
}

} // namespace engine
