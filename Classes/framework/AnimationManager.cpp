/*
 * Builds a playing sprite from a sheet, or a bare animation from single pictures. For a sheet, the
 * frame list is loaded first, because the animation and the sprite then find their frames by name.
 * The sprite runs the action chosen by repeatAction and is handed back inside a batch node.
 */
#include "framework/AnimationManager.h"

#include <vector>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFunc.h"
#include "engine/Log.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/SpriteFrameCache.h"

AnimationManager* AnimationManager::GetInstance()
{
    static AnimationManager instance;
    return &instance;
}

engine::SpriteBatch* AnimationManager::createAnimation(const std::string& folder, const std::string& name,
    int frameCount, float delay, const engine::Point& point, int times, std::function<void()> callback)
{
    // The name serves as both sheet and frame prefix: "fire" reads fire.plist and plays fire1.png
    // onwards.
    return createAnimation(folder, name, name, frameCount, delay, point, times, std::move(callback));
}

engine::SpriteBatch* AnimationManager::createAnimation(const std::string& folder, const std::string& sheet,
    const std::string& framePrefix, int frameCount, float delay, const engine::Point& point, int times,
    std::function<void()> callback)
{
    const std::string base = folder + "/" + sheet;
    if (frameCount < 1) {
        ENGINE_WARN("animation %s: no frames asked for", base.c_str());
        return nullptr;
    }
    if (!engine::SpriteFrameCache::shared().loadList(base + ".plist")) {
        ENGINE_WARN("animation %s: frame list missing or unreadable", base.c_str());
        return nullptr;
    }
    engine::SpriteBatch* batch = engine::SpriteBatch::create(base + ".png", kBatchCapacity);
    if (batch == nullptr) {
        ENGINE_WARN("animation %s: sheet missing", base.c_str());
        return nullptr;
    }
    std::vector<std::string> frames;
    for (int i = 1; i <= frameCount; ++i) {
        frames.push_back(framePrefix + std::to_string(i) + ".png");
    }
    engine::Animation* animation = engine::Animation::createFromFrameNames(frames, delay);
    engine::Sprite* sprite = engine::Sprite::createWithFrameName(framePrefix + "1.png");
    engine::Action* animate = animation != nullptr ? engine::Animate::create(animation) : nullptr;
    // Tested before the sprite is used; the batch has no parent yet, so returning here leaves
    // nothing on screen.
    if (sprite == nullptr || animate == nullptr) {
        ENGINE_WARN("animation %s: first frame missing", base.c_str());
        return nullptr;
    }
    sprite->setPosition(point);

    sprite->runAction(repeatAction(animate, times, std::move(callback)));
    batch->addChild(sprite);
    return batch;
}

engine::Action* AnimationManager::repeatAction(engine::Action* animate, int times, std::function<void()> callback)
{
    // 999 still counts its runs, while 1000 repeats forever. An endless action has no end to
    // report, so the callback is dropped.
    if (times > kForeverAbove) {
        return engine::RepeatForever::create(animate);
    }
    // The callback is dropped here too, and without a RemoveSelf step the sprite stays.
    if (times < 1) {
        return animate;
    }
    // The order matters: the sprite has left the batch before the callback runs. The batch node
    // itself remains with its parent until someone else removes it. Here times lies between 1 and
    // 999, so the unsigned cast keeps its value.
    std::vector<engine::Action*> steps { engine::Repeat::create(animate, static_cast<unsigned int>(times)),
        engine::RemoveSelf::create(true) };
    if (callback) {
        steps.push_back(engine::CallFunc::create(std::move(callback)));
    }
    return engine::Sequence::create(steps);
}

engine::Animation* AnimationManager::createAnimationFree(const std::string& folder, const std::string& name,
    int frameCount, float delay)
{
    std::vector<std::string> files;
    // The bound is exclusive, unlike the loop for sheets, so a count of 1 or less passes on an
    // empty list.
    for (int i = 1; i < frameCount; ++i) {
        files.push_back(folder + "/" + name + std::to_string(i) + ".png");
    }
    return engine::Animation::createFromFiles(files, delay);
}
