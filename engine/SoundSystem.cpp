/*
 * Holds one sound backend for the whole process, built on first use unless one was installed
 * before, and limits volumes.
 */
#include "engine/SoundSystem.h"

#include <utility>

#include "engine/RecordingSoundSystem.h"

namespace engine {

namespace {
std::unique_ptr<SoundSystem>& sharedSlot()
{
    static std::unique_ptr<SoundSystem> slot;
    return slot;
}
} // namespace

SoundSystem& SoundSystem::shared()
{
    std::unique_ptr<SoundSystem>& slot = sharedSlot();
    if (!slot) {
        slot = std::make_unique<RecordingSoundSystem>();
    }
    return *slot;
}

// The old backend is destroyed here, so references from shared() must not outlive this call; after
// null, shared() builds a recording one.
void SoundSystem::setShared(std::unique_ptr<SoundSystem> backend) { sharedSlot() = std::move(backend); }

float SoundSystem::clampVolume(float volume)
{
    if (!(volume > 0.0f)) {
        return 0.0f; // also NaN
    }
    return volume > 1.0f ? 1.0f : volume;
}

} // namespace engine
