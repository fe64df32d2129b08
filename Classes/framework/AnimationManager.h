#pragma once

#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Action;
class Animation;
class SpriteBatch;
}

// Frame animations from sprite sheets: "<folder>/<name>.plist" lists the frames "<name>1.png" ...
// "<name><n>.png" of the sheet "<folder>/<name>.png". Drawing thread only.
class AnimationManager
{
public:
    // Runs above this many times mean "forever".
    static constexpr int kForeverAbove = 999;
    static constexpr size_t kBatchCapacity = 29;

    static AnimationManager* GetInstance();

    // A batch node (autoreleased, for the caller to add to its layer) holding one sprite at `point`
    // that plays the animation with `delay` seconds per frame:
    //   times > 999      forever;
    //   times 1 to 999   that many runs, then the sprite leaves its parent and `callback` (if any) runs
    //                    once;
    //   times 0 or less  one run, the sprite staying on its last frame.
    // Null (nothing created) when the list, the sheet or the first frame is missing, or for no frames.
    engine::SpriteBatch* createAnimation(const std::string& folder, const std::string& name, int frameCount,
        float delay, const engine::Point& point, int times, std::function<void()> callback = nullptr);
    // The same for a sheet whose frames carry another name: "<folder>/<sheet>.plist" lists the frames
    // "<framePrefix>1.png" ... "<framePrefix><n>.png" of "<folder>/<sheet>.png".
    engine::SpriteBatch* createAnimation(const std::string& folder, const std::string& sheet,
        const std::string& framePrefix, int frameCount, float delay, const engine::Point& point, int times,
        std::function<void()> callback = nullptr);

    // An animation (autoreleased) from the single pictures "<folder>/<name>1.png" ...
    // "<folder>/<name><frameCount - 1>.png" (a count of 4 takes three pictures); missing pictures are
    // left out. Null when the delay is negative.
    engine::Animation* createAnimationFree(const std::string& folder, const std::string& name, int frameCount,
        float delay);

    // The action that plays `animate` by the run rule above (autoreleased).
    static engine::Action* repeatAction(engine::Action* animate, int times, std::function<void()> callback);

private:
    AnimationManager() = default;
};
