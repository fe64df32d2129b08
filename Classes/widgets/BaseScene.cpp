/*
 * Runs what scenes share: entering and leaving, notices, the busy indicator and the corner chat.
 * The flags have to be set before enter(), which reads three of them; isBackToLogin answers with
 * the fourth. Text, picture, purchase and login notices go through replaceNotice and take each
 * other's place, while the loadStart forms fill a BusyRequest for startBusyIndicator. The
 * indicator and the chat overlay are held by weak references, so the code tests a reference before
 * using the layer behind it.
 */
#include "widgets/BaseScene.h"

#include "data/DataManager.h"
#include "data/EventManager.h"
#include "framework/MusicManager.h"
#include "framework/PlatformManager.h"
#include "framework/ViewManager.h"
#include "widgets/GameNotifyLayer.h"
#include "widgets/ImgMessageLayer.h"
#include "widgets/LitterChatLayer.h"
#include "widgets/LoadingLayer.h"
#include "widgets/MessageLayer.h"
#include "widgets/SystemOperateLayer.h"
#include "widgets/TextMessageLayer.h"

BaseScene::BaseScene() = default;

BaseScene::~BaseScene() = default;

bool BaseScene::init()
{
    return true;
}

void BaseScene::setSceneFlags(const SceneFlags& flags)
{
    m_bShowChat = flags.showChat;
    m_bPlayEnterSound = flags.playEnterSound;
    m_bCheckGradeAndMission = flags.checkGradeAndMission;
    m_bBackToLogin = flags.backToLogin;
}

void BaseScene::enter()
{
    engine::Scene::enter();
    // The design is 960 x 640; the store keeps how the visible area compares with it.
    DataManager* store = DataManager::GetInstance();
    // With the anchor at the bottom left, scaling stretches the scene away from that corner and
    // leaves the corner in place: at scaleX 1.25 the design's right edge, x 960, lands at 1200.
    setAnchorPoint(engine::Point(0, 0));
    setPosition(engine::Point(0, 0));
    setScaleX(store->scaleX);
    setScaleY(store->scaleY);

    // The scene's flag and the store's setting must both allow the chat. The test of the reference
    // keeps a scene that is entered again from adding a second overlay.
    if (m_bShowChat && store->cornerChatEnabled && !m_pLitterChatLayer) {
        if (engine::Layer* overlay = makeLitterChat()) {
            m_pLitterChatLayer.reset(overlay);
            addChild(overlay, kCornerChatZ);
        }
    }
    if (m_bCheckGradeAndMission) {
        checkGradeAndMission();
    }
    if (m_bPlayEnterSound) {
        MusicManager::GetInstance()->playEnterBtnEffect();
    }
}

void BaseScene::exit()
{
    // The indicator's actions stop first, so none of them is pending while the scene is being
    // taken down.
    if (engine::Layer* indicator = m_pLoadingLayer.get()) {
        indicator->stopAllActions();
    }
    removeBusyIndicator();
    engine::Scene::exit();
    // Comes last, when the indicator is already off the scene and no longer needs its pictures.
    ViewManager::GetInstance()->clearResource();
}

// ---------------------------------------------------------------- operations

int BaseScene::processData(BaseResponse* response)
{
    (void)response;
    return 0;
}

bool BaseScene::isBackToLogin()
{
    return m_bBackToLogin;
}

void BaseScene::Back()
{
    MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect, false);
    ViewManager::GetInstance()->showViewbyName(kViewHome, 0);
}

void BaseScene::showMessage(const char* text)
{
    replaceNotice(MessageLayer::create(text));
}

void BaseScene::showTextMessage(const char* text)
{
    replaceNotice(TextMessageLayer::create(text));
}

void BaseScene::showMessage(NitificationType kind)
{
    replaceNotice(ImgMessageLayer::create(kind));
}

// A native box does not pass through replaceNotice, so a notice that is already up stays on the
// scene.
void BaseScene::showNetErrorMsg()
{
    const TextDictionary& texts = DataManager::GetInstance()->UiTexts;
    showNativeMessageBox(texts.get("connecterrortip"), texts.get("connecterrorcon"), kMessageNetError);
}

void BaseScene::showGameUpdateMsg()
{
    const TextDictionary& texts = DataManager::GetInstance()->UiTexts;
    showNativeMessageBox(texts.get("newversiontip"), texts.get("newversioncon"), kMessageNewVersion);
}

void BaseScene::showServerUpdateMsg()
{
    // The message is the server configuration's "sm" entry, not one of the interface texts the
    // other boxes use.
    showNativeMessageBox(
        std::string(), DataManager::GetInstance()->ServerConfig.get("sm"), kMessageServerMaintenance);
}

void BaseScene::showConnectFailedMsg()
{
    const TextDictionary& texts = DataManager::GetInstance()->UiTexts;
    showNativeMessageBox(
        texts.get("connectionservertitle"), texts.get("connectionserverfaild"), kMessageConnectFailed);
}

void BaseScene::showPurchasedFaileMsg(const char* text)
{
    replaceNotice(GameNotifyLayer::createWithPurchasedFailed(text));
}

void BaseScene::showLoginWindow()
{
    if (engine::Layer* window = makeLoginWindow()) {
        replaceNotice(window);
    }
}

void BaseScene::showBroadCast() { }

void BaseScene::showLitterChatLayer(bool show)
{
    // Hiding keeps the overlay as a child and keeps the reference, so loadLitterChat still reaches
    // it while it is hidden.
    if (engine::Layer* overlay = m_pLitterChatLayer.get()) {
        overlay->setVisible(show);
    }
}

