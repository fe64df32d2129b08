#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class SpriteFrame;

// A frame animation's data: frames shown one after another, each for the same delay. Run it on a
// sprite with the Animate action. The animation holds its frames.
class Animation : public Ref
{
public:
    // Null frames are left out. Null when the delay is negative.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    // One frame per picture, each the whole picture; missing pictures are left out with a warning.
    static Animation* createFromFiles(const std::vector<std::string>& files, float delayPerFrame);
    // Frames from the sprite-frame cache by name; unknown names are left out with a warning.
    static Animation* createFromFrameNames(const std::vector<std::string>& names, float delayPerFrame);

    ~Animation() override;

    void addFrame(SpriteFrame* frame);
    bool addFrameFromFile(const std::string& file);

    const std::vector<SpriteFrame*>& frames() const { return m_frames; }
    size_t frameCount() const { return m_frames.size(); }
    float delayPerFrame() const { return m_delay; }
    void setDelayPerFrame(float delay) { m_delay = delay < 0 ? 0 : delay; }
    // frames x delay
    float duration() const { return m_delay * static_cast<float>(m_frames.size()); }

private:
    explicit Animation(float delay);

    std::vector<SpriteFrame*> m_frames;
    float m_delay;
};

} // namespace engine
