#pragma once

#include <memory>
#include <string>

namespace engine {

// Background music and sound effects. Paths are full file paths. Volumes run from 0 to 1 (values
// outside are clamped) and last as long as the process. Drawing thread only.
//
// The shared backend is the recording one unless the host installs another: this build drives no
// sound device.
class SoundSystem
{
public:
    virtual ~SoundSystem() = default;

    static SoundSystem& shared();
    static void setShared(std::unique_ptr<SoundSystem> backend);

    // Replaces whatever music plays.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual float musicVolume() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Returns the effect's handle, never 0.
    virtual unsigned int playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned int handle) = 0;
    virtual float effectVolume() const = 0;
    virtual void setEffectVolume(float volume) = 0;

protected:
    static float clampVolume(float volume);
};

} // namespace engine
