/*
 * Offers the table's quick settings and keeps the lock picture in step with the room. The lock is
 * a round trip: lockCallback sends the wish, and RoomLockCallBack later reports the result and
 * changes the picture. Leaving is handed to onExitRoom, which the owner has to set, and sound
 * opens a separate dialog.
 */
#include "room/RoomSettingLayer.h"

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "engine/ImageView.h"
#include "engine/NotificationCenter.h"
#include "net/RequestSink.h"
#include "net/RoomMessages.h"
#include "room/RoomSoundSettingLayer.h"

namespace {
const char* const kLayout = "ui/room_settingbubble.json";
const char* const kBubbleName = "imgSettingBubble";
const char* const kExitName = "btnExitRoom";
const char* const kSoundName = "btnSound";
const char* const kLockName = "btnLock";
const char* const kLockImageName = "imgLock";
} // namespace

RoomSettingLayer* RoomSettingLayer::create()
{
    return engine::make<RoomSettingLayer>();
}

bool RoomSettingLayer::init()
{
    if (!initStandard(kLayout, false)) {
        return false;
    }
    m_pBubble = widget(kBubbleName);
    engine::Widget* exitRoom = widget(kExitName);
    engine::Widget* sound = widget(kSoundName);
    engine::Widget* lock = widget(kLockName);
    m_pLockImage = widgetAs<engine::ImageView>(kLockImageName);
    // One check covers all the lookups above, so it must stay ahead of the first use of any of
    // these pointers.
    if (!widgetsFound()) {
        return false;
    }
    setInsideWidget(m_pBubble);
    setOpenAnimation(false);
    m_pLockImage->loadTexture(DataManager::GetInstance()->roomInfo.locked ? kLockedPicture : kOpenPicture);
    onEnded(exitRoom, [this] { exitRoomCallback(); });
    onEnded(sound, [this] { soundSettingCallback(); });
    onEnded(lock, [this] { lockCallback(); });
    return true;
}

void RoomSettingLayer::enter()
{
    RoomDialogBase::enter();
    engine::NotificationCenter::shared().addObserver(
        this, callfuncO_selector(RoomSettingLayer::RoomLockCallBack), notify::EVENT_ACK_ROOM_LOCK);
}

void RoomSettingLayer::exitRoomCallback()
{
    // Calling an empty std::function throws, so an unset callback makes the button do nothing.
    if (onExitRoom) {
        onExitRoom();
    }
}

void RoomSettingLayer::soundSettingCallback()
{
    engine::Node* parent = getParent();
    RoomSoundSettingLayer* settings = RoomSoundSettingLayer::create();
    if (parent != nullptr && settings != nullptr) {
        // The dialog is added to the bubble's parent, not to the bubble, so it stays when the
        // bubble closes below. If it could not be created, the bubble still closes.
        parent->addChild(settings, kSoundSettingZ);
        m_pSoundSetting.reset(settings);
    }
    click();
    close();
}

void RoomSettingLayer::lockCallback()
{
    DataManager* store = DataManager::GetInstance();
    if (store->isHost) {
        RoomLockRequest request;
        // Asks for the opposite of the stored state: a locked room sends 0, an open one 1, the
        // same coding that RoomLockCallBack reads. The picture is left alone until the answer
        // arrives.
        request.lockState = store->roomInfo.locked ? 0 : 1;
        RequestSink::send(request);
        click();
        return;
    }
    // The text follows the action that was tried: in a locked room that is unlocking.
    showNotice(uiText(store->roomInfo.locked ? "roomhostunlock" : "roomhostlock"));
    close();
}

void RoomSettingLayer::RoomLockCallBack(engine::Ref* value)
{
    if (!DataManager::GetInstance()->isHost) {
        return;
    }
    switch (engine::intFromObject(value)) {
    case 0:
        showNotice(uiText("unlock"));
        m_pLockImage->loadTexture(kOpenPicture);
        break;
    case 1:
        showNotice(uiText("locked"));
        m_pLockImage->loadTexture(kLockedPicture);
        break;
    default:
        // A refusal leaves the lock picture as it was.
        showNotice(uiText("cannotlock"));
        break;
    }
    close();
}
