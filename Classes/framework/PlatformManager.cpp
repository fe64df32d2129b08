/*
 * Joins the game to the application's Java part: operations go out through the bridge, and answers
 * such as message box buttons, store login text and payment results come back as server requests,
 * notifications or screen changes. Without a bridge the outgoing calls are skipped, so setBridge
 * has to come before init for the channel names to reach Java. The channel and pay platform names
 * filled in by init later decide which way a purchase goes and what the device text says. The
 * big-portrait path is the one piece of state here guarded for use from other threads.
 */
#include "framework/PlatformManager.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/Notifications.h"
#include "data/SynDatamanager.h"
#include "engine/ColorLayer.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefaults.h"
#include "framework/Downloader.h"
#include "framework/FuncHelper.h"
#include "framework/ImageUploader.h"
#include "framework/NativeCallQueue.h"
#include "framework/PicCacheManager.h"
#include "framework/PlatformBridge.h"
#include "framework/ViewManager.h"
#include "net/AccountMessages.h"
#include "net/ConnManager.h"
#include "net/PaymentMessages.h"
#include "net/RequestSink.h"
#include "net/RewardMessages.h"
#include "net/SocialMessages.h"
#include "widgets/BaseScene.h"
#include "widgets/HappybuyLayer.h"

namespace {

const char* const kPlatformLoginKey = EventManager::kPlatformLoginKey;
const char* const kUserIdKey = "diceplayeruserid";
// The %d takes the player id, so players sharing a device have separate rating states: player 42
// reads "surggest42".
const char* const kRatingStateKey = "surggest%d";

// Looked for anywhere in the channel name, with case respected: "oppo_cn" matches, "OPPO" does
// not.
const char* const kStoreLoginChannels[] = { "dangle", "wandoujia", "itools", "oppo", "jinli", "huawei", "91", "360" };

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

void showBusy(int seconds) { ViewManager::GetInstance()->loadStart(true, seconds); }

void hideBusy() { ViewManager::GetInstance()->loadEnd(); }

// The big-portrait path as last computed on the drawing thread, for the Java part's other threads.
std::mutex& portraitPathMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& lastPortraitPath()
{
    // Touch this string only while holding portraitPathMutex.
    static std::string path;
    return path;
}

// A number as the channel configuration writes it; anything else counts as 0 (the shop stays open).
int parseSwitch(const std::string& text)
{
    // strtol reports overflow through errno but does not clear it on success, so a leftover ERANGE
    // would turn a good number into 0.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // An unmoved end pointer means no digits were read, as with "" or "abc". The INT_MAX and
    // INT_MIN tests matter where long has 64 bits: 3000000000 passes strtol there but would not
    // fit the int.
    if (end == text.c_str() || errno == ERANGE || v > INT_MAX || v < INT_MIN) {
        return 0;
    }
    return static_cast<int>(v);
}

} // namespace

PlatformManager* PlatformManager::sm_pInstance = nullptr;
PlatformBridge* PlatformManager::sm_bridge = nullptr;

PlatformManager* PlatformManager::GetInstance()
{
    // Built on first use, and built anew if asked for after the destructor has cleared the
    // pointer. The test takes no lock, so calls must not race.
    if (sm_pInstance == nullptr) {
        sm_pInstance = new PlatformManager();
    }
    return sm_pInstance;
}

// Only the pointer is kept and it is not deleted here, so the bridge must outlive its use or be
// replaced with null first.
void PlatformManager::setBridge(PlatformBridge* bridge) { sm_bridge = bridge; }

PlatformBridge* PlatformManager::getBridge() { return sm_bridge; }

PlatformManager::PlatformManager()
{
    // Created by the client's wiring on the drawing thread; a thread bound earlier stays.
    if (!NativeCallQueue::shared().isBound()) {
        NativeCallQueue::shared().bindDrawingThread();
    }
}

PlatformManager::~PlatformManager()
{
    // Both registrations are cleared only if they still point at this object; otherwise destroying
    // an old manager would unhook a newer one.
    if (EventManager::GetInstance()->getPlatform() == this) {
        EventManager::GetInstance()->setPlatform(nullptr);
    }
    if (sm_pInstance == this) {
        sm_pInstance = nullptr;
    }
}

