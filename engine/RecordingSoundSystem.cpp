/*
 * Each play, stop and volume call updates the current state and appends a log entry, so state can
 * be read without replaying the log. Clearing the log leaves the music, active effects and volumes
 * as they were.
 */
#include "engine/RecordingSoundSystem.h"

#include <algorithm>

namespace engine {

void RecordingSoundSystem::playMusic(const std::string& path, bool loop)
{
    m_music = path;
    m_log.push_back({ Kind::MusicPlay, path, loop, 0, 0.0f });
}

void RecordingSoundSystem::stopMusic()
{
    m_music.clear();
    m_log.push_back({ Kind::MusicStop, "", false, 0, 0.0f });
}

void RecordingSoundSystem::setMusicVolume(float volume)
{
    m_musicVolume = clampVolume(volume);
    m_log.push_back({ Kind::MusicVolume, "", false, 0, m_musicVolume });
}

unsigned int RecordingSoundSystem::playEffect(const std::string& path, bool loop)
{
    const unsigned int handle = m_nextHandle++;
    // After the largest unsigned value the counter wraps to 0, which log entries without an effect
    // carry, so it moves on to 1.
    if (m_nextHandle == 0) {
        m_nextHandle = 1;
    }
    m_active.push_back(handle);
    m_log.push_back({ Kind::EffectPlay, path, loop, handle, 0.0f });
    return handle;
}

void RecordingSoundSystem::stopEffect(unsigned int handle)
{
    // An unknown or already stopped handle removes nothing, but the call is still logged.
    m_active.erase(std::remove(m_active.begin(), m_active.end(), handle), m_active.end());
    m_log.push_back({ Kind::EffectStop, "", false, handle, 0.0f });
}

void RecordingSoundSystem::setEffectVolume(float volume)
{
    m_effectVolume = clampVolume(volume);
    m_log.push_back({ Kind::EffectVolume, "", false, 0, m_effectVolume });
}

std::vector<RecordingSoundSystem::Entry> RecordingSoundSystem::plays() const
{
    std::vector<Entry> out;
    for (const Entry& e : m_log) {
        if (e.kind == Kind::MusicPlay || e.kind == Kind::EffectPlay) {
            out.push_back(e);
        }
    }
    return out;
}

} // namespace engine
