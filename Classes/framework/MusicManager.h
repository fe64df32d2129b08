#pragma once

#include <array>
#include <string>

// Background music and sound effects by index into two fixed tables, played through the engine's
// sound system. Volumes last as long as the process; nothing stores them. Drawing thread only.
class MusicManager
{
public:
    static constexpr int kEffectCount = 36;
    static constexpr int kMusicSlots = 10;
    // The click of every button.
    static constexpr int kClickEffect = 5;

    // Package files by index; empty music slots are never played.
    static const std::array<const char*, kEffectCount> soundList;
    static const std::array<const char*, kMusicSlots> musicList;

    static MusicManager* GetInstance();

    // Loops the music of a slot; an empty or unknown slot plays nothing and leaves the music as it is.
    void playMusic(int index);
    // Plays an effect once or looping; returns its handle, or 0 when the index has no effect.
    unsigned int playEffect(int index, bool loop = false);
    void stopEffect(unsigned int handle);

    void setMusicVolume(float volume);
    float getMusicVolume() const;
    void setEffectVolume(float volume);
    float getEffectVolume() const;

    // Entry and exit sounds of screens and buttons: silent by design.
    void playEnterBtnEffect() {}
    void playExitBtnEffect() {}
    void playShowBtnEffect() {}
    void playCloseBtnEffect() {}

private:
    MusicManager() = default;
};
