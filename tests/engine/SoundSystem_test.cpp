/*
 * Tests the sound backend that keeps a log instead of needing audio output. Calls made on it come
 * back as log entries in call order, next to views of the current state such as the running
 * effects and the volumes. The last test covers the process-wide backend that SoundSystem hands
 * out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/RecordingSoundSystem.h"

using engine::RecordingSoundSystem;
using engine::SoundSystem;
using Kind = RecordingSoundSystem::Kind;

TEST(RecordingSoundSystem, LogsPlaysStopsAndVolumesInOrder)
{
    RecordingSoundSystem sound;
    EXPECT_TRUE(sound.plays().empty()) << "nothing played yet shows as an empty list";

    sound.setMusicVolume(0.25f);
    sound.playMusic("/pkg/music/music_ground01.mp3", true);
    const unsigned int click = sound.playEffect("/pkg/music/sound_click.mp3", false);
    const unsigned int drink = sound.playEffect("/pkg/music/drink.mp3", true);
    sound.stopEffect(drink);
    sound.stopMusic();

    // Handles are non-zero and differ between plays, which lets stopEffect pick out one of them.
    EXPECT_NE(0u, click);
    EXPECT_NE(0u, drink);
    EXPECT_NE(click, drink);
    const auto& log = sound.log();
    ASSERT_EQ(6u, log.size());
    EXPECT_EQ(Kind::MusicVolume, log[0].kind);
    EXPECT_FLOAT_EQ(0.25f, log[0].volume);
    EXPECT_EQ(Kind::MusicPlay, log[1].kind);
    EXPECT_EQ("/pkg/music/music_ground01.mp3", log[1].path);
    EXPECT_TRUE(log[1].loop);
    EXPECT_EQ(Kind::EffectPlay, log[2].kind);
    EXPECT_FALSE(log[2].loop);
    EXPECT_EQ(click, log[2].handle);
    EXPECT_EQ(Kind::EffectPlay, log[3].kind);
    EXPECT_TRUE(log[3].loop);
    EXPECT_EQ(Kind::EffectStop, log[4].kind);
    EXPECT_EQ(drink, log[4].handle);
    EXPECT_EQ(Kind::MusicStop, log[5].kind);
    // plays() is a history: it counts the music and both effects, even those stopped since.
    // activeEffects() is the present state and keeps only click.
    EXPECT_EQ(3u, sound.plays().size());
    EXPECT_EQ("", sound.currentMusic());
    EXPECT_EQ(std::vector<unsigned int> { click }, sound.activeEffects());
}

TEST(RecordingSoundSystem, VolumesAreClampedToZeroToOne)
{
    // NaN needs its own case because comparisons with it are false, so a clamp made of simple
    // comparisons could let it through. It must come out as 0.
    const struct
    {
        float in, out;
    } cases[] = { { 0.25f, 0.25f }, { -1.0f, 0.0f }, { 2.0f, 1.0f }, { 1.0f, 1.0f }, { NAN, 0.0f } };
    RecordingSoundSystem sound;
    EXPECT_FLOAT_EQ(1.0f, sound.musicVolume());
    for (const auto& c : cases) {
        sound.setMusicVolume(c.in);
        sound.setEffectVolume(c.in);
        EXPECT_FLOAT_EQ(c.out, sound.musicVolume()) << c.in;
        EXPECT_FLOAT_EQ(c.out, sound.effectVolume()) << c.in;
    }
}

TEST(SoundSystem, SharedBackendRecordsUnlessReplaced)
{
    // Setting null first brings back the recording backend, whatever was installed before. The
    // count of one play below relies on that recorder starting out empty.
    SoundSystem::setShared(nullptr);
    auto* recorder = dynamic_cast<RecordingSoundSystem*>(&SoundSystem::shared());
    ASSERT_NE(nullptr, recorder);
    SoundSystem::shared().playEffect("x.mp3", false);
    EXPECT_EQ(1u, recorder->plays().size());
    SoundSystem::setShared(nullptr);
}
