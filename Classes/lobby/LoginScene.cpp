/*
 * Builds the home page around a LoginLayer and spreads its extra work over the steps of the
 * scene's life. init sets the scene flags, adds the layer and may ask for the location; enter
 * listens for the room list and asks for server data; afterTransition fills the texture cache;
 * exit stops listening and drops unused pictures. The room list can therefore switch the view to
 * the stage hall only between enter and exit.
 */
#include "lobby/LoginScene.h"

#include "data/GameTimer.h"
#include "data/Notifications.h"
#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefaults.h"
#include "framework/PlatformManager.h"
#include "framework/ViewManager.h"
#include "framework/ViewType.h"
#include "lobby/LoginLayer.h"

namespace {
// The stage hall's backgrounds, loaded while the home page is shown.
const char* const kHallPictures[] = { "ui/hall_ditu01.jpg", "ui/hall_ditu02.jpg", "ui/hall_di.png" };
} // namespace

bool LoginScene::init()
{
    if (!BaseScene::init()) {
        return false;
    }
    SceneFlags flags;
    flags.showChat = false;
    flags.playEnterSound = false;
    flags.checkGradeAndMission = false;
    setSceneFlags(flags);
    m_pLayer = LoginLayer::node();
    if (m_pLayer == nullptr) {
        return false;
    }
    addChild(m_pLayer);
    reportLocationOncePerDay();
    return true;
}

void LoginScene::reportLocationOncePerDay()
{
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    const std::string today = GameTimer::getSystemDate();
    // Compared for equality only, so a clock set back to an earlier date counts as a new day too.
    if (defaults.getString(kLocationDayKey) == today) {
        return;
    }
    PlatformManager::GetInstance()->getLBSLocation(0, 0);
    // Stored without waiting for an answer: a request that brings no location is not repeated
    // until the date changes.
    defaults.setString(kLocationDayKey, today);
    defaults.flush();
}

void LoginScene::enter()
{
    BaseScene::enter();
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    // Registered before the post below, so an answer that follows it at once still finds its
    // observer.
    centre.addObserver(this, callfuncO_selector(LoginScene::UserRoomListCallBack), notify::EVENT_ACK_USER_ROOMS_LIST);
    centre.post(notify::EVENT_LOADDATA_FROM_SERVER);
}

void LoginScene::afterTransition()
{
    BaseScene::afterTransition();
    for (const char* picture : kHallPictures) {
        engine::TextureCache::shared().addImage(picture);
    }
}

void LoginScene::exit()
{
    engine::NotificationCenter::shared().removeObserver(this, notify::EVENT_ACK_USER_ROOMS_LIST);
    BaseScene::exit();
    // Frames go before textures, so a texture held only by a frame dropped here can go in the same
    // pass.
    engine::SpriteFrameCache::shared().removeUnused();
    engine::TextureCache::shared().removeUnused();
}

void LoginScene::UserRoomListCallBack(engine::Ref*) { ViewManager::GetInstance()->showViewbyName(kViewHall); }

void LoginScene::FindPlayerRoomCallBack(engine::Ref*) {}