// Forgets the session's channel, payment, message box and web view state. The bridge and the
// instance pointer stay, so the manager can be used again at once after init fills the names.
void PlatformManager::reset()
{
    m_paidResult.clear();
    m_messageType = kMessageNone;
    m_deviceModule.clear();
    m_channelUid.clear();
    m_channelNickName.clear();
    m_channelType.clear();
    m_payPlatformName.clear();
    m_googlePurchasePublicKey.clear();
    m_webViewShown = false;
    m_webViewParent.reset(nullptr);
    m_webViewShade.reset(nullptr);
    m_storeLoginPort = kGameServerPort;
}

bool PlatformManager::isStoreLoginChannel(const std::string& channelName)
{
    for (const char* part : kStoreLoginChannels) {
        if (contains(channelName, part)) {
            return true;
        }
    }
    return false;
}

bool PlatformManager::payPlatformHas(const char* part) const { return contains(m_payPlatformName, part); }

// An entry missing from the channel configuration leaves the current value as it was. The names go
// to Java after the lookups, so it receives what was just read.
void PlatformManager::init()
{
    DataManager* store = DataManager::GetInstance();
    if (const std::string* pay = store->ChannelConfig.find("paychanelname")) {
        setPayPlatformName(*pay);
    }
    if (const std::string* channel = store->ChannelConfig.find("publishchannelname")) {
        setChannelType(*channel);
    }
    if (const std::string* shop = store->ChannelConfig.find("shopnotopen")) {
        store->shopNotOpen = parseSwitch(*shop);
    }
    if (sm_bridge != nullptr) {
        sm_bridge->setPayChannelName(getPayPlatformName());
        sm_bridge->setPublishChannelName(m_channelType);
    }
}

// ---------------------------------------------------------------- native message box

void PlatformManager::showMessageBox(const std::string& title, const std::string& text, MessageType kind)
{
    // One box at a time: a request made while another box waits for its answer is dropped, not
    // queued.
    if (m_messageType != kMessageNone || kind == kMessageNone) {
        return;
    }
    // A box the Java part never showed would never be answered, and would keep every later box away.
    if (sm_bridge != nullptr && sm_bridge->showMessageBox(title, text, 1)) {
        m_messageType = kind;
        // These boxes end the session on OK: the table downloads stop retrying now (the next session
        // starts them again).
        if (kind == kMessageConnectFailed || kind == kMessageNetError) {
            Downloader::GetInstance()->cancelDownloads();
        }
    }
}

void PlatformManager::onMessageOkCallback()
{
    const MessageType kind = m_messageType;
    // Cleared before acting on the answer, so the action itself may open a new box; showMessageBox
    // would otherwise refuse it.
    m_messageType = kMessageNone;
    switch (kind) {
    case kMessageConnectFailed:
    case kMessageNetError:
        EventManager::GetInstance()->endProcess();
        break;
    case kMessageNewVersion: {
        const std::string& host = DataManager::GetInstance()->ServerConfig.get("vu");
        if (!host.empty()) {
            openUrl("http://" + host);
        }
        break;
    }
    default:
        break;
    }
}

// Cancel has no action of its own, but the kind must still be cleared or no later box could be
// shown.
void PlatformManager::onMessageCancelCallback() { m_messageType = kMessageNone; }

void PlatformManager::restartGame()
{
    // Takes the same way out as OK on a connect-failed box, without showing one. This overwrites
    // the kind of any box still open.
    m_messageType = kMessageConnectFailed;
    onMessageOkCallback();
}

// ---------------------------------------------------------------- store login

void PlatformManager::initPlatformParam(const std::string& text)
{
    // Splits at "&" and then at the first "=" of each piece, so "uid=7&nick=A=b" gives uid "7" and
    // nickname "A=b". Pieces without "=" are skipped. Keys match by substring ("channeluid" counts
    // as uid), a later match replaces an earlier one, and values are taken as they stand, with no
    // decoding.
    for (const std::string& piece : FuncHelper::split(text, "&")) {
        const size_t eq = piece.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string key = piece.substr(0, eq);
        const std::string value = piece.substr(eq + 1);
        if (contains(key, "uid")) {
            setChannelUid(value);
        }
        if (contains(key, "nick")) {
            setChannelNickName(value);
        }
    }
}

