#pragma once

#include <string>
#include <vector>

#include "engine/SoundSystem.h"

namespace engine {

// The sound backend that plays nothing and writes down every call, in order, for tests and for the
// headless host. An empty plays() list shows that nothing was played.
class RecordingSoundSystem : public SoundSystem
{
public:
    enum class Kind { MusicPlay, MusicStop, MusicVolume, EffectPlay, EffectStop, EffectVolume };
    struct Entry
    {
        Kind kind;
        std::string path;         // plays
        bool loop = false;        // plays
        unsigned int handle = 0;  // effect plays and stops
        float volume = 0.0f;      // volume changes, after clamping
    };

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    float musicVolume() const override { return m_musicVolume; }
    void setMusicVolume(float volume) override;

    unsigned int playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned int handle) override;
    float effectVolume() const override { return m_effectVolume; }
    void setEffectVolume(float volume) override;

    // Everything, in call order.
    const std::vector<Entry>& log() const { return m_log; }
    // Only the music and effect plays.
    std::vector<Entry> plays() const;
    // The music now playing ("" when none) and the effects started and not stopped (looping ones,
    // and one-shots, which this backend cannot see end).
    const std::string& currentMusic() const { return m_music; }
    std::vector<unsigned int> activeEffects() const { return m_active; }
    void clearLog() { m_log.clear(); }

private:
    std::vector<Entry> m_log;
    std::string m_music;
    std::vector<unsigned int> m_active;
    float m_musicVolume = 1.0f;
    float m_effectVolume = 1.0f;
    unsigned int m_nextHandle = 1;
};

} // namespace engine
