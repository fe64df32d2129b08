#include "framework/ViewManager.h"

#include "cards/FactoryScene.h"
#include "cards/LabScene.h"
#include "cards/WarehouseScene.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TransitionFade.h"
#include "framework/LoadScene.h"
#include "framework/LogoScene.h"
#include "lobby/ActiveScene.h"
#include "lobby/HallScene.h"
#include "lobby/LoginScene.h"
#include "lobby/MainScene.h"
#include "lobby/ShopLayer.h"
#include "lobby/ShopScene.h"
#include "room/GuideCardRoomScene.h"
#include "room/GuideRoomScene.h"
#include "room/RoomScene.h"
#include "social/HeroScene.h"
#include "social/NearPlayerScene.h"
#include "social/SocialScene.h"
#include "widgets/BaseScene.h"

ViewManager* ViewManager::GetInstance()
{
    static ViewManager* instance = new ViewManager();
    return instance;
}

BaseScene* ViewManager::getCurrentView() const
{
    return m_currentView.get();
}

BaseScene* ViewManager::createScene(int viewType)
{
    switch (viewType) {
    case kViewLogo:
        return LogoScene::create();
    case kViewLoading:
        return LoadScene::create();
    case kViewHome:
        return LoginScene::create();
    case kViewMainMap:
        return MainScene::create();
    case kViewHall:
        return HallScene::create();
    case kViewRoom:
        return RoomScene::create();
    case kViewDiceTutorial:
        return GuideRoomScene::create();
    case kViewCardTutorial:
        return GuideCardRoomScene::create();
    case kViewShop:
        return ShopScene::create();
    case kViewShopDiamonds:
        // The shop reads the flag while it initialises, so it is set first.
        ShopLayer::m_bToBuyDiamond = true;
        return ShopScene::create();
    case kViewRankings:
        return HeroScene::create();
    case kViewActivity:
        return ActiveScene::create();
    case kViewCardFactory:
        return FactoryScene::create();
    case kViewResearchLab:
        return LabScene::create();
    case kViewWarehouse:
        return WarehouseScene::create();
    case kViewSocial:
        return SocialScene::create();
    case kViewNearby:
        return NearPlayerScene::create();
    default:
        return nullptr;
    }
}

void ViewManager::showViewbyName(int viewType, int seconds)
{
    // The logo screen is built again even when current: that is how a session end returns to it.
    if (viewType == m_currentViewType && viewType != kViewLogo) {
        return;
    }
    BaseScene* scene = createScene(viewType);
    if (scene == nullptr) {
        return;
    }
    m_currentView.reset(scene);
    const float duration = seconds > 0 ? static_cast<float>(seconds) : 0.0f;
    // The transition holds the scene, and the director the transition, until the fade has run.
    engine::Director::shared().replaceScene(
        engine::TransitionFade::create(duration, scene, engine::Color3B(0, 0, 0)));
    m_currentViewType = viewType;
}

void ViewManager::loadStart(bool block, int seconds)
{
    if (BaseScene* scene = getCurrentView()) {
        scene->loadStart(block, seconds);
    }
}

void ViewManager::loadStart(bool block, int seconds, const engine::Point& point)
{
    if (BaseScene* scene = getCurrentView()) {
        scene->loadStart(block, seconds, point);
    }
}

void ViewManager::loadEnd()
{
    if (BaseScene* scene = getCurrentView()) {
        scene->loadEnd();
    }
}

void ViewManager::clearResource(engine::Node* widgetRoot)
{
    (void)widgetRoot;
    clearResource();
}

void ViewManager::clearResource()
{
    // During a switch this is already the incoming view, so leaving for the hall or the room keeps the
    // pictures that those screens are about to use.
    if (m_currentViewType == kViewHall || m_currentViewType == kViewRoom) {
        return;
    }
    // Both caches drop only what nothing else holds: a sprite or animation on screen keeps its texture
    // and frames, and a frame list that lost frames counts as not loaded, so loading it again brings
    // them back.
    engine::TextureCache::shared().removeUnused();
    engine::SpriteFrameCache::shared().removeUnused();
}

void ViewManager::onNetWorkDidChange(int status)
{
    if (status != 0) {
        return;
    }
    if (BaseScene* scene = getCurrentView()) {
        scene->showNetErrorMsg();
    }
}

void ViewManager::reset()
{
    m_currentViewType = kViewNone;
    m_currentView.reset(nullptr);
}
