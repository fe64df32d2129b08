/*
 * Turns small indexes into package file names and hands the resolved paths to the engine's sound
 * system. The two play methods check the index against their table first, while stopping and the
 * volume calls go straight through, so no playback state is kept here.
 */
#include "framework/MusicManager.h"

#include "engine/FileAccess.h"
#include "engine/SoundSystem.h"

// The position in the list is the index callers pass, so inserting or removing a line shifts the
// sounds after it; add new ones at the end and raise kEffectCount. Several indexes may share a
// file, as 0 to 3 and 5 do. A list shorter than kEffectCount still compiles but ends in null
// pointers, which playEffect would pass on.
const std::array<const char*, MusicManager::kEffectCount> MusicManager::soundList = {
    "music/sound_click.mp3",         // 0
    "music/sound_click.mp3",         // 1
    "music/sound_click.mp3",         // 2
    "music/sound_click.mp3",         // 3
    "music/sound_enter_hall.mp3",    // 4
    "music/sound_click.mp3",         // 5 the button click
    "music/sound_enter_hall.mp3",    // 6
    "music/sound_goodbye.mp3",       // 7
    "music/sound_clock.mp3",         // 8
    "music/sound_dicemove.mp3",      // 9
    "music/sound_ready.mp3",         // 10
    "music/sound_go.mp3",            // 11
    "music/sound_order.mp3",         // 12
    "music/sound_countdice.mp3",     // 13
    "music/sound_openman.mp3",       // 14
    "music/sound_openwomen.mp3",     // 15
    "music/sound_win.mp3",           // 16
    "music/sound_failure.mp3",       // 17
    "music/sound_gold_save.mp3",     // 18
    "music/sound_quickOpenman.mp3",  // 19
    "music/sound_quickOpenwomen.mp3", // 20
    "music/select_dice.mp3",         // 21
    "music/voice_zhai.mp3",          // 22
    "music/voice_jingdai.mp3",       // 23 the greetings' voices from here to 29
    "music/voice_tuhao.mp3",         // 24
    "music/voice_yunqi.mp3",         // 25
    "music/voice_dipan.mp3",         // 26
    "music/voice_daoxia.mp3",        // 27
    "music/voice_kuaidian.mp3",      // 28
    "music/voice_daomei.mp3",        // 29
    "music/drink.mp3",               // 30
    "music/sound_drunk0.mp3",        // 31
    "music/sound_drunk1.mp3",        // 32
    "music/sound_gold_fly.mp3",      // 33
    "music/sound_buyzuanshi.mp3",    // 34
    "music/sound_Hi.mp3",            // 35
};

// Unused slots hold empty strings, not null, because playMusic reads the first character of the
// entry.
const std::array<const char*, MusicManager::kMusicSlots> MusicManager::musicList = {
    "music/music_ground01.mp3", "music/music_ground02.mp3", "", "", "", "", "", "", "", "",
};

MusicManager* MusicManager::GetInstance()
{
    static MusicManager instance;
    return &instance;
}

void MusicManager::playMusic(int index)
{
    // The range tests come first, so a bad index never reaches the table. Index 10 stops at the
    // range test, index 2 at the empty name.
    if (index < 0 || index >= kMusicSlots || musicList[static_cast<size_t>(index)][0] == '\0') {
        return;
    }
    engine::SoundSystem::shared().playMusic(
        engine::FileAccess::shared().fullPath(musicList[static_cast<size_t>(index)]), true);
}

unsigned int MusicManager::playEffect(int index, bool loop)
{
    // Only the range is tested here, since every entry of soundList names a file.
    if (index < 0 || index >= kEffectCount) {
        return 0;
    }
    return engine::SoundSystem::shared().playEffect(
        engine::FileAccess::shared().fullPath(soundList[static_cast<size_t>(index)]), loop);
}

void MusicManager::stopEffect(unsigned int handle)
{
    engine::SoundSystem::shared().stopEffect(handle);
}

void MusicManager::setMusicVolume(float volume)
{
    engine::SoundSystem::shared().setMusicVolume(volume);
}

float MusicManager::getMusicVolume() const
{
    return engine::SoundSystem::shared().musicVolume();
}

void MusicManager::setEffectVolume(float volume)
{
    engine::SoundSystem::shared().setEffectVolume(volume);
}

float MusicManager::getEffectVolume() const
{
    return engine::SoundSystem::shared().effectVolume();
}
