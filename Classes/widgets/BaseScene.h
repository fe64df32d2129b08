#pragma once

#include "data/NitificationType.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Make.h"
#include "engine/Scene.h"
#include "engine/WeakRef.h"
#include "framework/MessageType.h"
#include "widgets/SceneFlags.h"

#include <functional>
#include <string>

class BaseResponse;

// The base of every scene that ViewManager builds by view id.
//
// A scene holds four flags, all set after construction, that its creation step may clear: play the
// enter sound, show the corner chat overlay, check for a new grade and finished missions on entering,
// and go back to login when the connection drops. It owns the scene's busy indicator (tag and z order
// 1024) and its corner chat overlay (z order 100), shows the shared notices (tag 2009, z order 200) and
// the native message boxes, and offers the hooks that the dispatcher, the connection-loss handling and
// the tutorials call through the current scene. A derived scene keeps its content layer in a member of
// its own and adds it in its creation step.
//
// Pieces that live elsewhere in the client (the busy indicator, the corner chat overlay, the login
// window, the system notice, the native message box, the dispatcher's checks) are reached through the
// protected operations at the end. Where such a piece is not part of the client yet its operation
// makes nothing, and the calls that depend on it leave the scene as it was.
class BaseScene : public engine::Scene
{
public:
    static constexpr int kBusyIndicatorTag = 1024;
    static constexpr int kBusyIndicatorZ = 1024;
    static constexpr int kNoticeTag = 2009;
    static constexpr int kNoticeZ = 200;
    static constexpr int kCornerChatZ = 100;
    static constexpr int kSystemNoticeZ = 100;

    BaseScene();
    ~BaseScene() override;
    const char* kindName() const override { return "BaseScene"; }

    // What makes the login window of every scene (the registered-account dialog of the account
    // screens, installed by the client's wiring); none: no login window is shown.
    using LoginWindowMaker = std::function<engine::Layer*()>;
    static void setLoginWindowMaker(LoginWindowMaker maker);
    static const LoginWindowMaker& loginWindowMaker();

    // The scene's own set-up; derived creation steps call it first. False when the scene cannot be made.
    virtual bool init();

    // Entering: the scene's scale from the session store, the corner chat overlay, the grade and mission
    // checks and the enter sound, each as its flag says. Leaving: the busy indicator goes, then unused
    // pictures are purged.
    void enter() override;
    void exit() override;

    // ---- the scene's operations, in this order
    // A hook for answers handed to the current scene; the base takes none (0).
    virtual int processData(BaseResponse* response);
    // Whether losing the connection takes the player back to login (and so shows the network-error box).
    virtual bool isBackToLogin();
    // Back to the home page, with the click.
    virtual void Back();
    // The text notice; nothing for a null text.
    virtual void showMessage(const char* text);
    // The red text line; nothing for a null text.
    virtual void showTextMessage(const char* text);
    // The picture notice of a kind.
    virtual void showMessage(NitificationType kind);
    // Native message boxes with their interface texts.
    virtual void showNetErrorMsg();
    virtual void showGameUpdateMsg();
    virtual void showServerUpdateMsg();
    virtual void showConnectFailedMsg();
    // The one-button notice of a failed store purchase with the store's text.
    virtual void showPurchasedFaileMsg(const char* text);
    // The login window in place of whatever notice is up (tag 2009).
    virtual void showLoginWindow();
    virtual void showBroadCast();
    // Shows or hides the corner chat overlay, when there is one.
    virtual void showLitterChatLayer(bool show);
    virtual void playGuide();

    // ---- busy indicator
    // Replaces an indicator that is up by a new one: `block` makes it take every touch, `seconds` is
    // its time-out, `point` places its spinner; the form without arguments is the big indicator without
    // a time-out. When no indicator can be made, none is up afterwards.
    void loadStart(bool block, int seconds);
    void loadStart(bool block, int seconds, const engine::Point& point);
    void loadStart();
    // Removes the indicator that is up; nothing otherwise.
    void loadEnd();
    // Whether an indicator made by loadStart is up.
    bool getIsLoad() const;
    // The indicator that is up, or null.
    engine::Layer* getLoadingLayer() const { return m_pLoadingLayer.get(); }

    // ---- overlays
    // Has the corner chat overlay reload its lines, when there is one.
    void loadLitterChat();
    engine::Layer* getLitterChatLayer() const { return m_pLitterChatLayer.get(); }
    // The system notice with one or two buttons, at z order 100; nothing calls it in the client.
    void showSystemOperate(int buttons, int noticeNumber);

    // ---- flags
    bool isPlayEnterSound() const { return m_bPlayEnterSound; }
    bool isShowChat() const { return m_bShowChat; }
    bool isCheckGradeAndMission() const { return m_bCheckGradeAndMission; }

protected:
    // For creation steps: the four flags at once.
    void setSceneFlags(const SceneFlags& flags);
    // The creation step of a scene whose content is one layer of class L: the base's own set-up, the
    // four flags, then a new L kept in `content` and added to the scene. False when either cannot be
    // made. A scene class is made by engine::make<T>() (a private constructor befriends
    // engine::MakeAccess).
    template <class L>
    bool initWithContentLayer(L*& content, const SceneFlags& flags)
    {
        if (!BaseScene::init()) {
            return false;
        }
        setSceneFlags(flags);
        content = L::create();
        if (content == nullptr) {
            return false;
        }
        addChild(content);
        return true;
    }
    // Puts a notice on the scene in place of the one that is up (tag 2009, z order 200).
    void replaceNotice(engine::Node* notice);

    // What a busy indicator request asks for.
    struct BusyRequest
    {
        bool big = false; // the big form, without a time-out
        bool block = false;
        int seconds = 0;
        bool placed = false; // the spinner goes to `point`
        engine::Point point;
    };
    // Makes and starts the busy indicator of a request; null when none can be made.
    virtual engine::Layer* makeBusyIndicator(const BusyRequest& request);
    // Makes the corner chat overlay; null when none can be made.
    virtual engine::Layer* makeLitterChat();
    // Has an overlay made by makeLitterChat reload its lines.
    virtual void reloadLitterChat(engine::Layer* overlay);
    // Makes the login window through the installed maker; null when none can be made.
    virtual engine::Layer* makeLoginWindow();
    // Makes the system notice; null when none can be made.
    virtual engine::Layer* makeSystemOperate(int buttons, int noticeNumber);
    // Shows the device's native message box.
    virtual void showNativeMessageBox(const std::string& title, const std::string& content, MessageType type);
    // Asks the dispatcher to check for a new grade, then for finished missions.
    virtual void checkGradeAndMission();

private:
    void startBusyIndicator(const BusyRequest& request);
    void removeBusyIndicator();

    bool m_bPlayEnterSound = true;
    bool m_bShowChat = true;
    bool m_bCheckGradeAndMission = true;
    bool m_bBackToLogin = true;
    bool m_bIsLoad = false;
    engine::WeakRef<engine::Layer> m_pLoadingLayer;
    engine::WeakRef<engine::Layer> m_pLitterChatLayer;
};
