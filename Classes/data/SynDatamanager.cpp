/*
 * Runs two jobs around the server's answers: preloading portraits and confirming orders again. The
 * preload is a chain of steps kept in m_step; each step registers an observer, sends a request
 * and, when its notice comes, starts downloads from the store's data and opens the next step.
 * Running downloaders are held in m_downloads until they report their end or the session is
 * dropped. Orders live in m_lostOrders and in the user defaults under a key per player, and leave
 * both once an answer says they are paid.
 */
#include "data/SynDatamanager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/Notifications.h"
#include "data/PortraitPreloadLink.h"
#include "data/StoreLinks.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefaults.h"
#include "net/HallMessages.h"
#include "net/PaymentMessages.h"
#include "net/RequestSink.h"
#include "net/SocialMessages.h"
#include "net/StageMessages.h"

namespace {

// Chain steps.
constexpr int kStepNone = 0;
constexpr int kStepNear = 1;
constexpr int kStepFirstChart = 2;
// The charts take steps 2, 3 and 4, so adding 1 to the last one leads to the hall step.
constexpr int kStepLastChart = 4;
constexpr int kStepHall = 5;
constexpr int kStepTopHead = 6;

// The nearby request of the preload: a page of 15 players, the first page.
constexpr int32_t kNearPageSize = 15;
constexpr int32_t kNearPage = 1;
// The chart request of the preload: page 1, kind 3, 3, the own level.
constexpr int32_t kChartPage = 1;
constexpr int32_t kChartKind = 3;
constexpr int32_t kChartThird = 3;

engine::NotificationCenter& centre()
{
    return engine::NotificationCenter::shared();
}

} // namespace

PortraitPreloadLink* SynDatamanager::s_portraitLink = nullptr;
std::function<std::string()> SynDatamanager::s_channelName;

SynDatamanager* SynDatamanager::getInstance()
{
    // Allocated once and not deleted here, so it does not depend on the order of static
    // destruction.
    static SynDatamanager* instance = new SynDatamanager();
    return instance;
}

SynDatamanager::SynDatamanager()
{
    centre().addObserver(
        this, callfuncO_selector(SynDatamanager::onHandleLostorderCallBack), notify::ORDER_HANDLER_STATE);
    // Does nothing while the link is not wired; reset installs the keeper again.
    StoreLinks::setPreloadKeeper(this);
}

SynDatamanager::~SynDatamanager()
{
    // A keeper installed later by someone else is left in place.
    if (StoreLinks::preloadKeeper() == this) {
        StoreLinks::setPreloadKeeper(nullptr);
    }
    centre().removeAllObservers(this);
    for (Download& download : m_downloads) {
        download.downloader->release();
    }
}

// The pointer is borrowed: it must stay valid while set, and null turns new downloads off.
void SynDatamanager::setPortraitLink(PortraitPreloadLink* link)
{
    s_portraitLink = link;
}

PortraitPreloadLink* SynDatamanager::portraitLink()
{
    return s_portraitLink;
}

void SynDatamanager::setChannelNameSource(std::function<std::string()> source)
{
    s_channelName = std::move(source);
}

std::string SynDatamanager::channelName() const
{
    return s_channelName ? s_channelName() : std::string();
}

// ---------------------------------------------------------------- preload

void SynDatamanager::loadPreData()
{
    // A chain still under way is cut off here, so its step observers are not registered a second
    // time on a restart.
    stopObserving(notify::PRE_LOAD_NEAR_DATA);
    stopObserving(notify::PRE_LOAD_HERO_DATA);
    stopObserving(notify::PRE_LOAD_HALL_DATA);
    stopObserving(notify::PRE_LOAD_TOPHEAD_DATA);
    startStep(kStepNear);
}

void SynDatamanager::stopObserving(const char* name)
{
    centre().removeObserver(this, name);
}

