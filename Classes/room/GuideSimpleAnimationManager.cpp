/*
 * Passes animation requests unchanged to the shared AnimationManager and adds no state or caching
 * of its own; callers reach it through one instance for the whole process.
 */
#include "room/GuideSimpleAnimationManager.h"

#include "framework/AnimationManager.h"

GuideSimpleAnimationManager* GuideSimpleAnimationManager::GetInstance()
{
    static GuideSimpleAnimationManager instance;
    return &instance;
}

engine::SpriteBatch* GuideSimpleAnimationManager::createAnimation(const std::string& folder,
    const std::string& name, int frames, float delay, const engine::Point& point, int repeat)
{
    return AnimationManager::GetInstance()->createAnimation(folder, name, frames, delay, point, repeat);
}
