/*
 * Feeds hand-built server answers into the DataManager singleton and checks the public fields that
 * other code reads back: the own player, room, tasks, paged lists, shop, horn and buildings. The
 * fixture destroys the singleton before and after a test, so a test starts from initial values,
 * and the paging and lab tests do the same again for each table row. Two things live outside the
 * store and outlast it: the static building link and the user defaults. Tests that use them set or
 * clear them by hand. Small builders make rows with just the fields a rule looks at, and id
 * extractors turn result lists into plain vectors, so one comparison covers content, order and
 * duplicates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineTestFixture.h"
#include "data/BuildingStoreLink.h"
#include "data/DataManager.h"
#include "data/PlayerInfo.h"
#include "engine/MemoryUserDefaults.h"
#include "net/AccountMessages.h"
#include "net/BuildingMessages.h"
#include "net/CardMessages.h"
#include "net/GameMessages.h"
#include "net/HallMessages.h"
#include "net/HornMessages.h"
#include "net/PlayerMessages.h"
#include "net/RewardMessages.h"
#include "net/RoomMessages.h"
#include "net/ShopMessages.h"
#include "net/SocialMessages.h"
#include "net/StageMessages.h"
#include "net/TaskMessages.h"

namespace {

// Holds no store of its own: tests reach the singleton through store(), and the helpers are static
// because they keep no state.
class SessionStore : public EngineTestFixture
{
protected:
    // The base fixture is set up first and torn down last, so the store is destroyed and rebuilt
    // while the base set-up is in force. Destroying the instance here drops whatever an earlier
    // user of the singleton left in it.
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        DataManager::destoryInstance();
    }
    void TearDown() override
    {
        // The fakes are locals of the test bodies and are already gone when TearDown runs, so the
        // static link is cleared before anything else can follow it to a dead object.
        DataManager::setBuildingStoreLink(nullptr);
        DataManager::destoryInstance();
        EngineTestFixture::TearDown();
    }
    // Asks for the instance on each call instead of caching it. A reference taken before
    // destoryInstance() dangles afterwards, so tests that destroy the store midway must call this
    // again.
    static DataManager& store() { return *DataManager::GetInstance(); }

    // Only the id is set. The paging rules compare ids and row counts, so the other columns can
    // keep their defaults.
    static PackageUserTop topRow(int32_t userId)
    {
        PackageUserTop row;
        row.userId = userId;
        return row;
    }
    static PackageFriend friendRow(int32_t userId)
    {
        PackageFriend row;
        row.userId = userId;
        return row;
    }
    // State 0 is unfinished, 1 is finished with the prize still open, and 2 is claimed. A stageId
    // other than 0 marks a task that belongs to a stage, and the default 0 makes an ordinary
    // mission.
    static PackageTask task(int32_t id, int32_t order, int32_t state, int32_t stageId = 0)
    {
        PackageTask t;
        t.taskId = id;
        t.order = order;
        t.state = state;
        t.stageId = stageId;
        return t;
    }
    // Reduces a task list to its ids in list order, so a single EXPECT_EQ catches a wrong order, a
    // missing task and a doubled one.
    static std::vector<int32_t> ids(const std::vector<PackageTask>& list)
    {
        std::vector<int32_t> out;
        for (const PackageTask& t : list) {
            out.push_back(t.taskId);
        }
        return out;
    }
    // A template because ranking rows and PlayerInfo are unrelated types that merely share a
    // userId member.
    template <class Row>
    static std::vector<int32_t> userIds(const std::vector<Row>& list)
    {
        std::vector<int32_t> out;
        for (const Row& row : list) {
            out.push_back(row.userId);
        }
        return out;
    }
};

// A response that counts its releases, for the queue's ownership.
class CountedResponse : public BaseResponse
{
public:
    // The counter is held by reference, so the int passed in must outlive the response, including
    // one still waiting in the store's queue.
    explicit CountedResponse(int& destroyed, int tag = 0) : m_destroyed(destroyed), tag(tag) {}
    // Counts at destruction rather than at hand-over, so the counter shows the moment when the
    // last owner lets go.
    ~CountedResponse() override { ++m_destroyed; }
    int& m_destroyed;
    int tag;
};

// Stands between the store and the building side: it answers the lab level the store asks for and
// records the card lists the store passes on.
class FakeBuildingStore : public BuildingStoreLink
{
public:
    int cardLabLevel() const override { return labLevel; }
    // Appends a copy per call instead of overwriting, so a test can see both how often the cards
    // were handed over and what they were each time.
    void setMyCardList(const std::vector<PackageUserCardItem>& cards) override { bags.push_back(cards); }
    // At -1 the lab gate stays closed, so a test that ignores the lab does not open it by
    // accident.
    int labLevel = -1;
    std::vector<std::vector<PackageUserCardItem>> bags;
};

// ---------------------------------------------------------------- initial values and records

TEST_F(SessionStore, StartsWithTheDocumentedValues)
{
    // Most figures start at -1 so that "nothing received yet" differs from a real 0. The page
    // counter and the selected stage start at 1 instead, because they number things from 1.
    DataManager& s = store();
    EXPECT_EQ(1, s.languageIndex);
    EXPECT_TRUE(s.cornerChatEnabled);
    EXPECT_FALSE(s.networkOk);
    EXPECT_EQ(1, s.pageCounter);
    EXPECT_EQ(-1, s.coinsPerDiamond);
    EXPECT_EQ(-1, s.minutesPerDiamond);
    EXPECT_EQ(-1, s.pendingPurchaseKind);
    EXPECT_EQ(-1, s.happyCoinByte);
    EXPECT_EQ(-1, s.ownStageRank);
    EXPECT_EQ(1, s.selectedStageId);
    EXPECT_EQ(0, s.tableState);
    EXPECT_FALSE(s.announcementShown);
    // A free seat has user id -1 and state 0. The room tests rely on the same pair when a player
    // leaves.
    for (int seat = 0; seat < DataManager::kSeats; ++seat) {
        EXPECT_EQ(-1, s.seatUserIds[seat]);
        EXPECT_EQ(0, s.seatStates[seat]);
    }
    EXPECT_EQ(0, s.claimedTask.taskId);
    EXPECT_EQ("?", s.self.nickname);
    EXPECT_EQ("?", s.self.levelTitle);
    EXPECT_EQ(100, s.self.distance);
    EXPECT_EQ(1, s.self.stageLevel);
    EXPECT_EQ("?", s.self.room.text1);
    EXPECT_EQ(0u, s.roomMessageCount());
}

TEST_F(SessionStore, CopiesOfAPlayerCarryNoPasswordAndTheirOwnCount)
{
    // A reference into the store, valid for the whole test because the instance is not destroyed
    // before the end.
    PlayerInfo& own = store().self;
    own.userId = 42;
    own.password = "secret";
    own.pictures = { "a.png", "b.png" };
    own.room.text3 = "kept";
    // Raises the count to 2. Without this a copied count and a fresh count would both read 1, and
    // the check on the copy would prove nothing.
    own.retain();

    PlayerInfo seat(own);
    EXPECT_EQ(42, seat.userId);
    EXPECT_EQ(own.pictures, seat.pictures);
    EXPECT_EQ("kept", seat.room.text3);
    EXPECT_EQ("", seat.password);
    EXPECT_EQ(1u, seat.retainCount()) << "a copy starts its own count";
    EXPECT_NE(own.objectId(), seat.objectId());

    // Two retains bring this record to 3 while the source stands at 2, so the check tells an
    // untouched count from a copied one (2) and from a reset one (1).
    PlayerInfo row;
    row.retain();
    row.retain();
    row = own;
    EXPECT_EQ(42, row.userId);
    EXPECT_EQ("", row.password);
    EXPECT_EQ(3u, row.retainCount()) << "assignment leaves the target's count alone";
    EXPECT_EQ("secret", own.password) << "only the store's own record holds it";
    // Balances the retains above, so both records are back at a count of 1 when they go out of
    // scope or stay behind in the store.
    row.release();
    row.release();
    own.release();

    store().setFriendDetail(FriendsDetailResponse());
    // The map element is copy-constructed from the own record, so the password is dropped on the
    // way into the room list as well.
    store().roomPlayers.emplace(42, own);
    EXPECT_EQ("", store().roomPlayers.at(42).password);
}

TEST_F(SessionStore, ListRowsBecomePlayers)
{
    PackageFriend f = friendRow(7);
    f.portrait = "p.png";
    f.nickname = "Ann";
    f.level = 3;
    f.levelTitle = "Cadet";
    f.charm = 11;
    f.extraFigure1 = 1;
    f.extraFigure2 = 2;
    f.vipLevel = 4;
    f.distance = 950;
    f.sex = 'f';
    f.friendFigure = 66;
    f.lastLoginTime = "yesterday";
    // The converter builds a whole PlayerInfo from one friend row. Fields the row does not carry
    // keep the values a new PlayerInfo has.
    const PlayerInfo p = PlayerInfo::fromFriendRow(f);
    EXPECT_EQ(7, p.userId);
    EXPECT_EQ("p.png", p.portrait);
    EXPECT_EQ("Ann", p.nickname);
    EXPECT_EQ("Cadet", p.levelTitle);
    EXPECT_EQ(11, p.charm);
    EXPECT_EQ(4, p.vipLevel);
    EXPECT_EQ(950, p.distance);
    EXPECT_EQ('f', p.sex);
    EXPECT_EQ(66, p.friendFigure);

    PackageUserTop top = topRow(9);
    // Ranking rows carry the distance as a floating-point number and PlayerInfo keeps an integer.
    // The fraction is cut, not rounded: 1234.9 gives 1234, not 1235.
    top.distance = 1234.9;
    EXPECT_EQ(1234, PlayerInfo::fromTopRow(top).distance) << "cut to whole metres";
    // Far outside the int32 range, where a plain cast is undefined behaviour in C++. The
    // conversion has to limit the value first, which gives INT32_MAX.
    top.distance = 1e300;
    EXPECT_EQ(INT32_MAX, PlayerInfo::fromTopRow(top).distance);
}

// ---------------------------------------------------------------- own player

TEST_F(SessionStore, LoginFillsTheOwnRecordAndThePlayerData)
{
    // Declared before the link is set and alive until the test body ends, as the store keeps using
    // the pointer during setUserLogin.
    FakeBuildingStore building;
    building.labLevel = 1;
    DataManager::setBuildingStoreLink(&building);

    UserLoginResponse login;
    login.result = 1;
    login.userId = 1234;
    login.nickname = "Dice King";
    login.profileText = "hi";
    login.sex = 'm';
    login.loginFlag1 = 1;
    login.registered = 1;
    // The lab gate also wants a player level above 0, so the level is put into the record before
    // the login answer arrives. With lab level 1 and level 2 the gate opens.
    store().self.level = 2;
    store().setUserLogin(login);

    EXPECT_EQ(1234, store().self.userId);
    EXPECT_EQ("Dice King", store().self.nickname);
    EXPECT_TRUE(store().self.registered);
    EXPECT_EQ(1, store().self.firstLoginFlag);
    // Login also writes player data to the user defaults as text: the nickname under key 4, the
    // sex character as a one-letter string under 6, and the id in decimal under 7.
    EXPECT_EQ("Dice King", userDefaults().getString("playerdata_4"));
    EXPECT_EQ("m", userDefaults().getString("playerdata_6"));
    EXPECT_EQ("1234", userDefaults().getString("playerdata_7"));
    // The key contains the user id, so accounts on the same device have separate flags: id 1234
    // gives "userid1234buildopen".
    EXPECT_TRUE(userDefaults().getBool("userid1234buildopen"));
    // No key may be left written but not flushed, otherwise the values could be lost if the
    // application stops.
    EXPECT_TRUE(userDefaults().unflushedKeys().empty());
}

// The flag is set when a building store is linked, its lab level is 0 or 1, and the player level
// is at least 1. Lab 1 with level 5 opens, lab 2 with level 5 does not, and lab -1 counts as no
// lab at all.
TEST_F(SessionStore, LabGateNeedsALowLabAndALevel)
{
    struct Case
    {
        bool linked;
        int labLevel;
        int playerLevel;
        bool open;
    };
    const Case cases[] = {
        { true, 0, 1, true }, { true, 1, 5, true }, { true, 2, 5, false }, { true, -1, 5, false },
        { true, 1, 0, false }, { false, 1, 5, false },
    };
    for (const Case& c : cases) {
        DataManager::destoryInstance();
        // The user defaults outlive the store and all rows use id 77. Without the removal, the
        // flag set by the first open row would still be there for the closed rows.
        userDefaults().remove("userid77buildopen");
        FakeBuildingStore building;
        building.labLevel = c.labLevel;
        // The link is static, so it can be set before the new instance exists. The unlinked case
        // shows that the store copes with a null link and leaves the flag unset.
        DataManager::setBuildingStoreLink(c.linked ? &building : nullptr);
        store().self.userId = 77;
        UpdateBaseInfoResponse base;
        base.level = c.playerLevel;
        // The base-info answer brings the player level and then checks the gate, so the id and the
        // link must be in place before this call.
        store().setUpdateBaseInfoInfo(base);
        EXPECT_EQ(c.open, userDefaults().getBool("userid77buildopen"))
            << "lab " << c.labLevel << " level " << c.playerLevel << " linked " << c.linked;
    }
    DataManager::setBuildingStoreLink(nullptr);
}

// Covers the three ways this one answer treats lists: pictures are merged without duplicates,
// props are rebuilt from scratch, and cards are passed to the building store instead of being kept
// here.
TEST_F(SessionStore, BaseDataRebuildsThePropBagAndHandsTheCardsOn)
{
    FakeBuildingStore building;
    DataManager::setBuildingStoreLink(&building);
    // Leftovers from before the answer. The picture is also in the answer and must not appear
    // twice, while prop 99 is absent from it and must vanish.
    store().self.pictures = { "old.png" };
    store().propBag[99] = 1;

    UpdateBaseInfoResponse base;
    base.level = 4;
    base.levelTitle = "Captain";
    base.portrait = "me.png";
    base.pictureCount = 2;
    base.pictures = { "old.png", "new.png" };
    base.props = { { 3, 5 }, { 8, 1 } };
    base.cards = { { 2, 4, 1 } };
    base.stageLevel = 6;
    base.vipLevel = 2;
    base.vipText = "gold";
    store().setUpdateBaseInfoInfo(base);
    // The same answer again shows that handling it is repeatable: pictures do not double and prop
    // 3 stays at 5 instead of growing to 10.
    store().setUpdateBaseInfoInfo(base);

    const PlayerInfo& self = store().self;
    EXPECT_EQ(4, self.level);
    EXPECT_EQ("Captain", self.levelTitle);
    EXPECT_EQ("me.png", self.portrait);
    EXPECT_EQ(2, self.pictureCount);
    EXPECT_EQ((std::vector<std::string> { "old.png", "new.png" }), self.pictures)
        << "a repeated answer does not list a picture twice";
    EXPECT_EQ(6, self.stageLevel);
    EXPECT_EQ("gold", self.vipText);
    EXPECT_EQ((std::map<int32_t, int32_t> { { 3, 5 }, { 8, 1 } }), store().propBag);
    // One hand-over per answer, two in total. Each passes the complete list, which the receiver
    // can take as a replacement.
    ASSERT_EQ(2u, building.bags.size());
    ASSERT_EQ(1u, building.bags[0].size());
    EXPECT_EQ(4, building.bags[0][0].count);
}

TEST_F(SessionStore, AccountAnswersKeepOnlyWhatTheyCarry)
{
    UserUpdateResponse update;
    update.account = "a@b.c";
    update.password = "pw";
    update.pictures = { "x.png" };
    // Two older pictures make the difference visible: this answer replaces the list, whereas the
    // base-info answer merges into it.
    store().self.pictures = { "y.png", "z.png" };
    store().setUserUpdateInfo(update);
    EXPECT_EQ("a@b.c", store().self.account);
    EXPECT_EQ("pw", store().self.password);
    EXPECT_EQ(std::vector<std::string> { "x.png" }, store().self.pictures) << "replaced";

    // A failed registration stores the flag and the message but not the account, so the login data
    // from the update above stays usable.
    UserRegMemberResponse failed;
    failed.failed = true;
    failed.message = "taken";
    failed.account = "ignored";
    store().setUserRegMember(failed);
    EXPECT_TRUE(store().regMemberFailed);
    EXPECT_EQ("taken", store().regMemberMessage);
    EXPECT_EQ("a@b.c", store().self.account);

    // Success clears the failure flag left by the previous answer and takes over id, account and
    // password together.
    UserRegMemberResponse ok;
    ok.account = "new@b.c";
    ok.password = "pw2";
    ok.userId = 55;
    store().setUserRegMember(ok);
    EXPECT_FALSE(store().regMemberFailed);
    EXPECT_EQ(55, store().self.userId);
    EXPECT_EQ("new@b.c", store().self.account);
    EXPECT_EQ("pw2", store().self.password);

    // Carries the two currencies and the charm, which are stored as absolute values, not added to
    // what was there.
    UpdatePrivateInfoResponse money;
    money.diamonds = 3;
    money.coins = 4000;
    money.charm = 12;
    store().setUpdatePrivateInfoInfo(money);
    EXPECT_EQ(3, store().self.diamonds);
    EXPECT_EQ(4000, store().self.coins);
    EXPECT_EQ(12, store().self.charm);
}

// ---------------------------------------------------------------- paging

TEST_F(SessionStore, PagingRules)
{
    // The three lists share one pageCounter but follow different rules, so a row names the list it
    // is about.
    enum class List { Rankings, Nearby, Charts };
    // counter is the page counter when the answer arrives and before the list held at that moment;
    // refresh matters to the charts alone.
    struct Case
    {
        const char* name;
        List list;
        int counter;
        std::vector<int32_t> before;
        std::vector<int32_t> answer;
        std::vector<int32_t> after;
        int counterAfter;
        bool refresh;
    };
    // Rankings and nearby players come page by page: page 1 starts the list anew, later pages
    // append, and an empty later page moves the counter from 2 back to 1. Chart answers instead
    // hold the list from its beginning, so they replace it when they are longer than what is held:
    // 3 rows against 2 raise the counter from 1 to 2, while 2 against 2 change nothing, even with
    // other ids.
    const Case cases[] = {
        { "rankings page 1 replaces", List::Rankings, 1, { 1, 2 }, { 3, 4 }, { 3, 4 }, 1, false },
        { "rankings page 2 appends", List::Rankings, 2, { 1, 2 }, { 3 }, { 1, 2, 3 }, 2, false },
        { "rankings empty page 2 steps back", List::Rankings, 2, { 1, 2 }, {}, { 1, 2 }, 1, false },
        { "rankings empty page 1 empties", List::Rankings, 1, { 1, 2 }, {}, {}, 1, false },
        { "nearby page 0 clears first", List::Nearby, 0, { 1, 2 }, { 5 }, { 5 }, 0, false },
        { "nearby page 1 clears first", List::Nearby, 1, { 1, 2 }, { 5 }, { 5 }, 1, false },
        { "nearby page 2 appends", List::Nearby, 2, { 1, 2 }, { 5 }, { 1, 2, 5 }, 2, false },
        { "nearby empty page 2 steps back", List::Nearby, 2, { 1, 2 }, {}, { 1, 2 }, 1, false },
        { "charts at 0 start over", List::Charts, 0, { 1, 2, 3 }, { 7, 8 }, { 7, 8 }, 1, true },
        { "charts at 0, empty answer", List::Charts, 0, { 1, 2, 3 }, {}, {}, 0, true },
        { "charts with more rows", List::Charts, 1, { 1, 2 }, { 1, 2, 3 }, { 1, 2, 3 }, 2, true },
        { "charts with as many rows", List::Charts, 1, { 1, 2 }, { 8, 9 }, { 1, 2 }, 1, false },
        { "charts with fewer rows", List::Charts, 1, { 1, 2 }, { 8 }, { 1, 2 }, 1, false },
    };
    for (const Case& c : cases) {
        DataManager::destoryInstance();
        DataManager& s = store();
        // Set after the rebuild, since a new store starts at page 1 and would overwrite the case's
        // value.
        s.pageCounter = c.counter;
        switch (c.list) {
        // An empty first page is a valid result and empties the list. The counter stays at 1 then,
        // as there is no earlier page to go back to.
        case List::Rankings: {
            for (int32_t id : c.before) {
                s.rankingRows.push_back(topRow(id));
            }
            UserTopResponse answer;
            for (int32_t id : c.answer) {
                answer.rows.push_back(topRow(id));
            }
            s.setUserTop(answer);
            EXPECT_EQ(c.after, userIds(s.rankingRows)) << c.name;
            break;
        }
        // Counters 0 and 1 both mean a first page here, so the old players are cleared before the
        // new ones are added.
        case List::Nearby: {
            for (int32_t id : c.before) {
                s.nearbyPlayers.push_back(PlayerInfo::fromFriendRow(friendRow(id)));
            }
            AroundLoadResponse answer;
            for (int32_t id : c.answer) {
                answer.players.push_back(friendRow(id));
            }
            s.loadAroundList(answer);
            EXPECT_EQ(c.after, userIds(s.nearbyPlayers)) << c.name;
            break;
        }
        // Counter 0 forces a restart: the held rows are dropped and a refresh is flagged even when
        // the answer is empty. The counter moves to 1 only if rows came.
        case List::Charts: {
            for (int32_t id : c.before) {
                s.stageChartRows.push_back(topRow(id));
            }
            UserStageChartResponse answer;
            for (int32_t id : c.answer) {
                answer.rows.push_back(topRow(id));
            }
            s.setCheckPointUserTop(answer);
            EXPECT_EQ(c.after, userIds(s.stageChartRows)) << c.name;
            EXPECT_EQ(c.refresh, s.stageChartRefresh) << c.name;
            break;
        }
        }
        EXPECT_EQ(c.counterAfter, s.pageCounter) << c.name;
    }
}

// ---------------------------------------------------------------- room

TEST_F(SessionStore, RoomPlayersSeatsAndStates)
{
    // Id 10 is the own player, who lives in self and not in roomPlayers. Seat and state updates
    // must still reach that id.
    DataManager& s = store();
    s.self.userId = 10;

    GamePlayerEnterResponse first;
    first.userId = 20;
    first.nickname = "first";
    first.coins = 500;
    first.roomText1 = "t1";
    first.roomFlag3 = true;
    s.gamePlayerEnter(first);
    // The second enter message differs in nickname and has default coins, so overwriting the
    // record would show in both fields.
    GamePlayerEnterResponse again = GamePlayerEnterResponse();
    again.userId = 20;
    again.nickname = "second";
    s.gamePlayerEnter(again);
    ASSERT_EQ(1u, s.roomPlayers.size());
    EXPECT_EQ("first", s.roomPlayers.at(20).nickname) << "a second 194 leaves the first record";
    EXPECT_EQ(500, s.roomPlayers.at(20).coins);
    EXPECT_EQ("t1", s.roomPlayers.at(20).room.text1);
    EXPECT_TRUE(s.roomPlayers.at(20).room.flag3);

    // Seats 0 and 2 both go to player 20 and seat 3 to player 10. Seat 1 is not mentioned and
    // stays at -1. Seats 4 and -1 lie outside the four-element array and must not be written.
    RoomUpdatePlaceResponse places;
    places.places = { { 0, 20 }, { 2, 20 }, { 3, 10 }, { 4, 99 }, { -1, 98 } };
    s.updateRoomPlace(places);
    EXPECT_EQ((std::array<int32_t, 4> { { 20, -1, 20, 10 } }), s.seatUserIds) << "seats outside 0..3 ignored";

    // One id from the room list, one that is the own player, and one that nobody has. The last is
    // dropped, so a late state message cannot create a player without a name.
    UpdatePlayerStateResponse states;
    states.states = { { 20, 2 }, { 10, 3 }, { 77, 5 } };
    s.updateRoomState(states);
    EXPECT_EQ(2, s.roomPlayers.at(20).roomState);
    EXPECT_EQ(3, s.self.roomState);
    EXPECT_EQ(1u, s.roomPlayers.size()) << "a state for an unknown player adds nobody";

    // Uses the same message type as the seat update, with seat 1 and player 20, but must not be
    // treated as a move.
    RoomUpdatePlaceResponse host;
    host.places = { { 1, 20 } };
    s.updateRoomHost(host);
    EXPECT_EQ(-1, s.seatUserIds[1]) << "a host change moves nobody";

    // Seats 0 and 2 get states to be cleared along with their ids. When player 20 leaves, both
    // seats become -1 with state 0, the player record is erased and seat 3 keeps player 10.
    s.seatStates = { { 2, 0, 3, 0 } };
    s.exitRoomPlayer(20);
    EXPECT_EQ((std::array<int32_t, 4> { { -1, -1, -1, 10 } }), s.seatUserIds) << "197 frees both seats";
    EXPECT_EQ((std::array<int32_t, 4> { { 0, 0, 0, 0 } }), s.seatStates);
    EXPECT_TRUE(s.roomPlayers.empty());
}

TEST_F(SessionStore, RoomRecordAndTheBids)
{
    DataManager& s = store();
    s.self.userId = 10;

    GameRoomCreateResponse room;
    room.roomId = 301;
    room.wager = 200;
    room.roomFigure5 = 4;
    room.roomName = "Table 1";
    // A leftover lock from an earlier room, set so that the reset by the new room is visible.
    s.roomInfo.locked = true;
    s.gameRoomCreate(room);
    EXPECT_EQ(301, s.roomInfo.roomId);
    EXPECT_EQ(200, s.roomInfo.wager);
    EXPECT_EQ("Table 1", s.roomInfo.roomName);
    EXPECT_FALSE(s.roomInfo.locked) << "a new room starts unlocked";
    // The hall id is taken from roomFigure5 of the create answer, not from a field of its own.
    EXPECT_EQ(4, s.currentHallId);

    RoomUpdateInfoResponse info;
    // The host flag comes from comparing hostId with the own id: 10 matches and 11 does not. Lock
    // flag 1 means locked and 2 means open, so the flag cannot be read as a plain truth value.
    info.hostId = 10;
    info.lockFlag = 1;
    s.updateRoomInfo(info);
    EXPECT_TRUE(s.isHost);
    EXPECT_TRUE(s.roomInfo.locked);
    info.hostId = 11;
    info.lockFlag = 2;
    s.updateRoomInfo(info);
    EXPECT_FALSE(s.isHost);
    EXPECT_FALSE(s.roomInfo.locked);

    // A bid is stored before the game starts, so that startGame has old values to clear.
    GameTrunResponse turn;
    turn.turnUserId = 11;
    turn.count = 5;
    turn.face = 3;
    turn.zhai = true;
    s.nextTrun(turn);
    GameStartResponse start;
    // Three players make the starting bid 3 with face 0 and no zhai, replacing the count of 5 from
    // the earlier turn.
    start.players.resize(3);
    s.startGame(start);
    EXPECT_EQ(3, s.lastBid.count) << "the last bid count starts at the player count";
    EXPECT_EQ(0, s.lastBid.face);
    EXPECT_FALSE(s.lastBid.zhai);
    s.nextTrun(turn);
    EXPECT_EQ(11, s.lastBid.turnUserId);
    EXPECT_EQ(5, s.lastBid.count);
    EXPECT_EQ(3, s.lastBid.face);
    EXPECT_TRUE(s.lastBid.zhai);

    s.openGame(GameOpenResponse());
    EXPECT_EQ(5, s.tableState);

    CoinNotEnoughResponse coins;
    // The stored figure is the first count minus the second: 1 - 3 gives -2, and 3 - 1 gives 2
    // further down. Read as an unsigned byte, the first would come out as 254.
    coins.firstCount = 1;
    coins.secondCount = 3;
    // A balance of exactly 0 raises zeroHappyCoin, and the next answer with 1000 coins must lower
    // it again.
    coins.coins = 0;
    s.setCoinNotEnough(coins);
    EXPECT_EQ(-2, s.happyCoinByte) << "a signed byte";
    EXPECT_TRUE(s.zeroHappyCoin);
    coins.firstCount = 3;
    coins.secondCount = 1;
    coins.coins = 1000;
    s.setCoinNotEnough(coins);
    EXPECT_EQ(2, s.happyCoinByte);
    EXPECT_EQ(1000, s.happyCoins);
    EXPECT_FALSE(s.zeroHappyCoin);
}

TEST_F(SessionStore, RoomQueueIsFirstInFirstOutAndTheStoreReleasesWhatIsLeft)
{
    // Declared outside the store and still alive when the instance is destroyed below, because the
    // queued responses write to it from their destructors.
    int destroyed = 0;
    store().pushRoomMessage(ResponsePtr(new CountedResponse(destroyed, 1)));
    store().pushRoomMessage(ResponsePtr(new CountedResponse(destroyed, 2)));
    // A null response is dropped on entry, so three entries are counted, and a null from
    // popRoomMessage can only mean an empty queue.
    store().pushRoomMessage(nullptr);
    store().pushRoomMessage(ResponsePtr(new CountedResponse(destroyed, 3)));
    EXPECT_EQ(3u, store().roomMessageCount());

    // Popping moves ownership to the caller: the response lives until oldest is reset, which
    // brings the counter to 1.
    ResponsePtr oldest = store().popRoomMessage();
    ASSERT_NE(nullptr, oldest);
    // The static cast holds because this test puts nothing but CountedResponse objects into the
    // queue.
    EXPECT_EQ(1, static_cast<CountedResponse*>(oldest.get())->tag);
    oldest.reset();
    EXPECT_EQ(1, destroyed);

    DataManager::destoryInstance();
    EXPECT_EQ(3, destroyed) << "the two left in the queue go with the store";
    // store() builds a new instance here, whose queue starts empty.
    EXPECT_EQ(nullptr, store().popRoomMessage());
}

// ---------------------------------------------------------------- tasks

TEST_F(SessionStore, StageAnswerAndMissionAnswerFillTheirOwnLists)
{
    DataManager& s = store();
    // Task 90 comes from an earlier stage and is missing from the next answer, so it has to
    // disappear.
    s.stageTasks = { task(90, 1, 0, 3) };

    UserCurrentTaskResponse stage;
    // Task 3 has no stage id, yet it goes into the stage list with the others, so the answer is
    // treated as a whole and not split task by task. Task 2 is finished and is listed a second
    // time among the finished stage tasks.
    stage.tasks = { task(1, 1, 0, 5), task(2, 2, 1, 5), task(3, 3, 0, 0) };
    s.setUserTask(stage);
    EXPECT_EQ((std::vector<int32_t> { 1, 2, 3 }), ids(s.stageTasks)) << "rebuilt from every task";
    EXPECT_EQ(std::vector<int32_t> { 2 }, ids(s.finishedStageTasks));
    EXPECT_TRUE(s.currentTasks.empty());

    UserCurrentTaskResponse missions;
    // Tasks in state 1 move behind the rest, each group in arrival order: 11 and 12, then 10 and
    // 13. Task 12 is already claimed (state 2) and does not count as finished. Task 2 belongs to
    // stage 5, so it overwrites its entry in the stage list and stays out of the missions.
    missions.tasks = { task(10, 1, 1), task(11, 2, 0), task(12, 3, 2), task(2, 2, 2, 5), task(13, 4, 1) };
    s.setUserTask(missions);
    EXPECT_EQ((std::vector<int32_t> { 11, 12, 10, 13 }), ids(s.currentTasks)) << "unfinished, then finished";
    EXPECT_EQ((std::vector<int32_t> { 10, 13 }), ids(s.finishedTasks));
    EXPECT_EQ((std::vector<int32_t> { 1, 2, 3 }), ids(s.stageTasks)) << "a stage task is put in place";
    EXPECT_EQ(2, s.stageTasks[1].state);
}

// Unlike a full answer, an update changes known tasks and then rebuilds the current list with
// finished tasks in front and the others behind, both sorted by their order value.
TEST_F(SessionStore, UpdatedTasksJoinTheFinishedListOnceAndComeFirst)
{
    DataManager& s = store();
    UserCurrentTaskResponse missions;
    // Sent out of order on purpose: after this answer the unfinished tasks still stand as 30, 10,
    // and the first update sorts them.
    missions.tasks = { task(30, 3, 0), task(10, 1, 0), task(20, 2, 1) };
    s.setUserTask(missions);
    s.stageTasks = { task(50, 1, 0, 4) };

    // State and order are unchanged, so the update may alter the progress but not the group the
    // task belongs to.
    PackageTask progress = task(30, 3, 0);
    progress.progressMade = 7;
    s.updateUserTask({ progress });
    ASSERT_EQ(30, s.currentTasks[2].taskId);
    EXPECT_EQ(7, s.currentTasks[2].progressMade);
    EXPECT_EQ((std::vector<int32_t> { 20, 10, 30 }), ids(s.currentTasks)) << "finished, then the others by order";

    const std::vector<PackageTask> finished = { task(30, 3, 1), task(50, 1, 1, 4) };
    // The second identical call checks that task 30 is not added to the finished list again, which
    // would also double it in the rebuilt current list.
    s.updateUserTask(finished);
    s.updateUserTask(finished);
    EXPECT_EQ((std::vector<int32_t> { 20, 30 }), ids(s.finishedTasks)) << "added once, sorted by order";
    EXPECT_EQ((std::vector<int32_t> { 20, 30, 10 }), ids(s.currentTasks)) << "each id once";
    EXPECT_EQ(1, s.stageTasks[0].state) << "a stage task updates the stage list";
    // An update changes the stage task in place but does not add it to the finished stage list,
    // which is filled by the full stage answer.
    EXPECT_TRUE(s.finishedStageTasks.empty());

    // Claiming the prize changes the state in both lists, so the order step keeps it.
    s.updateUserTask({ task(30, 3, 2) });
    // Task 30 stays second because it remains in the finished list after the claim. If just the
    // current list had state 2, the rebuild would bring back the old copy with state 1.
    ASSERT_EQ(30, s.currentTasks[1].taskId);
    EXPECT_EQ(2, s.currentTasks[1].state);

    // A task the lists never had is not invented.
    s.updateUserTask({ task(99, 0, 1) });
    EXPECT_EQ((std::vector<int32_t> { 20, 30, 10 }), ids(s.currentTasks));
}

// ---------------------------------------------------------------- horn, shop, stages, buildings

TEST_F(SessionStore, HornListIsSortedByPriorityAndTakesOnlyAcceptedLines)
{
    // One message object is reused throughout, so sender id and name carry over to the later lines
    // unless they are set again.
    UserTrumpetResponse line;
    line.priority = 5;
    line.content = "five";
    line.senderId = 3;
    line.senderName = "Sam";
    store().setMsgs(line);
    // A smaller number ranks higher, so this line is inserted in front of the one with priority 5.
    line.priority = 2;
    line.content = "two";
    store().setMsgs(line);
    // Result 2 marks a refused line. Its priority of 1 would put it first, so a wrongly accepted
    // line would show at index 0.
    line.result = 2;
    line.priority = 1;
    line.content = "refused";
    store().setMsgs(line);

    ASSERT_EQ(2u, store().hornList.size());
    EXPECT_EQ("two", store().hornList[0].getContent());
    EXPECT_EQ("five", store().hornList[1].getContent());
    EXPECT_EQ(3, store().hornList[1].getsendUserID());
    EXPECT_EQ("Sam", store().hornList[1].getSendUserName());
    EXPECT_EQ(0, store().hornList[1].getValidataResult());

    // Equal priorities keep their arrival order, after the lines before them.
    line.result = 0;
    line.priority = 2;
    line.content = "two again";
    store().setMsgs(line);
    EXPECT_EQ("two again", store().hornList[1].getContent());

    // The history is a separate list of ready-made text, sender name and content joined by a
    // colon, and does not touch the sorted horn list.
    store().addHornHistory(line);
    EXPECT_EQ(std::vector<std::string> { "Sam:two again" }, store().hornHistory);
}

TEST_F(SessionStore, ShopTabsAndRates)
{
    ShopGoodsResponse goods;
    // Tab 0 fills the diamond offers and tab 1 the prop offers; both also become the current
    // offers. The item counts 2 and 3 differ, so a mix-up of the lists shows in the sizes.
    goods.tab = 0;
    goods.items.resize(2);
    goods.items[0].offerId = 1;
    store().setShopGoods(goods);
    EXPECT_EQ(2u, store().diamondOffers.size());
    EXPECT_EQ(2u, store().currentShopOffers.size());
    goods.tab = 1;
    goods.items.resize(3);
    store().setShopGoods(goods);
    EXPECT_EQ(3u, store().propOffers.size());
    EXPECT_EQ(3u, store().currentShopOffers.size());
    EXPECT_EQ(2u, store().diamondOffers.size());
    // An unknown tab with an empty item list: if it were taken over, the current offers would drop
    // from 3 to 0.
    goods.tab = 7;
    goods.items.clear();
    store().setShopGoods(goods);
    EXPECT_EQ(3u, store().currentShopOffers.size()) << "another tab changes nothing";

    ExchangeRateResponse rate;
    rate.coinsPerDiamond = 100;
    rate.minutesPerDiamond = 10;
    store().exchangeRate(rate);
    // Replaces the initial -1, which stands for a rate that has not arrived.
    EXPECT_EQ(100, store().coinsPerDiamond);
    EXPECT_EQ(10, store().minutesPerDiamond);
}

// The building answers 50 and 51 keep the last message, while the research answers 54 and 55 clear
// theirs. The two groups look alike but must not be merged into one handler.
TEST_F(SessionStore, BuildingAndResearchAnswersKeepOrEmptyTheMessage)
{
    DataManager& s = store();
    UserBuildUpdateResponse upgrade;
    upgrade.result = 1;
    upgrade.secondsLeft = 600;
    upgrade.message = "started";
    s.setBuildUpgradeResp(upgrade);
    UserBuildCheckResponse check;
    check.result = 1;
    // Zero seconds left is a real value and must overwrite the 600 stored by the upgrade.
    check.secondsLeft = 0;
    s.setBuildCheckUpgradeResp(check);
    EXPECT_EQ(0, s.buildSecondsLeft);
    EXPECT_EQ("started", s.buildMessage) << "50 leaves the message";
    s.setBuildUpgradeFastResp(UserBuildQuickResponse());
    EXPECT_EQ("started", s.buildMessage) << "51 leaves the message";

    UserCardDevelopUpdateResponse research;
    research.cardTypeId = 6;
    research.result = 1;
    research.secondsLeft = 90;
    research.message = "researching";
    s.setCardResearchUpgradeResp(research);
    EXPECT_EQ(6, s.researchCardTypeId);
    EXPECT_EQ("researching", s.researchMessage);
    UserCardDevelopCheckResponse researchCheck;
    researchCheck.cardTypeId = 6;
    researchCheck.secondsLeft = 30;
    s.setCardResearchCheckResp(researchCheck);
    EXPECT_EQ(30, s.researchSecondsLeft);
    EXPECT_EQ("", s.researchMessage) << "54 empties the message";
    // The check has already emptied the message, so it is filled again. Otherwise the next
    // expectation would pass even if the fast finish did nothing.
    s.researchMessage = "again";
    s.setCardResearchFastFinishResp(UserCardDevelopQuickResponse());
    EXPECT_EQ("", s.researchMessage) << "55 empties the message";
}

TEST_F(SessionStore, StageMapsAndTheServerList)
{
    DataManager& s = store();
    UserStageResponse values;
    values.stages = { { 1, 10 }, { 2, 20 } };
    s.setUserStage(values);
    // Names stage 2 alone. Its value goes from 20 to 25 while stage 1 keeps 10, so these answers
    // are merged by stage id.
    values.stages = { { 2, 25 } };
    s.setUserStage(values);
    EXPECT_EQ((std::map<int32_t, int32_t> { { 1, 10 }, { 2, 25 } }), s.stageValues);

    // Stage 9 is missing from the answer and must go, in contrast to the stage values above, which
    // are merged.
    s.stageLeaderPortraits[9] = { "old.png" };
    UserStageTopHeadResponse heads;
    heads.heads = { { 1, { "a.png", "b.png" } } };
    s.setTopHeadUserInfo(heads);
    EXPECT_EQ(1u, s.stageLeaderPortraits.size()) << "replaced whole";
    EXPECT_EQ((std::vector<std::string> { "a.png", "b.png" }), s.stageLeaderPortraits.at(1));

    // The server list is read from the "sl" entry of the configuration and cut at commas, with the
    // port left attached to the host.
    s.ServerConfig.set("sl", "game1.example:8000,game2.example:8000");
    EXPECT_EQ((std::vector<std::string> { "game1.example:8000", "game2.example:8000" }), s.getServerList());
    s.ServerConfig.remove("sl");
    // With no entry the list is empty, not a list with one empty name, so a caller can test for
    // empty() before picking a server.
    EXPECT_TRUE(s.getServerList().empty());
}

} // namespace
