/*
 * Forwards animation requests unchanged to the shared AnimationManager; the single instance is a
 * function-local static, built on the first GetInstance call, so callers must not delete it.
 */
#include "room/GuideCardSimpleAnimationManager.h"

#include "framework/AnimationManager.h"

GuideCardSimpleAnimationManager* GuideCardSimpleAnimationManager::GetInstance()
{
    static GuideCardSimpleAnimationManager instance;
    return &instance;
}

engine::SpriteBatch* GuideCardSimpleAnimationManager::createAnimation(const std::string& folder,
    const std::string& name, int frames, float delay, const engine::Point& point, int repeat)
{
    return AnimationManager::GetInstance()->createAnimation(folder, name, frames, delay, point, repeat);
}