bool PlatformManager::isPlainHost(const std::string& host)
{
    // 253 characters is the longest DNS name in text form. A scheme, port or path fails in the
    // loop below, since ":" and "/" are not accepted: "a.example" passes, "a.example:80" does not.
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') {
        return false;
    }
    for (char c : host) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold for non-ASCII bytes.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') {
            return false;
        }
    }
    return true;
}

void PlatformManager::handlePlatformLogin(const std::string& text)
{
    // Runs before the early return, so the uid and nickname are refreshed even when the login flag
    // is already set.
    initPlatformParam(text);
    if (engine::UserDefaults::shared().getBool(kPlatformLoginKey, false)) {
        return;
    }
    EventManager::GetInstance()->startProcess();
    const std::string* host = DataManager::GetInstance()->ServerConfig.find("si");
    if (host == nullptr || !isPlainHost(*host)) {
        ENGINE_WARN("store login: no usable store-login server in the remote configuration");
        return;
    }
    ConnManager* connection = ConnManager::GetInstance();
    if (!connection->ConnectServer(*host, m_storeLoginPort)) {
        return;
    }
    // The request waits in the send stream until the connection is made.
    UserAndroidSdkLoginRequest request;
    // A new block is drawn for each login; the request carries it and the connection is given the
    // same bytes afterwards.
    for (uint8_t& byte : request.keyBlock) {
        byte = static_cast<uint8_t>(FuncHelper::getRandom(256));
    }
    request.storeLoginText = text;
    // The connection takes the key only after the request carrying it was accepted; if sending
    // fails, its key is left alone.
    if (RequestSink::send(request)) {
        connection->setSocketKey(request.keyBlock.data());
    }
}

// ---------------------------------------------------------------- device and player

std::string PlatformManager::getDeviceChannelParam() const
{
    // A "|" inside a piece (a store nickname, a device model) would shift the server's fields.
    return UserTempRequest::joinChannelParam({ m_deviceModule, m_channelType, m_channelUid, m_channelNickName });
}

int PlatformManager::getPlayerId() const { return DataManager::GetInstance()->self.userId; }

void PlatformManager::initUserId()
{
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    defaults.setInt(kUserIdKey, getPlayerId());
    defaults.flush();
}

// ---------------------------------------------------------------- location

int PlatformManager::getLBSLocation(double latitude, double longitude)
{
    (void)latitude;
    (void)longitude;
    // The arguments are not used and the returned 0 holds no position: this call only asks, and
    // the coordinates arrive later through the native setLocation.
    if (sm_bridge != nullptr) {
        sm_bridge->getLocation();
    }
    return 0;
}

void PlatformManager::sendLBSLocation(double latitude, double longitude)
{
    AroundReceiveXYRequest request;
    request.userId = getPlayerId();
    request.latitude = latitude;
    request.longitude = longitude;
    // The request judges its own coordinates; without a usable position nothing is sent.
    if (!request.hasLocation()) {
        return;
    }
    RequestSink::send(request);
}

// ---------------------------------------------------------------- web view

void PlatformManager::showWebView(engine::Layer* layer)
{
    if (layer == nullptr) {
        return;
    }
    // Takes away the shade of an earlier view first, so showing twice does not stack two shades.
    onRemoveWebView();
    // Almost black at alpha 180 of 255, about 71% opaque, so the layer stays faintly visible
    // beneath.
    engine::ColorLayer* shade = engine::ColorLayer::create(engine::Color4B(10, 10, 10, 180));
    layer->addChild(shade, kWebViewShadeZ, kWebViewShadeTag);
    m_webViewShown = true;
    m_webViewParent.reset(layer);
    m_webViewShade.reset(shade);
    if (sm_bridge != nullptr) {
        sm_bridge->showWebView();
    }
}

void PlatformManager::removeWebView()
{
    if (sm_bridge != nullptr) {
        sm_bridge->removeWebView();
    }
    m_webViewShown = false;
    m_webViewParent.reset(nullptr);
    m_webViewShade.reset(nullptr);
}

void PlatformManager::onRemoveWebView()
{
    m_webViewShown = false;
    // There may be no shade, for instance when no view was shown, so calling this at any time does
    // no harm to the layer.
    if (engine::ColorLayer* shade = m_webViewShade.get()) {
        shade->removeFromParent();
    }
    m_webViewParent.reset(nullptr);
    m_webViewShade.reset(nullptr);
}

