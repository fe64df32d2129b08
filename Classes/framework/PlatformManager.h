#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ColorLayer.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/WeakRef.h"
#include "data/DispatchPlatform.h"
#include "framework/MessageType.h"
#include "framework/NetWorkReachabilityDelegate.h"
#include "net/ShopMessages.h"

class PlatformBridge;

// The native side of the application's Java part. It keeps the platform state (pay platform and
// channel names, device model, the store's user id and nickname, the native message box on screen, the
// web view), makes every call into the Java part through the installed PlatformBridge, and turns every
// call from the Java part (the bridge's natives, queued onto the drawing thread) into client actions:
// the store login (message 257), the location report (177), the rating report (135), the portrait
// from the camera, the web view, feedback, payment results and share results.
//
// Created on first use (by the client's wiring at launch) and kept for the whole process: the message
// box, the web view state and the store identity survive a session end. Drawing thread only; the
// thread that creates it is taken as the drawing thread by NativeCallQueue unless one was bound
// before. The wiring makes the view manager its network delegate and it the dispatcher's platform
// layer.
//
// The store-login text, order texts, tokens and passwords never reach the log.
class PlatformManager : public DispatchPlatform
{
public:
    // Every connection to a game server uses this port.
    static constexpr int kGameServerPort = 5000;
    // The shade under the web view.
    static constexpr int kWebViewShadeZ = 1234;
    static constexpr int kWebViewShadeTag = 1000;
    // Time-outs of the blocking busy indicator.
    static constexpr int kUploadBusySeconds = 60;
    static constexpr int kPaymentBusySeconds = 30;
    // The pay-method dialog on the current scene.
    static constexpr int kPayDialogZ = 100;

    static PlatformManager* GetInstance();

    // The bridge every Java call goes through; none installed means every call is skipped. Not owned.
    static void setBridge(PlatformBridge* bridge);
    static PlatformBridge* getBridge();

    // A store-login channel: its name contains "dangle", "wandoujia", "itools", "oppo", "jinli",
    // "huawei", "91" or "360" (substring tests, so any name holding the digits 91 counts).
    static bool isStoreLoginChannel(const std::string& channelName);
    bool isStoreLoginChannel() const { return isStoreLoginChannel(m_channelType); }

    ~PlatformManager() override;
    PlatformManager(const PlatformManager&) = delete;
    PlatformManager& operator=(const PlatformManager&) = delete;

    void setPaidResult(const std::string& result) { m_paidResult = result; }
    const std::string& getPaidResult() const { return m_paidResult; }
    // The kind of the native box on screen; kMessageNone when none.
    MessageType getMessageType() const { return m_messageType; }

    virtual NetWorkReachabilityDelegate* getNetDelegate() const { return m_netDelegate; }
    virtual void setNetDelegate(NetWorkReachabilityDelegate* delegate) { m_netDelegate = delegate; }
    virtual const std::string& getDeviceModule() const { return m_deviceModule; }
    virtual void setDeviceModule(const std::string& model) { m_deviceModule = model; }
    virtual const std::string& getChannelUid() const { return m_channelUid; }
    virtual void setChannelUid(const std::string& uid) { m_channelUid = uid; }
    virtual const std::string& getChannelNickName() const { return m_channelNickName; }
    virtual void setChannelNickName(const std::string& nick) { m_channelNickName = nick; }
    std::string getChannelType() override { return m_channelType; }
    virtual void setChannelType(const std::string& channel) { m_channelType = channel; }
    virtual const std::string& getPayPlatformName() const { return m_payPlatformName; }
    virtual void setPayPlatformName(const std::string& name) { m_payPlatformName = name; }
    virtual const std::string& getGooglePurchasePublicKey() const { return m_googlePurchasePublicKey; }
    void setGooglePurchasePublicKey(const std::string& key) override { m_googlePurchasePublicKey = key; }

    // The logo screen: pay platform name ("paychanelname"), channel name ("publishchannelname") and the
    // shop switch ("shopnotopen", as a number in the session store) from the channel configuration when
    // present; then both names go to the Java part.
    void init();

    // ---- the native message box
    // Nothing while a box is on screen; otherwise the Java box with the title, the text and one button.
    // The kind is remembered only when the Java part took the box.
    void showMessageBox(const std::string& title, const std::string& text, MessageType kind);
    // OK by the remembered kind: connection failed (2) and network error (5) end the session; new
    // version (3) opens "http://" + the update host "vu" when there is one; maintenance (4) and upload
    // failed (1) do nothing more. The box is gone in every case.
    void onMessageOkCallback();
    void onMessageCancelCallback();
    // The Java part asks for a restart: the connection-failed box's OK.
    void restartGame();

    // ---- store login
    // Takes the store's user id and nickname from the text, then, unless a store login already
    // succeeded ("platformLogin"), starts the dispatcher and sends message 257 with a fresh session
    // key block and the text to the store-login server "si". A missing or malformed "si", or a
    // connection that cannot start, stops silently.
    void handlePlatformLogin(const std::string& text);
    // Pieces split on "&": a key (the text before the first "=") holding "uid" sets the user id, one
    // holding "nick" the nickname, to everything after the first "="; a piece without "=" is ignored.
    void initPlatformParam(const std::string& text);

    // ---- device and player
    const std::string& getDeviceName() const { return m_deviceModule; }
    std::string getDeviceToken() const { return m_emptyText; }
    // Device model, channel name, store user id and store nickname joined by "|".
    std::string getDeviceChannelParam() const;
    int getPlayerId() const;
    // Writes the own user id under "diceplayeruserid" for the Java part, and flushes.
    void initUserId();