void BaseScene::playGuide() { }

void BaseScene::replaceNotice(engine::Node* notice)
{
    // A notice that could not be made leaves the current one up.
    if (notice == nullptr) {
        return;
    }
    // The old notice goes before the new one is added, because both carry the same tag and a later
    // removal by tag could take the new one.
    removeChildByTag(kNoticeTag);
    addChild(notice, kNoticeZ, kNoticeTag);
}

// ---------------------------------------------------------------- busy indicator

void BaseScene::loadStart(bool block, int seconds)
{
    BusyRequest request;
    request.block = block;
    request.seconds = seconds;
    startBusyIndicator(request);
}

void BaseScene::loadStart(bool block, int seconds, const engine::Point& point)
{
    BusyRequest request;
    request.block = block;
    request.seconds = seconds;
    // The point needs its own mark, since (0, 0), its value when unset, is also a valid place.
    request.placed = true;
    request.point = point;
    startBusyIndicator(request);
}

void BaseScene::loadStart()
{
    BusyRequest request;
    // The other fields keep their defaults; makeBusyIndicator does not read them for the big form.
    request.big = true;
    startBusyIndicator(request);
}

void BaseScene::startBusyIndicator(const BusyRequest& request)
{
    // The old indicator goes with its pending time-out, so only the newest one counts.
    removeBusyIndicator();
    engine::Layer* indicator = makeBusyIndicator(request);
    // The old indicator is already gone here, so after a failure getIsLoad() is false.
    if (indicator == nullptr) {
        return;
    }
    m_pLoadingLayer.reset(indicator);
    addChild(indicator, kBusyIndicatorZ, kBusyIndicatorTag);
    m_bIsLoad = true;
}

void BaseScene::loadEnd()
{
    // An indicator that went away by itself leaves the reference empty but m_bIsLoad still true;
    // the flag is brought back in line here.
    if (!m_pLoadingLayer) {
        m_bIsLoad = false;
        return;
    }
    removeBusyIndicator();
}

void BaseScene::removeBusyIndicator()
{
    if (engine::Layer* indicator = m_pLoadingLayer.get()) {
        indicator->removeFromParent(true);
    }
    // Cleared by hand, because a removed layer may live on while something else holds it, and
    // getLoadingLayer() must not return it.
    m_pLoadingLayer.reset(nullptr);
    m_bIsLoad = false;
}

bool BaseScene::getIsLoad() const
{
    // The flag alone could be out of date after the indicator has gone by itself, so the reference
    // has to be alive as well.
    return m_bIsLoad && m_pLoadingLayer;
}

// ---------------------------------------------------------------- overlays

void BaseScene::loadLitterChat()
{
    if (engine::Layer* overlay = m_pLitterChatLayer.get()) {
        reloadLitterChat(overlay);
    }
}

void BaseScene::showSystemOperate(int buttons, int noticeNumber)
{
    if (engine::Layer* notice = makeSystemOperate(buttons, noticeNumber)) {
        // Added without a tag, so it replaces nothing: a second call puts a second notice on the
        // scene.
        addChild(notice, kSystemNoticeZ);
    }
}

// ---------------------------------------------------------------- pieces from elsewhere in the client

engine::Layer* BaseScene::makeBusyIndicator(const BusyRequest& request)
{
    // The big form wins over the other fields. Otherwise `placed` decides whether the point is
    // passed on.
    LoadingLayer* indicator = request.big ? LoadingLayer::createBigLoading() : LoadingLayer::node();
    if (indicator == nullptr) {
        return nullptr;
    }
    if (request.big) {
        indicator->startLoad();
    } else if (request.placed) {
        indicator->startLoad(request.block, request.seconds, request.point);
    } else {
        indicator->startLoad(request.block, request.seconds);
    }
    return indicator;
}

engine::Layer* BaseScene::makeLitterChat()
{
    return LitterChatLayer::node();
}

void BaseScene::reloadLitterChat(engine::Layer* overlay)
{
    // A derived scene may make its chat overlay from another class. The cast then gives null and
    // nothing is reloaded, unless that scene overrides this method too.
    if (auto* chat = dynamic_cast<LitterChatLayer*>(overlay)) {
        chat->loadChat();
    }
}

namespace {
BaseScene::LoginWindowMaker& loginWindowSlot()
{
    // Built on first use, so a maker can be installed even during static initialisation. All
    // scenes share this one slot.
    static BaseScene::LoginWindowMaker maker;
    return maker;
}
} // namespace

// Takes effect for existing scenes as well, since the slot is read each time a login window is
// made. An empty maker turns the window off.
void BaseScene::setLoginWindowMaker(LoginWindowMaker maker) { loginWindowSlot() = std::move(maker); }

const BaseScene::LoginWindowMaker& BaseScene::loginWindowMaker() { return loginWindowSlot(); }

engine::Layer* BaseScene::makeLoginWindow()
{
    const LoginWindowMaker& maker = loginWindowSlot();
    // Calling an empty std::function throws, so the maker is tested first.
    return maker ? maker() : nullptr;
}

engine::Layer* BaseScene::makeSystemOperate(int buttons, int noticeNumber)
{
    return SystemOperateLayer::create(buttons, noticeNumber);
}

// The network, update, maintenance and connect-failed boxes all end here, so one override can
// redirect the four of them.
void BaseScene::showNativeMessageBox(const std::string& title, const std::string& content, MessageType type)
{
    PlatformManager::GetInstance()->showMessageBox(title, content, type);
}

void BaseScene::checkGradeAndMission()
{
    EventManager::GetInstance()->checkGrade();
    EventManager::GetInstance()->checkMission();
}