// ---------------------------------------------------------------- pages, camera, feedback, network

void PlatformManager::openUrl(const std::string& url)
{
    if (url.empty() || sm_bridge == nullptr) {
        return;
    }
    sm_bridge->downlaodNewVersionGame(url);
}

void PlatformManager::openSurggestUrl(const std::string& url)
{
    if (sm_bridge != nullptr) {
        sm_bridge->haveEvaluation(url);
    }
    char key[64];
    // The longest key is 8 letters plus 11 characters for the lowest int, well within the 64
    // bytes.
    std::snprintf(key, sizeof key, kRatingStateKey, getPlayerId());
    // The reward request goes out while the stored state is 0, which is also the default for a
    // player without an entry. This method only reads the state.
    if (engine::UserDefaults::shared().getInt(key, 0) == 0) {
        UserRewardActionRequest request;
        request.action = UserRewardActionRequest::kRated;
        RequestSink::send(request);
    }
}

void PlatformManager::openCamera()
{
    // Called for its side effect: it stores the current path, so that Java threads asking during
    // the camera session get this player's file.
    getBigPortraitPicPath();
    if (sm_bridge != nullptr) {
        sm_bridge->openCamera();
    }
}

void PlatformManager::openPhotoes()
{
    // Refreshes the stored path for the Java threads, as in openCamera.
    getBigPortraitPicPath();
    if (sm_bridge != nullptr) {
        sm_bridge->openPhotos();
    }
}

void PlatformManager::uploadFile()
{
    showBusy(kUploadBusySeconds);
    ImageUploader::getInstance()->uploadPic(getPlayerId(), getBigPortraitPicPath());
}

void PlatformManager::onCancelGetImage() { hideBusy(); }

std::string PlatformManager::getBigPortraitPicPath()
{
    // The drawing thread works the path out afresh and stores a copy; any other thread gets the
    // last stored copy, which is empty if none was ever made. Other threads must not reach
    // PicCacheManager, which belongs to the drawing thread.
    if (NativeCallQueue::shared().isDrawingThread()) {
        std::string path = PicCacheManager::getInstance()->getNewSelfLocalBigPicPath();
        // Locked only after the path is computed, so a waiting thread is held up just for the
        // string copy.
        std::lock_guard<std::mutex> lock(portraitPathMutex());
        lastPortraitPath() = path;
        return path;
    }
    std::lock_guard<std::mutex> lock(portraitPathMutex());
    return lastPortraitPath();
}

void PlatformManager::openFeedBack()
{
    if (sm_bridge != nullptr) {
        sm_bridge->feedback();
    }
}

void PlatformManager::sendFeedBackContent(const std::vector<std::string>& texts)
{
    // Stored before the notification is posted, so a listener finds the new texts in DataManager.
    DataManager::GetInstance()->feedbackTexts = texts;
    onFeedbackCallBack();
}

void PlatformManager::onFeedbackCallBack() { engine::NotificationCenter::shared().post(notify::PLAYER_FEEDBACK); }

void PlatformManager::onNetWorkChanged(int status)
{
    // Without a delegate the change is dropped; it is not kept for one set later.
    if (NetWorkReachabilityDelegate* delegate = getNetDelegate()) {
        delegate->onNetWorkDidChange(status);
    }
}

// ---------------------------------------------------------------- store account operations

void PlatformManager::platformLogin()
{
    if (sm_bridge != nullptr) {
        sm_bridge->platformLogin();
    }
}

void PlatformManager::platformSwitchAccount()
{
    if (sm_bridge != nullptr) {
        sm_bridge->platformSwitchAccount();
    }
}

void PlatformManager::platfornRefreshToken(const std::string& token)
{
    if (sm_bridge != nullptr) {
        sm_bridge->platformRefreshToken(token);
    }
}

void PlatformManager::platFormChengMi()
{
    // An exact comparison, unlike the substring match in isStoreLoginChannel: a channel named
    // "360_a" does nothing here.
    if (m_channelType == "360" && sm_bridge != nullptr) {
        sm_bridge->chengMiGame();
    }
}

void PlatformManager::registeVip()
{
    if (sm_bridge != nullptr) {
        sm_bridge->userRegiste();
    }
}

void PlatformManager::sendMsg()
{
    if (sm_bridge != nullptr) {
        sm_bridge->sendMsg();
    }
}

