#pragma once

#include "room/RoomDialogBase.h"

namespace engine {
class Slider;
}

// The room's sound settings: a music slider at "imgYinyue" and an effects slider at "imgYinxiao",
// each from 0 to 100 and taking touches at priority -130, set the sound manager's volumes as they
// move; "btnClose" closes. Layout "ui/room_setting.json".
class RoomSoundSettingLayer : public RoomDialogBase
{
public:
    static constexpr int kSliderPriority = -130;
    static constexpr const char* kTrackPicture = "ui/Account_tiao02.png";
    static constexpr const char* kProgressPicture = "ui/Account_tiao01.png";
    static constexpr const char* kThumbPicture = "ui/Account_tiao03.png";

    // Null when the layout, one of its widgets or a slider picture is missing.
    static RoomSoundSettingLayer* create();

    const char* kindName() const override { return "RoomSoundSettingLayer"; }

    // Close, click.
    void close();
    void percentMusicEvent(engine::Slider* slider);
    void percentEffectEvent(engine::Slider* slider);

    engine::Slider* getMusicSlider() const { return m_pMusic; }
    engine::Slider* getEffectSlider() const { return m_pEffect; }

private:
    friend class engine::MakeAccess;
    RoomSoundSettingLayer() = default;
    bool init();
    engine::Slider* makeSlider(engine::Widget* place, float volume);

    engine::Slider* m_pMusic = nullptr;
    engine::Slider* m_pEffect = nullptr;
};
