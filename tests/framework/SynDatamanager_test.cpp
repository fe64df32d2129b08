/*
 * Tests the SynDatamanager singleton for three jobs: the chain of preload requests, the portrait
 * downloads, and the stored list of orders awaiting confirmation. A test fills the DataManager
 * singleton first and then posts a notification by name, which stands in for a server answer.
 * Outgoing requests land in a recording sink that sorts them into the fixture's lists, and
 * downloads land in a fake portrait cache, so the checks compare what was sent or started, and in
 * which order. Both singletons outlive a single test, so the fixture clears them before and after
 * each one.
 */
#include "common/EngineTestFixture.h"
#include "common/RecordingSink.h"
#include "data/DataManager.h"
#include "data/PortraitPreloadLink.h"
#include "data/SynDatamanager.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/NotificationCenter.h"
#include "net/HallMessages.h"
#include "net/PaymentMessages.h"
#include "net/SocialMessages.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// The portrait cache as a set of cached URLs; started downloads are logged.
class RecordingPortraits : public PortraitPreloadLink
{
public:
    std::string portraitUrl(const std::string& name, Size size) const override
    {
        // Indexed directly by the size value, so the entries must keep the order small, normal,
        // big.
        static const char* const kSuffix[] = { "_s", "_n", "_b" };
        return "http://" + name + kSuffix[size];
    }
    bool isCached(const std::string& url) const override { return cached.count(url) != 0; }
    // Logs the URL but does not put it in the cached set. A repeated request that starts nothing
    // is therefore stopped by the list of running downloads, not by the cache.
    engine::Ref* startDownload(const std::string& url) override
    {
        started.push_back(url);
        return new engine::Ref();
    }

    std::set<std::string> cached;
    std::vector<std::string> started;
};

class SynDatamanagerTest : public EngineTestFixture
{
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        DataManager::destoryInstance();
        syn().reset();
        // The type id is logged for each request, whatever its class; the casts add fields only
        // for the three classes whose content the tests compare. An enter-hall request thus shows
        // up both in sent and in enteredHalls.
        requests.onSend = [this](BaseRequest& request) {
            sent.push_back(request.GetPackageTypeID());
            if (auto* order = dynamic_cast<UserBuyOrderAndroidRequest*>(&request)) {
                sentOrders.push_back(order->orderId);
            }
            if (auto* chart = dynamic_cast<UserChartRequest*>(&request)) {
                chartFields.push_back({ chart->page, chart->kind, chart->third, chart->levelFilter });
            }
            if (auto* hall = dynamic_cast<UserEnterHallRequest*>(&request)) {
                enteredHalls.push_back(hall->hallIds);
            }
        };
        requests.install();
        SynDatamanager::setPortraitLink(&portraits);
    }
    void TearDown() override
    {
        syn().reset();
        DataManager::destoryInstance();
        EngineTestFixture::TearDown();
    }

    static SynDatamanager& syn() { return *SynDatamanager::getInstance(); }
    static DataManager& data() { return *DataManager::GetInstance(); }
    static void post(const char* name) { engine::NotificationCenter::shared().post(name); }
    int preloadDonePosts() const
    {
        int n = 0;
        for (const Post& p : posts()) {
            n += p.name == SynDatamanager::kPreloadDone ? 1 : 0;
        }
        return n;
    }
    // The fallback text tells a key that was never written from one that holds an empty string,
    // which is what remains once the last order is removed.
    std::string storedOrders() { return userDefaults().getString(syn().getLostOrderKey(), "<absent>"); }

    RecordingPortraits portraits;
    RecordingSink requests;
    std::vector<int> sent;
    std::vector<std::string> sentOrders;
    std::vector<std::vector<int32_t>> chartFields;
    std::vector<std::vector<int32_t>> enteredHalls;
};

PackageUserTop chartRow(const std::string& portrait)
{
    PackageUserTop row;
    row.portrait = portrait;
    return row;
}