// ---------------------------------------------------------------- payments and sharing

void PlatformManager::buyGameProduct(PackageShopItem item)
{
    BaseScene* scene = ViewManager::GetInstance()->getCurrentView();
    // Tested before the platform, so a closed shop stops every purchase made through this method;
    // the message is shown only if there is a scene.
    if (DataManager::GetInstance()->shopNotOpen != 0) {
        if (scene != nullptr) {
            scene->showMessage("此功能暂未开放");
        }
        return;
    }
    // These platforms go through the in-game dialog, while the others go straight to the Java
    // payment below. The match is by substring, so a combined name containing either part also
    // opens the dialog.
    if (payPlatformHas("alipay") || payPlatformHas("yilian")) {
        // No scene to hold the dialog means no purchase: the Java payment would pick a platform the
        // player never chose.
        if (scene != nullptr) {
            if (HappybuyLayer* dialog = HappybuyLayer::create(item)) {
                scene->addChild(dialog, kPayDialogZ);
            }
        }
        return;
    }
    startJavaPayment(item);
}

void PlatformManager::happyBuy(PackageShopItem item)
{
    // The platform name is stored and flushed before the payment starts, so it is already saved
    // when the Java part takes over.
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    defaults.setString("pay_platform_temp-yali", getPayPlatformName());
    defaults.flush();
    startJavaPayment(item);
}

void PlatformManager::startJavaPayment(const PackageShopItem& item)
{
    if (sm_bridge != nullptr) {
        sm_bridge->commonPayParam(item.price, std::to_string(item.offerId), item.goodsName, item.description);
    }
}

void PlatformManager::handlePaidResult(const std::string& result)
{
    // With platform "alipay" and result "id=5" the order text becomes "channel=alipay&id=5". The
    // same text is both recorded and sent.
    const std::string order = "channel=" + getPayPlatformName() + "&" + result;
    const bool completedByJava = payPlatformHas("yilian") || payPlatformHas("jinli");
    // Recorded before the request is sent, so the order is already noted if sending fails. Orders
    // of "yilian", "jinli" and "dangle" are not recorded.
    if (!completedByJava && !payPlatformHas("dangle")) {
        SynDatamanager::getInstance()->addMayLostOrder(order);
    }
    if (completedByJava) {
        // For these platforms setPaidOrder hides the busy display again; the two platform tests
        // have to stay in step.
        showBusy(kPaymentBusySeconds);
    }
    UserBuyOrderAndroidRequest request;
    request.orderId = order;
    RequestSink::send(request);
}

void PlatformManager::setPaidOrder(const std::string& order, int result)
{
    DataManager* store = DataManager::GetInstance();
    // Only 1 counts as paid; any other result shows the failure text when there is a scene. The
    // order id is stored either way.
    store->pendingPaidOrder = result == 1;
    store->pendingOrderId = order;
    if (result != 1) {
        if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
            scene->showMessage(store->UiTexts.get("failedpaidtips").c_str());
        }
    }
    // Ends the busy display begun in handlePaidResult and hands the order back to Java, for a
    // failed payment as well as a paid one.
    if (payPlatformHas("yilian") || payPlatformHas("jinli")) {
        hideBusy();
        if (sm_bridge != nullptr) {
            sm_bridge->setPayOrder(order);
        }
    }
}

void PlatformManager::happyShare(int kind)
{
    if (sm_bridge != nullptr) {
        sm_bridge->happyToShare(kind);
    }
}

void PlatformManager::happySuccessCallback(bool success)
{
    // The notification carries an object, so the outcome travels as 1 for success and 0 for
    // failure.
    engine::NotificationCenter::shared().post(notify::HAPPYSHARE_CALLBACK, engine::objectFromInt(success ? 1 : 0));
}

void PlatformManager::shareTip()
{
    if (sm_bridge != nullptr) {
        // Eight spaces go on each side of the text, making the tip 16 characters longer.
        const std::string spaces(8, ' ');
        sm_bridge->showTip(spaces + DataManager::GetInstance()->UiTexts.get("roomsharefailed") + spaces);
    }
}

// A missing bridge and an answer of 0 both read as not installed.
bool PlatformManager::isInstallWx() { return sm_bridge != nullptr && sm_bridge->isWeiXinInstalled() == 1; }
