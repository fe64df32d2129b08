/*
 * Links two sliders to the music and effect volumes. Values are converted both ways: makeSlider
 * turns a volume into a slider position when the dialog opens, and the percent handlers turn a
 * moved slider back into a volume, which takes effect at once without a confirm step.
 */
#include "room/RoomSoundSettingLayer.h"

#include "engine/Slider.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/MusicManager.h"

namespace {
const char* const kLayout = "ui/room_setting.json";
const char* const kCloseName = "btnClose";
const char* const kMusicPlaceName = "imgYinyue";
const char* const kEffectPlaceName = "imgYinxiao";
// The top of the slider scale and the divisor that brings it back to a volume: a slider at 40 sets
// 0.4.
constexpr float kMaximum = 100;
} // namespace

RoomSoundSettingLayer* RoomSoundSettingLayer::create()
{
    return engine::make<RoomSoundSettingLayer>();
}

bool RoomSoundSettingLayer::init()
{
    if (!initStandard(kLayout)) {
        return false;
    }
    engine::Widget* closeButton = widget(kCloseName);
    engine::Widget* musicPlace = widget(kMusicPlaceName);
    engine::Widget* effectPlace = widget(kEffectPlaceName);
    if (!widgetsFound()) {
        return false;
    }
    MusicManager* sound = MusicManager::GetInstance();
    m_pMusic = makeSlider(musicPlace, sound->getMusicVolume());
    m_pEffect = makeSlider(effectPlace, sound->getEffectVolume());
    if (m_pMusic == nullptr || m_pEffect == nullptr) {
        return false;
    }
    // The handlers are attached only after makeSlider has set the starting values, so opening the
    // dialog does not write a rounded volume back to the manager.
    m_pMusic->onValueChanged = [this](engine::Slider* slider) { percentMusicEvent(slider); };
    m_pEffect->onValueChanged = [this](engine::Slider* slider) { percentEffectEvent(slider); };
    onEnded(closeButton, [this] { close(); });
    return true;
}

engine::Slider* RoomSoundSettingLayer::makeSlider(engine::Widget* place, float volume)
{
    engine::Slider* slider = engine::Slider::create(kTrackPicture, kProgressPicture, kThumbPicture);
    if (slider == nullptr) {
        return nullptr;
    }
    slider->setMinimumValue(0);
    slider->setMaximumValue(kMaximum);
    // The inner cast drops the fraction, so the slider starts on a whole step: a volume of 0.756
    // shows as 75.
    slider->setValue(static_cast<float>(static_cast<int>(volume * kMaximum)));
    slider->setTouchPriority(kSliderPriority);
    // The placeholder's world position is converted because the slider becomes a child of
    // m_pPanel, whatever node the placeholder itself sits under.
    slider->setPosition(m_pPanel->convertToNodeSpace(place->worldPosition()));
    m_pPanel->addChild(slider);
    return slider;
}

void RoomSoundSettingLayer::close()
{
    RoomDialogBase::close();
    click();
}

void RoomSoundSettingLayer::percentMusicEvent(engine::Slider* slider)
{
    MusicManager::GetInstance()->setMusicVolume(slider->value() / kMaximum);
}

void RoomSoundSettingLayer::percentEffectEvent(engine::Slider* slider)
{
    MusicManager::GetInstance()->setEffectVolume(slider->value() / kMaximum);
}
