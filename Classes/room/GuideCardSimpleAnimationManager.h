#pragma once

#include "engine/Geometry.h"

#include <string>

namespace engine {
class SpriteBatch;
}

// The card tutorial's own maker of frame animations from sprite sheets. Drawing thread only.
class GuideCardSimpleAnimationManager
{
public:
    static GuideCardSimpleAnimationManager* GetInstance();

    // A batch node (autoreleased) of the sheet "<folder>/<name>.png" holding one sprite at `point` that
    // plays the frames "<name>1.png" ... "<name><frames>.png" of "<folder>/<name>.plist", `delay`
    // seconds each: `repeat` above 999 plays forever, 1 to 999 that many runs before the sprite goes,
    // 0 one run that stays on its last frame. Null when the list, the sheet or the first frame is
    // missing.
    engine::SpriteBatch* createAnimation(const std::string& folder, const std::string& name, int frames,
        float delay, const engine::Point& point, int repeat);

private:
    GuideCardSimpleAnimationManager() = default;
};
