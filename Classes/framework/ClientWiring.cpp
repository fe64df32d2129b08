#include "framework/ClientWiring.h"

#include "data/AppSettings.h"
#include "data/EventManager.h"
#include "data/GameResManager.h"
#include "data/StoreLinks.h"
#include "data/SynDatamanager.h"
#include "framework/Downloader.h"
#include "framework/FuncHelper.h"
#include "framework/MusicManager.h"
#include "framework/NetWorkReachability.h"
#include "framework/PicCacheManager.h"
#include "framework/PicCachePreloadLink.h"
#include "framework/PlatformManager.h"
#include "framework/SinglePreDownLoad.h"
#include "framework/StartupLinks.h"
#include "framework/ViewManager.h"
#include "framework/ViewManagerScreens.h"
#include "net/ConnManager.h"
#include "net/RequestSink.h"
#include "social/FullAccountLayer.h"
#include "widgets/BaseScene.h"
#include "widgets/GameNotifyLayer.h"

namespace {

PlatformBridge* g_hostBridge = nullptr;

PlatformManager* platform()
{
    return PlatformManager::GetInstance();
}

BaseScene* currentScene()
{
    return ViewManager::GetInstance()->getCurrentView();
}

// ---- purchase hooks
void hideBusyIndicator()
{
    ViewManager::GetInstance()->loadEnd();
}

void showPurchaseFailed(const std::string& text)
{
    if (BaseScene* scene = currentScene()) {
        scene->showPurchasedFaileMsg(text.c_str());
    }
}

void showPictureNotice(int kind)
{
    if (BaseScene* scene = currentScene()) {
        scene->showMessage(kind == GameResManager::kNoticeBought ? kNotifyItemBought : kNotifyPurchaseFailed);
    }
}

void successFinishPurchase()
{
    platform()->successFinishPurchase();
}

// ---- start-up links
void platformInit()
{
    platform()->init();
}

void platformLogin()
{
    platform()->platformLogin();
}

std::string deviceName()
{
    return platform()->getDeviceName();
}

std::string deviceToken()
{
    return platform()->getDeviceToken();
}

std::string deviceChannelParam()
{
    return platform()->getDeviceChannelParam();
}

void afterLogin()
{
    platform()->initGamePayCenter();
    platform()->initUserId();
}

void downloadTables(const std::vector<std::string>& urls)
{
    Downloader* downloader = Downloader::GetInstance();
    downloader->setUrls(urls);
    downloader->downloadRes();
}

void checkPortraitCache()
{
    PicCacheManager* cache = PicCacheManager::getInstance();
    cache->checkCacheSpace(cache->getCacheDir(), 0);
}

bool networkAvailable()
{
    return NetWorkReachability::SharedInstance()->isReachable();
}

// ---- notices
void openUrl(const std::string& url)
{
    platform()->openUrl(url);
}

void exitGame()
{
    platform()->exitGame();
}

// ---- scenes
engine::Layer* makeLoginWindow()
{
    return FullAccountLayer::node();
}

// ---- portrait preload
std::string channelName()
{
    return platform()->getChannelType();
}

// ---- the stores' links
void savePlayerData(int index, const std::string& text)
{
    FuncHelper::setPlayerData(index, text);
}

void cancelTableDownloads()
{
    Downloader::GetInstance()->cancelDownloads();
}

void playEffect(int effect)
{
    MusicManager::GetInstance()->playEffect(effect);
}

void setPreloadKeeper(PreloadDownloadDelegate* keeper)
{
    SinglePreDownLoad::setPreloadDelegate(keeper);
}

PreloadDownloadDelegate* preloadKeeper()
{
    return SinglePreDownLoad::getPreloadDelegate();
}

// ---- the connection
ConnManager::InitialKey initialKey()
{
    return AppSettings::shared().scramblerInitialKey;
}

// A seam that holds a pointer; `slot` reads it, `byDefault` gives the default.
template <class Slot, class Default>
ClientWiring::Seam pointerSeam(const char* name, Slot slot, Default byDefault)
{
    return ClientWiring::Seam { name, [slot] { return slot() != nullptr; },
        [slot, byDefault] { return slot() == byDefault(); } };
}

// A seam that holds a function; `slot` copies it out. The defaults are the plain functions above, so
// a slot holds its default when it holds exactly that function.
template <class Slot, class Function>
ClientWiring::Seam functionSeam(const char* name, Slot slot, Function* byDefault)
{
    return ClientWiring::Seam { name, [slot] { return static_cast<bool>(slot()); },
        [slot, byDefault] {
            const auto held = slot();
            Function* const* target = held.template target<Function*>();
            return target != nullptr && *target == byDefault;
        } };
}

} // namespace