TEST_F(SynDatamanagerTest, ChainSendsEachRequestOnItsPredecessorsAnswerAndFetchesTheNamedPortraits)
{
    // Set before the chain starts, because the level comes back as the last of the four chart
    // fields, the 7 in { 1, 3, 3, 7 }.
    data().self.level = 7;
    syn().loadPreData();
    EXPECT_EQ(sent, (std::vector<int> { 176 }));

    // A chart answer before its step is not taken for the nearby answer.
    post("PRE_LOAD_HERO_DATA");
    EXPECT_EQ(sent.size(), 1u);

    // The answer's data has to be in place before its notification is posted, since the
    // notification itself carries only a name.
    PlayerInfo near;
    near.portrait = "1/near.jpeg";
    data().nearbyPlayers.push_back(near);
    post("PRE_LOAD_NEAR_DATA");
    // The nearby answer has already sent the first 73. The first two chart answers send the other
    // two, and the third moves the chain on to 147. Each round replaces the rows, so the three
    // names must be picked up one answer at a time.
    for (int chart = 0; chart < 3; ++chart) {
        data().rankingRows = { chartRow("2/top" + std::to_string(chart) + ".jpeg") };
        post("PRE_LOAD_HERO_DATA");
    }
    EXPECT_EQ(sent, (std::vector<int> { 176, 73, 73, 73, 147 }));
    EXPECT_EQ(chartFields, (std::vector<std::vector<int32_t>>(3, { 1, 3, 3, 7 })));

    data().hallIds = { 4, 9 };
    post("EVENT_ACK_USER_ROOMS_LIST");
    EXPECT_EQ(enteredHalls, (std::vector<std::vector<int32_t>> { { 4, 9 } }));
    PackageHallRoom room;
    // The second player keeps an empty portrait name, to show that such a name starts no download.
    room.players.resize(2);
    room.players[0].portrait = "3/hall.jpeg";
    data().hallRooms = { room };
    post("PRE_LOAD_HALL_DATA");
    EXPECT_EQ(sent.back(), 101);

    data().stageLeaderPortraits[1] = { "4/lead.jpeg", "" };
    EXPECT_EQ(preloadDonePosts(), 0);
    post("PRE_LOAD_TOPHEAD_DATA");
    EXPECT_EQ(preloadDonePosts(), 1);
    EXPECT_EQ(syn().preloadStep(), 0);

    // Each of the six named portraits is fetched in all three sizes (none is cached); empty names are
    // skipped.
    EXPECT_EQ(portraits.started.size(), 6u * 3u);
    EXPECT_TRUE(syn().isInDownload("http://4/lead.jpeg_b"));

    // After the chain only the room-list observer stays: a new room list enters the halls again.
    post("PRE_LOAD_TOPHEAD_DATA");
    post("PRE_LOAD_NEAR_DATA");
    EXPECT_EQ(preloadDonePosts(), 1);
    post("EVENT_ACK_USER_ROOMS_LIST");
    EXPECT_EQ(enteredHalls.size(), 2u);
    // Eight are the five up to 147, the first hall entry, 101 and the second hall entry. The two
    // late answers above added nothing.
    EXPECT_EQ(sent.size(), 8u);
}

// The hall ids stay empty here, so there is no hall to enter and no hall answer to wait for. The
// room list itself must trigger 101, with no enter-hall request in between.
TEST_F(SynDatamanagerTest, EmptyHallListMovesTheChainOnInsteadOfStalling)
{
    syn().loadPreData();
    post("PRE_LOAD_NEAR_DATA");
    for (int chart = 0; chart < 3; ++chart) {
        post("PRE_LOAD_HERO_DATA");
    }
    post("EVENT_ACK_USER_ROOMS_LIST");
    EXPECT_EQ(sent, (std::vector<int> { 176, 73, 73, 73, 147, 101 }));
    post("PRE_LOAD_TOPHEAD_DATA");
    EXPECT_EQ(preloadDonePosts(), 1);

    // A second login's chain keeps one room-list observer.
    syn().loadPreData();
    EXPECT_EQ(engine::NotificationCenter::shared().observersOf("EVENT_ACK_USER_ROOMS_LIST").size(), 1u);
}

TEST_F(SynDatamanagerTest, PortraitSizesAreFetchedOnlyWhileTheSmallerOneIsMissing)
{
    struct Case
    {
        const char* name;
        std::set<std::string> cached;
        std::vector<std::string> started;
    };
    // Sizes are tried from small to big, stopping at the first cached one. With only the normal
    // size cached, the small one is fetched and the big one is never reached; with the small one
    // cached, nothing is fetched.
    const std::vector<Case> cases = {
        { "small cached, big missing", { "http://p_s" }, {} },
        { "normal cached", { "http://p_n" }, { "http://p_s" } },
        { "nothing cached", {}, { "http://p_s", "http://p_n", "http://p_b" } },
        { "only big cached", { "http://p_b" }, { "http://p_s", "http://p_n" } },
    };
    for (const Case& c : cases) {
        // Without this reset, downloads still listed from the previous case would keep the same
        // URLs from starting again.
        syn().reset();
        portraits.started.clear();
        portraits.cached = c.cached;
        syn().startDownload("p");
        syn().startDownload("p"); // the same URLs again start nothing
        EXPECT_EQ(portraits.started, c.started) << c.name;
    }

    // A download leaves the list when it ends, with or without its picture: once the picture is gone
    // from the cache (a purge) it is fetched again.
    syn().onPreloadFinished("http://p_s", true);
    // This continues from the last case: only the big size is cached, while small and normal are
    // running. The fake cache does not gain the finished picture, which gives the purged state.
    EXPECT_FALSE(syn().isInDownload("http://p_s"));
    syn().startDownload("p");
    // Only the small size starts again, because the normal one is still listed as running.
    EXPECT_EQ(portraits.started, (std::vector<std::string> { "http://p_s", "http://p_n", "http://p_s" }));
    syn().onPreloadFinished("http://p_s", false);
    syn().startDownload("p");
    EXPECT_EQ(portraits.started.back(), "http://p_s");

    // The session end forgets every download still running.
    ASSERT_TRUE(syn().isInDownload("http://p_n"));
    syn().endSession();
    EXPECT_FALSE(syn().isInDownload("http://p_n"));
    EXPECT_FALSE(syn().isInDownload("http://p_s"));
    drainPool();
}