void SynDatamanager::startStep(int step)
{
    // Set before the request goes out, because the observers compare it with their own step and
    // ignore a notice that does not match.
    m_step = step;
    switch (step) {
    case kStepNear: {
        // Observing starts before the request is sent, so the answer's notice cannot be missed.
        centre().addObserver(this, callfuncO_selector(SynDatamanager::onNearData), notify::PRE_LOAD_NEAR_DATA);
        AroundLoadRequest request;
        request.pageSize = kNearPageSize;
        request.page = kNearPage;
        RequestSink::send(request);
        break;
    }
    case kStepFirstChart:
    case kStepFirstChart + 1:
    // All three chart steps wait for the same notice; onHeroData counts them on through m_step.
    case kStepLastChart: {
        centre().addObserver(this, callfuncO_selector(SynDatamanager::onHeroData), notify::PRE_LOAD_HERO_DATA);
        UserChartRequest request;
        request.page = kChartPage;
        request.kind = kChartKind;
        request.third = kChartThird;
        // Read when the step starts, so the own level must already be in the store.
        request.levelFilter = DataManager::GetInstance()->self.level;
        RequestSink::send(request);
        break;
    }
    case kStepHall: {
        centre().addObserver(this, callfuncO_selector(SynDatamanager::onHallData), notify::PRE_LOAD_HALL_DATA);
        // Stays registered after the chain: every later room list asks for the hall again.
        centre().addObserver(
            this, callfuncO_selector(SynDatamanager::onRequestRoomList), notify::EVENT_ACK_USER_ROOMS_LIST);
        // The chain needs two answers here: the room list brings the hall ids, and
        // onRequestRoomList then asks for the halls whose data ends the step.
        UserRoomListRequest request;
        RequestSink::send(request);
        break;
    }
    case kStepTopHead: {
        centre().addObserver(this, callfuncO_selector(SynDatamanager::onTopHeadData), notify::PRE_LOAD_TOPHEAD_DATA);
        UserStageTopHeadRequest request;
        RequestSink::send(request);
        break;
    }
    default:
        m_step = kStepNone;
        break;
    }
}

void SynDatamanager::onNearData(engine::Ref*)
{
    // The nearby list can also be loaded outside the preload; such a notice must not advance the
    // chain.
    if (m_step != kStepNear) {
        return;
    }
    for (const PlayerInfo& player : DataManager::GetInstance()->nearbyPlayers) {
        startDownload(player.portrait);
    }
    stopObserving(notify::PRE_LOAD_NEAR_DATA);
    startStep(kStepFirstChart);
}

void SynDatamanager::onHeroData(engine::Ref*)
{
    if (m_step < kStepFirstChart || m_step > kStepLastChart) {
        return;
    }
    for (const PackageUserTop& row : DataManager::GetInstance()->rankingRows) {
        startDownload(row.portrait);
    }
    // Removed before the next step starts: another chart step registers this same observer, and
    // the reverse order would take the new one away.
    stopObserving(notify::PRE_LOAD_HERO_DATA);
    startStep(m_step + 1);
}

void SynDatamanager::onRequestRoomList(engine::Ref*)
{
    const std::vector<int32_t>& halls = DataManager::GetInstance()->hallIds;
    // The chain would stop here without a notice, so an empty list during the hall step goes
    // straight to the stage leaders.
    if (halls.empty()) {
        // Nothing to enter: the hall step has no answer to wait for.
        if (m_step == kStepHall) {
            stopObserving(notify::PRE_LOAD_HALL_DATA);
            startStep(kStepTopHead);
        }
        return;
    }
    // Sent for a room list at any time, not just in the chain; onHallData ignores the answer's
    // notice outside the hall step.
    UserEnterHallRequest request;
    request.hallIds = halls;
    RequestSink::send(request);
}

