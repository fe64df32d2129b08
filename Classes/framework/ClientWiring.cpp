/*
 * Builds a table that pairs each seam with its default, then either connects the defaults or hands
 * out probes that tell how the seams stand. wires() makes the table anew on each call from three
 * row builders: one for pointers, one for single functions and one for a field inside a group of
 * functions. install() runs the rows' setters in table order, while seams() keeps only their
 * probes. The function defaults are the small forwarders at the top, which fetch the object they
 * need when called, not when wired. The host's bridge is the one piece of state kept here.
 */
#include "framework/ClientWiring.h"

#include "data/AppSettings.h"
#include "data/DispatchPlatform.h"
#include "data/DispatchScreens.h"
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

#include <functional>
#include <utility>

namespace {

// Kept apart from PlatformManager's own slot, so that install() can put the host's bridge back
// after another one was set there. Null until setHostBridge() gives one.
PlatformBridge* g_hostBridge = nullptr;

// Besides serving the forwarders below, this is itself the default of the "dispatcher platform"
// row, where its result is installed as a DispatchPlatform.
PlatformManager* platform()
{
    return PlatformManager::GetInstance();
}

// The result may be null, so the two purchase messages below test it first.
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
    // With no current scene the message is dropped; nothing keeps it for a later scene.
    if (BaseScene* scene = currentScene()) {
        scene->showPurchasedFaileMsg(text.c_str());
    }
}

