#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {
class Sprite;
class SpriteBatch;
}

// The frame animations of the room. Both makers follow the run rule of AnimationManager: `repeat`
// above 999 plays forever, 1 to 999 plays that many runs and then removes the sprite, 0 plays once
// and keeps the sprite on its last frame. Drawing thread only.
class SimpleAnimationManager
{
public:
    static SimpleAnimationManager* GetInstance();

    // A batch node (autoreleased) of the sheet "<folder>/<name>.png" holding one sprite at `point` that
    // plays the frames "<name>1.png" ... "<name><frames>.png" of "<folder>/<name>.plist". Null when
    // the list, the sheet or the first frame is missing.
    engine::SpriteBatch* createAnimation(const std::string& folder, const std::string& name, int frames,
        float delay, const engine::Point& point, int repeat);
    // The same for a sheet whose frames carry another name: the frames "<framePrefix>1.png" ... of
    // "<folder>/<sheet>.plist".
    engine::SpriteBatch* createAnimation(const std::string& folder, const std::string& sheet,
        const std::string& framePrefix, int frames, float delay, const engine::Point& point, int repeat);

    // A sprite (autoreleased) at `point` playing the single pictures "<folder>/<name>1.png" ...
    // "<folder>/<name><frames - 1>.png" (a count of 4 plays three pictures). Null for a count below 2
    // (no picture to play).
    engine::Sprite* createAnimationFree(const std::string& folder, const std::string& name, int frames,
        float delay, const engine::Point& point, int repeat);

private:
    SimpleAnimationManager() = default;
};
