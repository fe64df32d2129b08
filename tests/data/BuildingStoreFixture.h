/*
 * Gives each store test fresh data singletons, seeded with rows in the stores' own text format,
 * and lets the test play the server. A test feeds in answers through the answer helpers, moves the
 * clock with runTicks, and reads the outcome through takeSent, queue and postCount. Outgoing
 * requests pass through the recording sink, whose hook turns them into text in m_sent. The stores
 * are shared by the whole process, so they are destroyed both before and after a test, and the
 * catalogue is loaded anew each time.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/EngineTestFixture.h"
#include "common/RecordingSink.h"
#include "data/BuildInfo.h"
#include "data/CardInfo.h"
#include "data/CardType.h"
#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "data/GameTimer.h"
#include "engine/NotificationCenter.h"
#include "net/BuildingMessages.h"
#include "net/CardMessages.h"
#include "net/PaymentMessages.h"
#include "net/ShopMessages.h"

// The building and card store on the manual clock, with a small catalogue of its own and every
// request it sends written down as a short text:
//   "50:<type>", "54:<card type>", "57:<card id>x<count>,...", "58", "59:<diamonds>", "233:<user id>",
//   "225:<tab>", "144:<pieces>".
//
// Catalogue:
//   buildings  club 1..2; research lab 0..2; factory 1..2 (capacity 10, 20); warehouse 1..3
//              (capacity 100, 200, 300); each level above the first takes 1 minute to build
//   card types 12 (drink), 2 (peek), 11 (gold), in that order
//   cards      201 peek level 1 (place 3, 6 s, factory level 1), 202 peek level 2 (place 3, 6 s),
//              1101 gold level 1 (place 10, 12 s, factory level 1), 1201 drink level 1 (place 11,
//              30 s, factory level 2)
class BuildingStoreFixture : public EngineTestFixture
{
protected:
    static constexpr int kUserId = 77;

    void SetUp() override
    {
        EngineTestFixture::SetUp();
        resetStores();
        m_sent.clear();
        // The request is described while it is being sent, so no pointer to it is kept afterwards.
        // The hook is set before install() so that recording starts with the first request.
        m_requests.onSend = [this](BaseRequest& request) { m_sent.push_back(describe(request)); };
        m_requests.install();
        // These values must be set after resetStores(), which would discard them along with the
        // old DataManager.
        data().self.userId = kUserId;
        data().minutesPerDiamond = 10;
        loadCatalogue();
    }

    void TearDown() override
    {
        // The stores go first, while what the engine fixture set up still exists.
        resetStores();
        EngineTestFixture::TearDown();
    }

    static void resetStores()
    {
        GameResManager::destoryInstance();
        GameTimer::destoryInstance();
        DataManager::destoryInstance();
    }

    // The instances are looked up on each call, so the fixture itself holds no reference across a
    // resetStores().
    static GameResManager& res() { return *GameResManager::getInstance(); }
    static DataManager& data() { return *DataManager::GetInstance(); }
    static GameTimer& timer() { return *GameTimer::getInstance(); }

    // Requests sent since the last call, oldest first.
    std::vector<std::string> takeSent()
    {
        std::vector<std::string> out;
        // The swap hands over the texts and leaves m_sent empty, so the next call returns only
        // what was sent in between.
        out.swap(m_sent);
        return out;
    }
    // Requests sent since the last take, without taking them.
    const std::vector<std::string>& sent() const { return m_sent; }

    // Whole seconds of the manual clock, one second at a time.
    void runTicks(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            runSeconds(1.0);
        }
    }

    int postCount(const std::string& name) const
    {
        return static_cast<int>(std::count_if(
            posts().begin(), posts().end(), [&name](const Post& p) { return p.name == name; }));
    }

    // ---- answers, as the dispatcher delivers them
    void answerBuildings(std::vector<PackageUserBuild> builds)
    {
        UserBuildInfoResponse response;
        response.builds = std::move(builds);
        // The response is a local, so its address is good only for the duration of this call.
        res().setBuildInfoResponse(&response);
    }
    // A negative secondsLeft, the default, means no upgrade is running. Zero still means
    // upgrading, with the count-down already used up: build(4, 1, 0) is a warehouse waiting for
    // confirmation, build(4, 1) an idle one.
    static PackageUserBuild build(int type, int level, int secondsLeft = -1)
    {
        PackageUserBuild b;
        b.buildType = type;
        b.level = level;
        b.upgrading = secondsLeft >= 0 ? PackageUserBuild::kUpgrading : 0;
        b.secondsLeft = secondsLeft >= 0 ? secondsLeft : 0;
        return b;
    }
    void answerBuildCheck(int result, int secondsLeft)
    {
        // The notification carries no data, so the fields must be filled in before it is posted.
        // Nothing here names a building either: the store matches the answer to its oldest
        // outstanding check.
        data().buildResult = result;
        data().buildSecondsLeft = secondsLeft;
        engine::NotificationCenter::shared().post("EVENT_ACK_USER_BUILD_CHECK");
    }
    void answerResearchCheck(int result, int secondsLeft, int cardType)
    {
        // As with the building check, the result goes into DataManager first, but this answer also
        // says which card type it is about.
        data().researchResult = result;
        data().researchSecondsLeft = secondsLeft;
        data().researchCardTypeId = cardType;
        engine::NotificationCenter::shared().post("EVENT_ACK_USER_CARD_DEVELOP_CHECK");
    }

    // ---- the queue as "card id x count" texts, head first
    static std::vector<std::string> queue()
    {
        std::vector<std::string> out;
        for (const auto& entry : res().getProduceCardList()) {
            out.push_back(std::to_string(entry->getCardId()) + "x" + std::to_string(entry->getCount()));
        }
        return out;
    }

private:
    // Tries the known request classes in turn and appends the one detail tests compare. A request
    // of any other class gives its bare id, as "58" does.
    static std::string describe(BaseRequest& request)
    {
        const std::string id = std::to_string(request.GetPackageTypeID());
        if (auto* r = dynamic_cast<UserBuildCheckRequest*>(&request)) {
            return id + ":" + std::to_string(r->buildType);
        }
        if (auto* r = dynamic_cast<UserCardDevelopCheckRequest*>(&request)) {
            return id + ":" + std::to_string(r->cardTypeId);
        }
        if (auto* r = dynamic_cast<UserCardFactoryUpdateRequest*>(&request)) {
            std::string text = id + ":";
            // The comma goes only between entries: two of card 201 and one of 1101 give
            // "57:201x2,1101x1", and an empty queue gives "57:".
            for (size_t i = 0; i < r->queue.size(); ++i) {
                text += (i > 0 ? "," : "") + std::to_string(r->queue[i].cardId) + "x" + std::to_string(r->queue[i].count);
            }
            return text;
        }
        if (auto* r = dynamic_cast<UserCardFactoryQuickRequest*>(&request)) {
            return id + ":" + std::to_string(r->diamonds);
        }
        if (auto* r = dynamic_cast<UserCardBagShowRequest*>(&request)) {
            return id + ":" + std::to_string(r->userId);
        }
        if (auto* r = dynamic_cast<ShopGoodsRequest*>(&request)) {
            return id + ":" + std::to_string(r->tab);
        }
        if (auto* r = dynamic_cast<UserBuyOrderRequest*>(&request)) {
            return id + ":" + std::to_string(r->pieces.size());
        }
        return id;
    }

    // Fields are told apart by position alone, so the order here must match what
    // BuildInfo::setData reads. addBuilding(402, 4, 2, 1, 200) makes
    // "402^^4^^0^^0^^Building4^^2^^Level 2^^1^^100^^200^^0", where para1 is the capacity of a
    // factory or warehouse and 0 for the other kinds.
    static void addBuilding(int id, int type, int level, int minutes, int para1)
    {
        auto* row = new BuildInfo();
        row->setData(std::to_string(id) + "^^" + std::to_string(type) + "^^0^^0^^Building" + std::to_string(type)
            + "^^" + std::to_string(level) + "^^Level " + std::to_string(level) + "^^" + std::to_string(minutes)
            + "^^100^^" + std::to_string(para1) + "^^0");
        res().addBuildInfo(RecordRef<BuildInfo>(row));
    }
    static void addCardType(int type)
    {
        auto* row = new CardType();
        row->setData("0^^" + std::to_string(type) + "^^Type^^Does things^^1");
        res().addCardType(RecordRef<CardType>(row));
    }
    // The factory time is passed as text so that it enters the row exactly as written: "0.1"
    // minutes is 6 s and "0.5" is 30 s. Card 1201 becomes
    // "1201^^12^^1^^Card^^1^^1^^1^^11^^card_X^^Text^^1^^0^^0^^1^^0^^0^^2^^0.5^^10".
    static void addCard(int id, int type, int level, int place, const char* factoryMinutes, int factoryLevel)
    {
        auto* row = new CardInfo();
        row->setData(std::to_string(id) + "^^" + std::to_string(type) + "^^1^^Card^^" + std::to_string(level)
            + "^^1^^1^^" + std::to_string(place) + "^^card_X^^Text^^1^^0^^0^^1^^0^^0^^"
            + std::to_string(factoryLevel) + "^^" + factoryMinutes + "^^10");
        res().addCardInfo(RecordRef<CardInfo>(row));
    }
    static void loadCatalogue()
    {
        // Row ids are type times 100 plus level, so 302 is the factory at level 2. The minutes
        // belong to the level being reached: a level 1 factory upgrades for the 1 minute in row
        // 302, not the 0 in row 301.
        addBuilding(101, 1, 1, 0, 0);
        addBuilding(102, 1, 2, 1, 0);
        addBuilding(200, 2, 0, 0, 0);
        addBuilding(201, 2, 1, 1, 0);
        addBuilding(202, 2, 2, 1, 0);
        addBuilding(301, 3, 1, 0, 10);
        addBuilding(302, 3, 2, 1, 20);
        addBuilding(401, 4, 1, 0, 100);
        addBuilding(402, 4, 2, 1, 200);
        addBuilding(403, 4, 3, 1, 300);
        addCardType(12);
        addCardType(2);
        addCardType(11);
        // Card rows are added between beginCardTable() and endCardTable(), so a new card belongs
        // inside this pair, unlike buildings and card types.
        res().beginCardTable();
        addCard(201, 2, 1, 3, "0.1", 1);
        addCard(202, 2, 2, 3, "0.1", 1);
        addCard(1101, 11, 1, 10, "0.2", 1);
        addCard(1201, 12, 1, 11, "0.5", 2);
        res().endCardTable();
    }

    RecordingSink m_requests;
    std::vector<std::string> m_sent;
};
