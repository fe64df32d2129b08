/*
 * Feeds the table from two sources. Queued messages are popped by a scheduled tick, and
 * applyRoomMessage picks the handling by package id, writing to DataManager and to the table
 * layer. Players coming and going arrive instead as notifications, which are heard only between
 * enter() and exit(). The table layer has to exist before either source runs, so init comes first.
 */
#include "room/RoomScene.h"

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "engine/NotificationCenter.h"
#include "framework/MusicManager.h"
#include "net/BaseResponse.h"
#include "net/GameMessages.h"
#include "net/RoomMessages.h"
#include "room/ChatHistoryLayer.h"
#include "room/RoomLayer.h"

namespace {

constexpr int kEnterEffect = 4;
constexpr int kGoodbyeEffect = 7;

// The message as the class its id is read into, or null.
template <class T> const T* as(const BaseResponse& message)
{
    // The pointer form of dynamic_cast yields null instead of throwing, so a message whose class
    // does not fit its id is skipped by the caller's if.
    return dynamic_cast<const T*>(&message);
}

} // namespace

bool RoomScene::init()
{
    // The handlers below use m_pLayer directly, so a failure here has to end init.
    if (!initWithContentLayer(m_pLayer, SceneFlags())) {
        return false;
    }
    // The tutorial hook shows nothing in the room.
    playGuide();
    return true;
}

void RoomScene::enter()
{
    BaseScene::enter();
    MusicManager::GetInstance()->playEffect(kEnterEffect);
    schedule(schedule_selector(RoomScene::dataProcess), kPumpInterval);
    // The history is a static member that outlives the scene, so it is emptied on entry to keep an
    // earlier table's chat out of this one.
    ChatHistoryLayer::vecHistory.clear();
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(this, callfuncO_selector(RoomScene::onPlayerEnter), notify::EVENT_ACK_GAME_PLAYER_ENTER);
    centre.addObserver(this, callfuncO_selector(RoomScene::onPlayerExit), notify::EVENT_ACK_GAME_PLAYER_EXIT);
}

void RoomScene::exit()
{
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    // Undoes enter() before the base class exits; an observer or timer added there needs its
    // counterpart here.
    centre.removeObserver(this, notify::EVENT_ACK_GAME_PLAYER_ENTER);
    centre.removeObserver(this, notify::EVENT_ACK_GAME_PLAYER_EXIT);
    unschedule(schedule_selector(RoomScene::dataProcess));
    BaseScene::exit();
}

void RoomScene::Back()
{
    loadStart(true, kBackBusySeconds);
}

void RoomScene::onPlayerEnter(engine::Ref*)
{
    MusicManager::GetInstance()->playEffect(kEnterEffect);
}

void RoomScene::onPlayerExit(engine::Ref* object)
{
    // The notification carries the leaving player's number as a wrapped integer, which is
    // unwrapped for removePlayer.
    m_pLayer->removePlayer(static_cast<int32_t>(engine::intFromObject(object)));
    MusicManager::GetInstance()->playEffect(kGoodbyeEffect);
}

void RoomScene::dataProcess(float)
{
    // The popped message is released when it goes out of scope.
    const ResponsePtr message = DataManager::GetInstance()->popRoomMessage();
    // An empty pointer means the queue had nothing for this tick. One message is applied per tick,
    // so three waiting messages need three ticks.
    if (message) {
        applyRoomMessage(*message);
    }
}

void RoomScene::applyRoomMessage(BaseResponse& message)
{
    DataManager* store = DataManager::GetInstance();
    RoomLayer* table = m_pLayer;
    // Where a case changes both sides, the store is generally written first, so that the table can
    // read the new state while it redraws.
    switch (message.GetPackageTypeID()) {
    case 8:
        if (auto* m = as<BrocPropUseResponse>(message)) {
            table->PlayerUsePropHandle(*m);
        }
        break;
    case 195:
        if (auto* m = as<RoomUpdatePlaceResponse>(message)) {
            // The host is stored last here: updatePlayerPlace runs after the places have changed
            // but before updateRoomHost has applied this message.
            store->updateRoomPlace(*m);
            table->updatePlayerPlace();
            store->updateRoomHost(*m);
        }
        break;
    case 198:
        // Same class as 195, but only its host part is used and the table is not redrawn.
        if (auto* m = as<RoomUpdatePlaceResponse>(message)) {
            store->updateRoomHost(*m);
        }
        break;
    case 196:
        if (auto* m = as<UpdatePlayerStateResponse>(message)) {
            store->updateRoomState(*m);
            table->updatePlayerState(*m);
        }
        break;
    case 199:
    case 202:
        if (auto* m = as<ShakePrePareResponse>(message)) {
            // Both ids share this class, and the hideReady flag decides what happens, not the id.
            if (m->hideReady) {
                table->hideReady();
            } else {
                table->showReady();
            }
        }
        break;
    case 208:
        if (auto* m = as<GameStartResponse>(message)) {
            store->startGame(*m);
            table->hideReady();
            table->startGame(*m);
        }
        break;
    case 210:
        if (auto* m = as<GameTrunResponse>(message)) {
            store->nextTrun(*m);
            table->nextTrun(*m);
        }
        break;
    case 211:
        if (auto* m = as<GameOpenResponse>(message)) {
            store->openGame(*m);
            table->gameOpen(*m);
        }
        break;
    case 212:
        if (auto* m = as<UserChatResponse>(message)) {
            // Goes to the table alone, as the prop message 8 does; the store is not told.
            table->showSeatChat(*m);
        }
        break;
    case 213:
        if (auto* m = as<GameOverResponse>(message)) {
            store->endGame(*m);
            table->gameOver(*m);
        }
        break;
    case 454:
        if (auto* m = as<RoomUpdateInfoResponse>(message)) {
            store->updateRoomInfo(*m);
            table->loadRoomInfo();
        }
        break;
    default:
        // 107, 209 and anything else: nothing on the table.
        break;
    }
}