void ClientWiring::install()
{
    RequestSink::install(ConnManager::GetInstance());
    ConnManager::setInitialKeySource(initialKey);

    EventManager* events = EventManager::GetInstance();
    events->setScreens(ViewManagerScreens::shared());
    events->setPlatform(platform());

    PlatformManager::setBridge(g_hostBridge);
    platform()->setNetDelegate(ViewManager::GetInstance());

    GameResManager::PurchaseHooks purchase;
    purchase.hideBusyIndicator = hideBusyIndicator;
    purchase.showPurchaseFailed = showPurchaseFailed;
    purchase.showPictureNotice = showPictureNotice;
    purchase.successFinishPurchase = successFinishPurchase;
    GameResManager::setPurchaseHooks(purchase);

    StartupLinks::Links& links = StartupLinks::links();
    links.platformInit = platformInit;
    links.platformLogin = platformLogin;
    links.deviceName = deviceName;
    links.deviceToken = deviceToken;
    links.deviceChannelParam = deviceChannelParam;
    links.afterLogin = afterLogin;
    links.downloadTables = downloadTables;
    links.checkPortraitCache = checkPortraitCache;
    links.networkAvailable = networkAvailable;

    GameNotifyLayer::PlatformHooks& notices = GameNotifyLayer::platformHooks();
    notices.openUrl = openUrl;
    notices.exitGame = exitGame;

    SynDatamanager::setPortraitLink(PicCachePreloadLink::shared());
    SynDatamanager::setChannelNameSource(channelName);

    BaseScene::setLoginWindowMaker(makeLoginWindow);
    StoreLinks::Links& stores = StoreLinks::links();
    stores.savePlayerData = savePlayerData;
    stores.cancelTableDownloads = cancelTableDownloads;
    stores.playEffect = playEffect;
    stores.setPreloadKeeper = setPreloadKeeper;
    stores.preloadKeeper = preloadKeeper;
}

void ClientWiring::setHostBridge(PlatformBridge* bridge)
{
    g_hostBridge = bridge;
    PlatformManager::setBridge(bridge);
}

PlatformBridge* ClientWiring::hostBridge()
{
    return g_hostBridge;
}

std::vector<ClientWiring::Seam> ClientWiring::seams()
{
    EventManager* events = EventManager::GetInstance();
    const auto purchase = [] { return GameResManager::getPurchaseHooks(); };
    const auto links = [] { return StartupLinks::links(); };
    const auto notices = [] { return GameNotifyLayer::platformHooks(); };
    const auto stores = [] { return StoreLinks::links(); };
    return {
        pointerSeam("request sink", RequestSink::installed, [] { return ConnManager::GetInstance(); }),
        functionSeam("connection: initial key", ConnManager::initialKeySource, initialKey),
        pointerSeam("dispatcher screens",
            [events] { return events->hasScreens() ? events->getScreens() : nullptr; },
            [] { return ViewManagerScreens::shared(); }),
        pointerSeam("dispatcher platform", [events] { return events->getPlatform(); }, platform),
        pointerSeam("platform bridge", PlatformManager::getBridge, hostBridge),
        pointerSeam("platform network delegate", [] { return platform()->getNetDelegate(); },
            [] { return ViewManager::GetInstance(); }),
        functionSeam("purchase: hide busy indicator", [purchase] { return purchase().hideBusyIndicator; },
            hideBusyIndicator),
        functionSeam("purchase: failed message", [purchase] { return purchase().showPurchaseFailed; },
            showPurchaseFailed),
        functionSeam("purchase: picture notice", [purchase] { return purchase().showPictureNotice; },
            showPictureNotice),
        functionSeam("purchase: platform end", [purchase] { return purchase().successFinishPurchase; },
            successFinishPurchase),
        functionSeam("start-up: platform init", [links] { return links().platformInit; }, platformInit),
        functionSeam("start-up: platform login", [links] { return links().platformLogin; }, platformLogin),
        functionSeam("start-up: device name", [links] { return links().deviceName; }, deviceName),
        functionSeam("start-up: device token", [links] { return links().deviceToken; }, deviceToken),
        functionSeam("start-up: channel param", [links] { return links().deviceChannelParam; },
            deviceChannelParam),
        functionSeam("start-up: after login", [links] { return links().afterLogin; }, afterLogin),
        functionSeam("start-up: table download", [links] { return links().downloadTables; }, downloadTables),
        functionSeam("start-up: portrait cache check", [links] { return links().checkPortraitCache; },
            checkPortraitCache),
        functionSeam("start-up: network status", [links] { return links().networkAvailable; }, networkAvailable),
        functionSeam("notices: open url", [notices] { return notices().openUrl; }, openUrl),
        functionSeam("notices: exit game", [notices] { return notices().exitGame; }, exitGame),
        pointerSeam("preload: portrait link", SynDatamanager::portraitLink,
            [] { return PicCachePreloadLink::shared(); }),
        functionSeam("preload: channel name", [] { return SynDatamanager::channelNameSource(); }, channelName),
        functionSeam("scenes: login window", BaseScene::loginWindowMaker, makeLoginWindow),
        functionSeam("stores: player data", [stores] { return stores().savePlayerData; }, savePlayerData),
        functionSeam("stores: table downloads", [stores] { return stores().cancelTableDownloads; },
            cancelTableDownloads),
        functionSeam("stores: sound effects", [stores] { return stores().playEffect; }, playEffect),
        functionSeam("stores: preload keeper", [stores] { return stores().setPreloadKeeper; }, setPreloadKeeper),
        functionSeam("stores: preload keeper asked", [stores] { return stores().preloadKeeper; }, preloadKeeper),
    };
}