void showPictureNotice(int kind)
{
    if (BaseScene* scene = currentScene()) {
        // Every kind other than kNoticeBought ends up as the failure notice, so a further kind
        // needs its own case here.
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
    // The list must be in place before downloadRes(), which starts from the URLs held at that
    // moment. An empty list still abandons the chain under way and starts no other.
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
    // Read from the settings at each call, so a key changed there is seen the next time this
    // source runs, without another install().
    return AppSettings::shared().scramblerInitialKey;
}

// One seam: how install() connects it to its default, and how it is read back.
struct Wire
{
    // The name and the two probes that seams() hands out.
    ClientWiring::Seam seam;
    // Connects the default when run; building the row changes nothing.
    std::function<void()> install;
};

// Whether a held function is exactly the plain function `byDefault`.
template <class Held, class Function> bool holds(const Held& held, Function* byDefault)
{
    // target() gives null unless the held callable has exactly this pointer type. An empty
    // function or a lambda therefore counts as "not the default", even a lambda that only calls
    // the default. For platformInit the type asked for is void (*)().
    Function* const* target = held.template target<Function*>();
    return target != nullptr && *target == byDefault;
}

// A seam that holds a pointer: `set` installs one, `slot` reads it, `byDefault` gives the default.
template <class Set, class Slot, class Default>
Wire pointerWire(const char* name, Set set, Slot slot, Default byDefault)
{
    // The probes call `slot` each time they are asked, so they report the seam as it is then, not
    // as it was when the row was built. If the default itself is null, as the host bridge may be,
    // an empty slot is not set and yet is the default.
    return Wire { { name, [slot] { return slot() != nullptr; },
                      [slot, byDefault] { return slot() == byDefault(); } },
        [set, byDefault] { set(byDefault()); } };
}

// A seam that holds a function: `set` installs one, `slot` copies it out. The defaults are the plain
// functions above, so a slot holds its default when it holds exactly that function.
template <class Set, class Slot, class Function>
Wire functionWire(const char* name, Set set, Slot slot, Function* byDefault)
{
    // Pass a named plain function as the default: holds() compares function pointers, so a lambda
    // given here would not fit the Function* parameter.
    return Wire { { name, [slot] { return static_cast<bool>(slot()); },
                      [slot, byDefault] { return holds(slot(), byDefault); } },
        [set, byDefault] { set(byDefault); } };
}

// A seam that is one field of a group of links or hooks: `read` copies the group out, `write` puts a
// group back.
template <class Read, class Write, class Group, class Signature, class Function>
Wire fieldWire(
    const char* name, Read read, Write write, std::function<Signature> Group::*field, Function* byDefault)
{
    // Both probes take a new copy of the group on each call and look at this row's field alone.
    return Wire { { name, [read, field] { return static_cast<bool>(read().*field); },
                      [read, field, byDefault] { return holds(read().*field, byDefault); } },
        [read, write, field, byDefault] {
            // The group can only be written back whole, so the current one is copied first and a
            // single field replaced; starting from an empty group would wipe the fields set by
            // earlier rows. After "purchase: hide busy indicator", for example, the next purchase
            // row keeps that hook and adds the failed message.
            Group group = read();
            group.*field = byDefault;
            write(group);
        } };
}

// Every seam with its default, in the order install() connects them.
std::vector<Wire> wires()
{
    // A lambda and not a stored pointer, so building the table does not ask for the event manager;
    // the rows do so when they are used.
    const auto events = [] { return EventManager::GetInstance(); };
    const auto readPurchase = [] { return GameResManager::getPurchaseHooks(); };
    const auto writePurchase
        = [](const GameResManager::PurchaseHooks& hooks) { GameResManager::setPurchaseHooks(hooks); };
    // A lambda without a stated return type returns by value, so fieldWire() edits its own copy of
    // the links and only the write lambda changes the shared ones. The readers for the notices and
    // the stores rely on the same rule.
    const auto readStartup = [] { return StartupLinks::links(); };
    const auto writeStartup = [](const StartupLinks::Links& links) { StartupLinks::links() = links; };
    const auto readNotices = [] { return GameNotifyLayer::platformHooks(); };
    const auto writeNotices
        = [](const GameNotifyLayer::PlatformHooks& hooks) { GameNotifyLayer::platformHooks() = hooks; };
    const auto readStores = [] { return StoreLinks::links(); };
    const auto writeStores = [](const StoreLinks::Links& links) { StoreLinks::links() = links; };
    using Purchase = GameResManager::PurchaseHooks;
    using Startup = StartupLinks::Links;
    using Notices = GameNotifyLayer::PlatformHooks;
    using Stores = StoreLinks::Links;
    // The compiler checks only that a default's signature fits its field. platformInit and
    // platformLogin have the same type, so swapping them would compile, and isDefault would still
    // say yes because setter and probe share one default. Check the field against the function
    // when adding a row. The "dispatcher screens" probe asks hasScreens() before getScreens() and
    // turns "none" into null, the form pointerWire() expects.
    return {
        pointerWire("request sink", RequestSink::install, RequestSink::installed,
            [] { return ConnManager::GetInstance(); }),
        functionWire("connection: initial key", ConnManager::setInitialKeySource,
            ConnManager::initialKeySource, initialKey),
        pointerWire(
            "dispatcher screens", [events](DispatchScreens* screens) { events()->setScreens(screens); },
            [events] { return events()->hasScreens() ? events()->getScreens() : nullptr; },
            [] { return ViewManagerScreens::shared(); }),
        pointerWire(
            "dispatcher platform", [events](DispatchPlatform* layer) { events()->setPlatform(layer); },
            [events] { return events()->getPlatform(); }, platform),
        pointerWire("platform bridge", PlatformManager::setBridge, PlatformManager::getBridge,
            ClientWiring::hostBridge),
        pointerWire(
            "platform network delegate",
            [](NetWorkReachabilityDelegate* delegate) { platform()->setNetDelegate(delegate); },
            [] { return platform()->getNetDelegate(); }, [] { return ViewManager::GetInstance(); }),
        fieldWire("purchase: hide busy indicator", readPurchase, writePurchase, &Purchase::hideBusyIndicator,
            hideBusyIndicator),
        fieldWire("purchase: failed message", readPurchase, writePurchase, &Purchase::showPurchaseFailed,
            showPurchaseFailed),
        fieldWire("purchase: picture notice", readPurchase, writePurchase, &Purchase::showPictureNotice,
            showPictureNotice),
        fieldWire("purchase: platform end", readPurchase, writePurchase, &Purchase::successFinishPurchase,
            successFinishPurchase),
        fieldWire("start-up: platform init", readStartup, writeStartup, &Startup::platformInit, platformInit),
        fieldWire(
            "start-up: platform login", readStartup, writeStartup, &Startup::platformLogin, platformLogin),
        fieldWire("start-up: device name", readStartup, writeStartup, &Startup::deviceName, deviceName),
        fieldWire("start-up: device token", readStartup, writeStartup, &Startup::deviceToken, deviceToken),
        fieldWire("start-up: channel param", readStartup, writeStartup, &Startup::deviceChannelParam,
            deviceChannelParam),
        fieldWire("start-up: after login", readStartup, writeStartup, &Startup::afterLogin, afterLogin),
        fieldWire(
            "start-up: table download", readStartup, writeStartup, &Startup::downloadTables, downloadTables),
        fieldWire("start-up: portrait cache check", readStartup, writeStartup, &Startup::checkPortraitCache,
            checkPortraitCache),
        fieldWire("start-up: network status", readStartup, writeStartup, &Startup::networkAvailable,
            networkAvailable),
        fieldWire("notices: open url", readNotices, writeNotices, &Notices::openUrl, openUrl),
        fieldWire("notices: exit game", readNotices, writeNotices, &Notices::exitGame, exitGame),
        pointerWire("preload: portrait link", SynDatamanager::setPortraitLink, SynDatamanager::portraitLink,
            [] { return PicCachePreloadLink::shared(); }),
        functionWire(
            "preload: channel name", SynDatamanager::setChannelNameSource,
            [] { return SynDatamanager::channelNameSource(); }, channelName),
        functionWire("scenes: login window", BaseScene::setLoginWindowMaker, BaseScene::loginWindowMaker,
            makeLoginWindow),
        fieldWire("stores: player data", readStores, writeStores, &Stores::savePlayerData, savePlayerData),
        fieldWire("stores: table downloads", readStores, writeStores, &Stores::cancelTableDownloads,
            cancelTableDownloads),
        fieldWire("stores: sound effects", readStores, writeStores, &Stores::playEffect, playEffect),
        fieldWire(
            "stores: preload keeper", readStores, writeStores, &Stores::setPreloadKeeper, setPreloadKeeper),
        fieldWire(
            "stores: preload keeper asked", readStores, writeStores, &Stores::preloadKeeper, preloadKeeper),
    };
}

} // namespace

void ClientWiring::install()
{
    // The temporary table lives until the loop ends. Each setter overwrites what its seam held, so
    // a replacement installed earlier does not survive this.
    for (const Wire& wire : wires()) {
        wire.install();
    }
}

void ClientWiring::setHostBridge(PlatformBridge* bridge)
{
    // Both steps are needed: the stored pointer is what later install() calls put back, and the
    // call below makes the bridge take effect at once. Null goes through both in the same way.
    g_hostBridge = bridge;
    PlatformManager::setBridge(bridge);
}

// Gives the bridge last passed to setHostBridge(), which can differ from
// PlatformManager::getBridge() when one was set there directly. The "platform bridge" row compares
// the two to answer isDefault.
PlatformBridge* ClientWiring::hostBridge()
{
    return g_hostBridge;
}

std::vector<ClientWiring::Seam> ClientWiring::seams()
{
    std::vector<Seam> out;
    // The table belongs to this loop alone, so its names and probes can be moved out. The probes
    // captured what they use by value and go on working after the table is gone.
    for (Wire& wire : wires()) {
        out.push_back(std::move(wire.seam));
    }
    return out;
}