void SynDatamanager::onHallData(engine::Ref*)
{
    if (m_step != kStepHall) {
        return;
    }
    for (const PackageHallRoom& room : DataManager::GetInstance()->hallRooms) {
        for (const PackageHallRoomPlayer& player : room.players) {
            startDownload(player.portrait);
        }
    }
    stopObserving(notify::PRE_LOAD_HALL_DATA);
    startStep(kStepTopHead);
}

void SynDatamanager::onTopHeadData(engine::Ref*)
{
    if (m_step != kStepTopHead) {
        return;
    }
    for (const auto& stage : DataManager::GetInstance()->stageLeaderPortraits) {
        for (const std::string& portrait : stage.second) {
            startDownload(portrait);
        }
    }
    stopObserving(notify::PRE_LOAD_TOPHEAD_DATA);
    // Cleared before the final notice, so an observer that starts the preload again does not get
    // its new step overwritten.
    m_step = kStepNone;
    onLoadPreDataFinish();
}

void SynDatamanager::onLoadPreDataFinish()
{
    centre().post(kPreloadDone);
}

void SynDatamanager::startDownload(const std::string& portraitName)
{
    PortraitPreloadLink* link = s_portraitLink;
    if (portraitName.empty() || link == nullptr) {
        return;
    }
    static const PortraitPreloadLink::Size kOrder[] = {
        PortraitPreloadLink::kSmall, PortraitPreloadLink::kNormal, PortraitPreloadLink::kBig };
    for (PortraitPreloadLink::Size size : kOrder) {
        const std::string url = link->portraitUrl(portraitName, size);
        // Ends the whole loop, not just this size: with the small picture missing and the normal
        // one cached, the small one is started and the big one is not tried.
        if (url.empty() || link->isCached(url)) {
            return;
        }
        startOne(url);
    }
}

void SynDatamanager::startOne(const std::string& url)
{
    // Keeps each URL in the list at most once, which lets forgetDownload stop at its first match;
    // a player seen in several lists is downloaded once.
    if (isInDownload(url) || s_portraitLink == nullptr) {
        return;
    }
    engine::Ref* downloader = s_portraitLink->startDownload(url);
    if (downloader == nullptr) {
        return;
    }
    // The list takes over the reference that startDownload retained and must give it back when the
    // entry goes.
    m_downloads.push_back({ url, downloader });
}

bool SynDatamanager::isInDownload(const std::string& url) const
{
    return std::any_of(m_downloads.begin(), m_downloads.end(), [&](const Download& d) { return d.url == url; });
}

// Success and failure are treated alike: the URL leaves the list, and after a failure a sprite may
// then try it itself.
void SynDatamanager::onPreloadFinished(const std::string& url, bool)
{
    forgetDownload(url);
}

void SynDatamanager::forgetDownload(const std::string& url)
{
    for (auto it = m_downloads.begin(); it != m_downloads.end(); ++it) {
        if (it->url == url) {
            // Let go through the pool: the downloader may be the one reporting its end right now.
            it->downloader->autorelease();
            // The erase invalidates the iterator, so the loop must end here.
            m_downloads.erase(it);
            return;
        }
    }
}

// Drops the downloads of the session but leaves the chain step, the observers and the order list
// alone, unlike reset.
void SynDatamanager::endSession()
{
    std::vector<Download> downloads;
    // The list is emptied first, so isInDownload already answers false while the downloaders are
    // let go.
    downloads.swap(m_downloads);
    for (Download& download : downloads) {
        download.downloader->autorelease();
    }
}

// ---------------------------------------------------------------- unconfirmed orders

std::string SynDatamanager::getLostOrderKey() const
{
    // Player 42 gets "42lostorder", so the own user id must be known before orders are loaded or
    // saved.
    return std::to_string(DataManager::GetInstance()->self.userId) + "lostorder";
}

