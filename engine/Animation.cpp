/*
 * Builds a list of frames with one common delay and holds a reference on each until destruction.
 * The factories all pass through create, which checks the delay, and addFrame, which drops nulls,
 * so a missing picture shortens the animation instead of failing it.
 */
#include "engine/Animation.h"

#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

Animation::Animation(float delay)
    : m_delay(delay)
{
}

Animation::~Animation()
{
    // Pairs with the retain in addFrame; a frame listed twice was retained twice and is given up
    // twice.
    for (SpriteFrame* f : m_frames) {
        f->releaseLater();
    }
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame)
{
    // The negated comparison refuses NaN as well as negative delays; zero passes.
    if (!(delayPerFrame >= 0)) {
        return nullptr;
    }
    Animation* animation = new Animation(delayPerFrame);
    for (SpriteFrame* f : frames) {
        animation->addFrame(f);
    }
    animation->autorelease();
    return animation;
}

Animation* Animation::createFromFiles(const std::vector<std::string>& files, float delayPerFrame)
{
    Animation* animation = create({}, delayPerFrame);
    if (animation != nullptr) {
        for (const std::string& file : files) {
            if (!animation->addFrameFromFile(file)) {
                ENGINE_WARN("animation frame %s is missing; left out", file.c_str());
            }
        }
    }
    return animation;
}

Animation* Animation::createFromFrameNames(const std::vector<std::string>& names, float delayPerFrame)
{
    Animation* animation = create({}, delayPerFrame);
    if (animation != nullptr) {
        for (const std::string& name : names) {
            SpriteFrame* frame = SpriteFrameCache::shared().frame(name);
            if (frame == nullptr) {
                ENGINE_WARN("animation frame %s is not in the frame cache; left out", name.c_str());
            }
            // A null is passed on here, since addFrame ignores it.
            animation->addFrame(frame);
        }
    }
    return animation;
}

void Animation::addFrame(SpriteFrame* frame)
{
    if (frame != nullptr) {
        frame->retain();
        m_frames.push_back(frame);
    }
}

bool Animation::addFrameFromFile(const std::string& file)
{
    SpriteFrame* frame = SpriteFrame::create(file);
    addFrame(frame);
    return frame != nullptr;
}

} // namespace engine
