/*
 * Builds frame animations as nodes ready to be placed in a scene. The two sheet-based makers hand
 * their arguments straight to AnimationManager, while the third takes an animation of single
 * pictures from it and assembles sprite, position and action here. The shared instance keeps no
 * fields of its own, so the calls may come in any order.
 */
#include "framework/SimpleAnimationManager.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "framework/AnimationManager.h"

SimpleAnimationManager* SimpleAnimationManager::GetInstance()
{
    static SimpleAnimationManager instance;
    return &instance;
}

engine::SpriteBatch* SimpleAnimationManager::createAnimation(const std::string& folder, const std::string& name,
    int frames, float delay, const engine::Point& point, int repeat)
{
    return AnimationManager::GetInstance()->createAnimation(folder, name, frames, delay, point, repeat, nullptr);
}

engine::SpriteBatch* SimpleAnimationManager::createAnimation(const std::string& folder, const std::string& sheet,
    const std::string& framePrefix, int frames, float delay, const engine::Point& point, int repeat)
{
    return AnimationManager::GetInstance()->createAnimation(
        folder, sheet, framePrefix, frames, delay, point, repeat, nullptr);
}

engine::Sprite* SimpleAnimationManager::createAnimationFree(const std::string& folder, const std::string& name,
    int frames, float delay, const engine::Point& point, int repeat)
{
    engine::Animation* animation = AnimationManager::GetInstance()->createAnimationFree(folder, name, frames, delay);
    // An empty animation stops here because front() on an empty frame list would be undefined
    // behaviour.
    if (animation == nullptr || animation->frameCount() == 0) {
        ENGINE_WARN("animation %s/%s: no picture to play", folder.c_str(), name.c_str());
        return nullptr;
    }
    engine::Sprite* sprite = engine::Sprite::createWithFrame(animation->frames().front());
    engine::Action* animate = engine::Animate::create(animation);
    if (sprite == nullptr || animate == nullptr) {
        return nullptr;
    }
    sprite->setPosition(point);
    // repeatAction turns the count into the action to run, which gives this sprite the same run
    // rule as the sheet animations.
    sprite->runAction(AnimationManager::repeatAction(animate, repeat, nullptr));
    return sprite;
}