// Undoes the joining of saveOrder even when an order contains a bar. With P standing for the
// prefix, "P1|x|P2" gives "P1|x" and "P2", since a piece without the prefix belongs to the order
// before it. An empty text gives one empty entry, which sending and saving skip.
std::vector<std::string> SynDatamanager::splitOrders(const std::string& stored)
{
    std::vector<std::string> orders;
    size_t start = 0;
    for (;;) {
        const size_t bar = stored.find('|', start);
        // After a trailing bar start equals the text's length, for which substr returns an empty
        // piece instead of throwing.
        const std::string piece = stored.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!orders.empty() && piece.compare(0, std::char_traits<char>::length(kOrderPrefix), kOrderPrefix) != 0) {
            orders.back() += "|" + piece;
        } else {
            orders.push_back(piece);
        }
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    return orders;
}

void SynDatamanager::initLostOrder()
{
    // On such a channel nothing is loaded or sent, and the list in memory stays as it was.
    if (channelName().find("apple") != std::string::npos) {
        return;
    }
    m_lostOrders = splitOrders(engine::UserDefaults::shared().getString(getLostOrderKey()));
    if (!m_lostOrders.empty()) {
        handleLostOrder();
    }
}

void SynDatamanager::addMayLostOrder(const std::string& order)
{
    if (order.empty()) {
        return;
    }
    // An order already waiting is not added twice, so it is asked about once per pass.
    if (std::find(m_lostOrders.begin(), m_lostOrders.end(), order) == m_lostOrders.end()) {
        m_lostOrders.push_back(order);
    }
    saveOrder();
}

bool SynDatamanager::updateLostOrder(const std::string& text)
{
    // An empty text is found in every string and would remove the first order.
    if (text.empty() || m_lostOrders.empty()) {
        return false;
    }
    for (auto it = m_lostOrders.begin(); it != m_lostOrders.end(); ++it) {
        // A match anywhere inside the stored order is enough, and the first order that matches is
        // the one removed.
        if (it->find(text) != std::string::npos) {
            m_lostOrders.erase(it);
            saveOrder();
            return true;
        }
    }
    return false;
}

// Asks about each waiting order again but removes none; that happens when the answer reaches
// onHandleLostorderCallBack.
void SynDatamanager::handleLostOrder()
{
    // A copy: an answer cannot arrive inside send, but the list must not move under the loop anyway.
    const std::vector<std::string> orders = m_lostOrders;
    for (const std::string& order : orders) {
        if (order.empty()) {
            continue;
        }
        UserBuyOrderAndroidRequest request;
        request.orderId = order;
        RequestSink::send(request);
    }
}

void SynDatamanager::saveOrder()
{
    std::string joined;
    for (const std::string& order : m_lostOrders) {
        // Skipped so that no stray bar enters the text, which splitOrders would attach to a
        // neighbouring order.
        if (order.empty()) {
            continue;
        }
        if (!joined.empty()) {
            joined += "|";
        }
        joined += order;
    }
    engine::UserDefaults& store = engine::UserDefaults::shared();
    // Also written when no order is left: the empty text replaces the old list, which would
    // otherwise come back at the next load.
    store.setString(getLostOrderKey(), joined);
    store.flush();
}

void SynDatamanager::onHandleLostorderCallBack(engine::Ref*)
{
    const DataManager* data = DataManager::GetInstance();
    // An order not reported as paid stays saved and is asked about again by the next
    // initLostOrder.
    if (data->pendingPaidOrder) {
        updateLostOrder(data->pendingOrderId);
    }
}

void SynDatamanager::reset()
{
    // This also ends the lasting room list observer, so the order observer from the constructor
    // has to be registered anew.
    centre().removeAllObservers(this);
    centre().addObserver(
        this, callfuncO_selector(SynDatamanager::onHandleLostorderCallBack), notify::ORDER_HANDLER_STATE);
    for (Download& download : m_downloads) {
        download.downloader->release();
    }
    m_downloads.clear();
    // Clears the list in memory alone; the saved text stays for initLostOrder to read.
    m_lostOrders.clear();
    m_step = kStepNone;
    StoreLinks::setPreloadKeeper(this);
}
