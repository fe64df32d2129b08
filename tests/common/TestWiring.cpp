#include "TestWiring.h"

#include <string>
#include <vector>

#include "data/DispatchPlatform.h"
#include "data/DispatchScreens.h"
#include "data/EventManager.h"
#include "data/GameResManager.h"
#include "data/PortraitPreloadLink.h"
#include "data/StoreLinks.h"
#include "data/SynDatamanager.h"
#include "framework/ClientWiring.h"
#include "framework/NetWorkReachabilityDelegate.h"
#include "framework/PlatformBridge.h"
#include "framework/PlatformManager.h"
#include "framework/StartupLinks.h"
#include "net/ConnManager.h"
#include "widgets/BaseScene.h"
#include "widgets/GameNotifyLayer.h"

namespace {

// Reports no current scene and no return to login, and drops every request to show something.
class InertScreens : public DispatchScreens
{
public:
    void showView(int, int) override {}
    bool hasCurrentScene() override { return false; }
    bool isBackToLogin() override { return false; }
    void showNetErrorMsg() override {}
    void showMessage(const std::string&) override {}
    void loadEnd() override {}
};

class InertPlatform : public DispatchPlatform
{
public:
    void setPaidOrder(const std::string&, int) override {}
    void setGooglePurchasePublicKey(const std::string&) override {}
    std::string getChannelType() override { return std::string(); }
    void platfornRefreshToken(const std::string&) override {}
    void removeWebView() override {}
};

// Answers false or 0 to every call, so the caller sees that the platform did nothing.
class InertBridge : public PlatformBridge
{
public:
    bool getLocation() override { return false; }
    bool downlaodNewVersionGame(const std::string&) override { return false; }
    bool haveEvaluation(const std::string&) override { return false; }
    bool showWebView() override { return false; }
    bool removeWebView() override { return false; }
    bool sendMsg() override { return false; }
    bool openCamera() override { return false; }
    bool openPhotos() override { return false; }
    bool feedback() override { return false; }
    bool setPayChannelName(const std::string&) override { return false; }
    bool setPublishChannelName(const std::string&) override { return false; }
    bool commonPayParam(double, const std::string&, const std::string&, const std::string&) override { return false; }
    bool showMessageBox(const std::string&, const std::string&, int) override { return false; }
    bool setPayOrder(const std::string&) override { return false; }
    bool platformLogin() override { return false; }
    bool platformSwitchAccount() override { return false; }
    bool platformRefreshToken(const std::string&) override { return false; }
    bool chengMiGame() override { return false; }
    bool happyToShare(int) override { return false; }
    bool showTip(const std::string&) override { return false; }
    int isWeiXinInstalled() override { return 0; }
    bool userRegiste() override { return false; }
};

class InertNetDelegate : public NetWorkReachabilityDelegate
{
public:
    void onNetWorkDidChange(int) override {}
};

class InertPortraits : public PortraitPreloadLink
{
public:
    std::string portraitUrl(const std::string&, Size) const override { return std::string(); }
    // Every portrait counts as cached although its URL is empty, so code that downloads only
    // uncached portraits has nothing to start.
    bool isCached(const std::string&) const override { return true; }
    engine::Ref* startDownload(const std::string&) override { return nullptr; }
};

} // namespace

// Defined here so that the header needs none of the interfaces the fakes implement. Each fake
// keeps its address for as long as the owner lives.
struct TestWiring::Fakes
{
    InertScreens screens;
    InertPlatform platform;
    InertBridge bridge;
    InertNetDelegate network;
    InertPortraits portraits;
};

TestWiring::TestWiring() : m_fakes(std::make_unique<Fakes>()) {}

// The same object that installFakes() passes to PlatformManager, and usable before that call
// because the constructor already made it.
PlatformBridge& TestWiring::bridge()
{
    return m_fakes->bridge;
}

TestWiring::~TestWiring()
{
    // Runs while m_fakes and sink still exist, because members are destroyed only after the
    // destructor's body. The defaults thus replace the pointers before the fakes they point to are
    // gone.
    reset();
}

void TestWiring::reset()
{
    // Cleared before the install, so the defaults go in with no host bridge set.
    ClientWiring::setHostBridge(nullptr);
    ClientWiring::install();
}

// Fakes that a test wants to differ must be installed after this call, which overwrites the seams
// it covers.
void TestWiring::installFakes()
{
    sink.install();
    EventManager::GetInstance()->setScreens(&m_fakes->screens);
    EventManager::GetInstance()->setPlatform(&m_fakes->platform);
    PlatformManager::setBridge(&m_fakes->bridge);
    PlatformManager::GetInstance()->setNetDelegate(&m_fakes->network);

    // Filled as a local set and handed over in one call, unlike the links below, which are changed
    // in place through a reference.
    GameResManager::PurchaseHooks purchase;
    // Each hook is a callable that does nothing, so code that calls it without checking simply
    // carries on.
    purchase.hideBusyIndicator = [] {};
    purchase.showPurchaseFailed = [](const std::string&) {};
    purchase.showPictureNotice = [](int) {};
    purchase.successFinishPurchase = [] {};
    GameResManager::setPurchaseHooks(purchase);

    StartupLinks::Links& links = StartupLinks::links();
    links.platformInit = [] {};
    links.platformLogin = [] {};
    // Device texts are empty strings, so tests do not depend on the machine they run on.
    links.deviceName = [] { return std::string(); };
    links.deviceToken = [] { return std::string(); };
    links.deviceChannelParam = [] { return std::string(); };
    links.afterLogin = [] {};
    links.downloadTables = [](const std::vector<std::string>&) {};
    links.checkPortraitCache = [] {};
    // The network counts as available, so code that asks first takes its online path.
    links.networkAvailable = [] { return true; };

    GameNotifyLayer::platformHooks().openUrl = [](const std::string&) {};
    GameNotifyLayer::platformHooks().exitGame = [] {};

    SynDatamanager::setPortraitLink(&m_fakes->portraits);
    SynDatamanager::setChannelNameSource([] { return std::string(); });

    // The maker yields no layer. The written return type makes the result a Layer pointer; without
    // it the lambda would return nullptr_t.
    BaseScene::setLoginWindowMaker([]() -> engine::Layer* { return nullptr; });
    ConnManager::setInitialKeySource([] { return ConnManager::InitialKey {}; });
    StoreLinks::Links& stores = StoreLinks::links();
    stores.savePlayerData = [](int, const std::string&) {};
    stores.cancelTableDownloads = [] {};
    stores.playEffect = [](int) {};
    // The keeper passed in is not remembered: preloadKeeper below answers null even after one has
    // been set.
    stores.setPreloadKeeper = [](PreloadDownloadDelegate*) {};
    stores.preloadKeeper = []() -> PreloadDownloadDelegate* { return nullptr; };
}