TEST_F(SynDatamanagerTest, OrdersAreKeptOnceAndRemovedByTheirFirstContainingConfirmation)
{
    data().self.userId = 42;
    EXPECT_EQ(syn().getLostOrderKey(), "42lostorder");

    syn().addMayLostOrder("channel=pay&A");
    syn().addMayLostOrder("channel=pay&B");
    syn().addMayLostOrder("channel=pay&A");
    syn().addMayLostOrder("");
    EXPECT_EQ(storedOrders(), "channel=pay&A|channel=pay&B");

    // An empty text is contained in any order, so it has to be refused outright or it would remove
    // the first one.
    EXPECT_FALSE(syn().updateLostOrder(""));
    EXPECT_FALSE(syn().updateLostOrder("C"));
    // Part of an order's text is enough for a match, while "C" above occurs in neither order.
    EXPECT_TRUE(syn().updateLostOrder("pay&B"));
    EXPECT_EQ(storedOrders(), "channel=pay&A");
    EXPECT_TRUE(syn().updateLostOrder("channel=pay&A"));
    EXPECT_EQ(storedOrders(), "");
    EXPECT_FALSE(syn().updateLostOrder("A"));

    // A text inside two orders removes only the first.
    syn().addMayLostOrder("channel=pay&x1");
    syn().addMayLostOrder("channel=pay&x12");
    EXPECT_TRUE(syn().updateLostOrder("x1"));
    EXPECT_EQ(storedOrders(), "channel=pay&x12");
}

// The notification carries no result; the order id and the paid flag are read from DataManager. An
// unpaid answer must leave the order stored so that it can be sent again later.
TEST_F(SynDatamanagerTest, ConfirmationAnswerRemovesItsOrderOnlyWhenItSucceeded)
{
    syn().addMayLostOrder("channel=pay&A");
    data().pendingOrderId = "channel=pay&A";
    data().pendingPaidOrder = false;
    post("ORDER_HANDLER_STATE");
    EXPECT_EQ(syn().getLostOrders().size(), 1u);
    data().pendingPaidOrder = true;
    post("ORDER_HANDLER_STATE");
    EXPECT_TRUE(syn().getLostOrders().empty());
}

TEST_F(SynDatamanagerTest, StoredOrdersSurviveARestartWholeAndAreSentAgain)
{
    data().self.userId = 7;
    // The store's own text may hold "|", even at its end.
    const std::vector<std::string> orders = { "channel=pay&result=ok|sig=1", "channel=pay&B|", "channel=other&C" };
    for (const std::string& order : orders) {
        syn().addMayLostOrder(order);
    }
    const std::string stored = storedOrders();

    // A new process: the list comes from the store alone.
    syn().reset();
    // The reset clears the list in memory but must leave the stored text untouched, as the next
    // call has nothing else to read from.
    ASSERT_EQ(userDefaults().getString("7lostorder"), stored);
    syn().initLostOrder();
    EXPECT_EQ(syn().getLostOrders(), orders);
    EXPECT_EQ(sentOrders, orders);

    struct Case
    {
        const char* stored;
        std::vector<std::string> orders;
    };
    // A "|" separates two orders only when "channel=" follows it. In "channel=a||channel=b" the
    // first bar is followed by another bar, so it stays with the first order and the second bar
    // splits. An empty text still yields one empty entry.
    const std::vector<Case> cases = {
        { "", { "" } },
        { "channel=a", { "channel=a" } },
        { "junk|channel=a", { "junk", "channel=a" } },
        { "channel=a||channel=b", { "channel=a|", "channel=b" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SynDatamanager::splitOrders(c.stored), c.orders) << c.stored;
    }
}

TEST_F(SynDatamanagerTest, NoOrderIsSentAgainOnAppleChannelsOrWithAnEmptyStore)
{
    data().self.userId = 3;
    userDefaults().setString("3lostorder", "channel=pay&A");
    syn().setChannelNameSource([] { return std::string("apple_store"); });
    syn().initLostOrder();
    EXPECT_TRUE(sentOrders.empty());

    syn().setChannelNameSource([] { return std::string("official"); });
    // Splitting an empty text gives one empty order, so this checks that no request goes out for
    // it.
    userDefaults().setString("3lostorder", "");
    syn().initLostOrder();
    EXPECT_TRUE(sentOrders.empty());
    userDefaults().setString("3lostorder", "channel=pay&A");
    // Same user and same channel, now with an order in the store: its request shows that the
    // silence just before came from the empty text.
    syn().initLostOrder();
    EXPECT_EQ(sentOrders, (std::vector<std::string> { "channel=pay&A" }));
}

} // namespace
