#pragma once

#include <functional>

#include "engine/WeakRef.h"
#include "room/RoomDialogBase.h"
#include "room/RoomSoundSettingLayer.h"

namespace engine {
class ImageView;
class Ref;
} // namespace engine

// The settings bubble that "btnConfig" opens on the table: leave the table ("btnExitRoom"), the sound
// settings ("btnSound") and the room lock ("btnLock", whose "imgLock" shows the lock state). A touch
// outside "imgSettingBubble" closes it. Layout "ui/room_settingbubble.json", no pop-in.
class RoomSettingLayer : public RoomDialogBase
{
public:
    static constexpr const char* kLockedPicture = "ui/Account_suo02.png";
    static constexpr const char* kOpenPicture = "ui/Account_suo01.png";
    static constexpr int kSoundSettingZ = 10000;

    // Null when the layout or one of its widgets is missing.
    static RoomSettingLayer* create();

    const char* kindName() const override { return "RoomSettingLayer"; }

    void enter() override;

    // What "btnExitRoom" runs: the table's way off it (during a game through the leave warning,
    // otherwise at once). The bubble stays.
    std::function<void()> onExitRoom;

    void exitRoomCallback();
    // Opens the sound settings beside the bubble and closes the bubble. Click.
    void soundSettingCallback();
    // The host asks for the other lock state (201) and the bubble waits for the answer; anyone else is
    // told that only the host may lock or unlock, and the bubble closes.
    void lockCallback();
    // "EVENT_ACK_ROOM_LOCK" (object: the new lock state), heard only while the own player is the host:
    // 0 unlocked, 1 locked, anything else refused; then the bubble closes.
    void RoomLockCallBack(engine::Ref* value);

    engine::ImageView* getLockPicture() const { return m_pLockImage; }
    RoomSoundSettingLayer* getSoundSetting() const { return m_pSoundSetting.get(); }

private:
    friend class engine::MakeAccess;
    RoomSettingLayer() = default;
    bool init();

    engine::Widget* m_pBubble = nullptr;
    engine::ImageView* m_pLockImage = nullptr;
    engine::WeakRef<RoomSoundSettingLayer> m_pSoundSetting;
};