    // ---- location
    // Asks the Java part; the coordinates come back later through sendLBSLocation. Returns 0.
    int getLBSLocation(double latitude, double longitude);
    // Sends message 177 with the own user id, unless both values lie within 0.000001 of 0 (no fix).
    void sendLBSLocation(double latitude, double longitude);

    // ---- web view
    // A shade (10, 10, 10 at opacity 180) goes on the layer at z order 1234 with tag 1000, then the
    // Java web view opens. A shade still up from an earlier call is removed first.
    void showWebView(engine::Layer* layer);
    // Session end: closes the Java web view and forgets the layer and the shade.
    void removeWebView() override;
    // The Java part closed the web view: the shade goes. Removing it twice, or after its scene has gone,
    // does nothing.
    void onRemoveWebView();
    bool isWebViewShown() const { return m_webViewShown; }
    engine::ColorLayer* getWebViewShade() const { return m_webViewShade.get(); }

    // ---- pages, camera, feedback, network
    // The update page; nothing for an empty URL.
    void openUrl(const std::string& url);
    // The rating page; then, while "surggest%d" of the own user reads 0, message 135 "rated".
    void openSurggestUrl(const std::string& url);
    void openCamera();
    void openPhotoes();
    // The new own portrait has been saved: blocking busy indicator (60 s), then the upload from the
    // big-portrait path (blocking; the upload's delegate hears the result).
    void uploadFile();
    void onCancelGetImage();
    // Where the Java part saves the new own portrait. On the drawing thread it is computed afresh; any
    // other thread gets the path last computed there (opening the camera or the photos computes it),
    // or "" before that.
    static std::string getBigPortraitPicPath();
    void openFeedBack();
    // The feedback form's texts, in order, replace the session store's feedback list; then
    // onFeedbackCallBack.
    void sendFeedBackContent(const std::vector<std::string>& texts);
    // Posts "PLAYER_FEEDBACK".
    void onFeedbackCallBack();
    // Passed to the network delegate (status 0: no network).
    void onNetWorkChanged(int status);

    // ---- store account operations
    void platformLogin();
    void platformSwitchAccount();
    void platfornRefreshToken(const std::string& token) override;
    // Only on the channel named exactly "360".
    void platFormChengMi();
    void registeVip();
    void sendMsg();

    // ---- payments and sharing
    // Starts a purchase of a shop item: with the store purchases closed the current scene shows
    // "此功能暂未开放"; on a pay platform holding "alipay" or "yilian" the pay-method dialog opens on
    // the current scene; otherwise the Java payment starts with the item's price, id, goods name and
    // description.
    void buyGameProduct(PackageShopItem item);
    // Pays with the pay platform chosen in the pay-method dialog: the name goes under
    // "pay_platform_temp-yali" (flushed) for the Java part, then the Java payment starts.
    void happyBuy(PackageShopItem item);
    // The store's result of a finished payment: the order text "channel=" + pay platform name + "&" +
    // result is kept as unconfirmed (except on "dangle", "yilian" and "jinli"), the blocking busy
    // indicator waits 30 s on "yilian" and "jinli", and message 154 carries the order.
    void handlePaidResult(const std::string& result);
    // The server's answer to message 154: result (1 confirms) and order go into the session store; any
    // other result shows "failedpaidtips"; on "yilian" and "jinli" the busy indicator goes and the
    // order is handed to the Java part.
    void setPaidOrder(const std::string& order, int result) override;
    void happyShare(int kind);
    // Posts "HAPPYSHARE_CALLBACK", with a non-null object on success.
    void happySuccessCallback(bool success);
    // The Java tip with "roomsharefailed" between eight spaces on each side.
    void shareTip();
    bool isInstallWx();

    // ---- operations without effect on this platform
    void platformInit() {}
    void platformLogout() {}
    void showPlatformView() {}
    void showPlatformMsg() {}
    void initGamePayCenter() {}
    void successFinishPurchase() {}
    void exitGame() {}
    void sysMessageBox(const std::string&, const std::string&) {}
    void openUpdate() {}
    void openCommnet() {}
    int getLanguage() const { return 0; }
    std::string getAccount() const { return m_emptyText; }
    engine::Rect getRect() const { return engine::Rect(); }
    int getRate() const { return 0; }
    bool isEnableGameCenter() const { return false; }
    bool isLBSEnable() const { return false; }
    void setDeviceToken(const std::string&) {}
    void sendMsgCallBack(int) {}

    // Tests and tools: the port of the store-login server (kGameServerPort unless changed).
    void setStoreLoginPort(int port) { m_storeLoginPort = port; }
    // Tests: back to a new process's state (the bridge and the network delegate stay as installed).
    void reset();

protected:
    PlatformManager();

private:
    static bool isPlainHost(const std::string& host);
    bool payPlatformHas(const char* part) const;
    void startJavaPayment(const PackageShopItem& item);

    std::string m_paidResult;
    std::string m_emptyText;
    MessageType m_messageType = kMessageNone;
    NetWorkReachabilityDelegate* m_netDelegate = nullptr;
    std::string m_deviceModule;
    std::string m_channelUid;
    std::string m_channelNickName;
    std::string m_channelType;
    std::string m_payPlatformName;
    std::string m_googlePurchasePublicKey;
    bool m_webViewShown = false;
    engine::WeakRef<engine::Layer> m_webViewParent;
    engine::WeakRef<engine::ColorLayer> m_webViewShade;
    int m_storeLoginPort = kGameServerPort;

    static PlatformManager* sm_pInstance;
    static PlatformBridge* sm_bridge;
};
