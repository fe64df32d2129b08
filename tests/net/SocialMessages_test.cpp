/*
 * Checks friend, ranking, nearby-player and location messages against bodies put together by hand.
 * The row builders encode one record each, and the response table places them behind the figures
 * that precede the rows. friendRow() and expectFriendRow() are a matching pair used for three
 * messages that share the same row. Separate tests cover row counts that the body cannot satisfy
 * and the distance from 0, 0 at which a location starts to count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MessageCases.h"
#include "net/SocialMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// One friend record, where only the user id and the closing login string vary. The sex travels as
// a four-byte integer holding a letter code, while the VIP level is a single byte. The byte 7
// after the distance is not compared in expectFriendRow(), but it must stay, or every field behind
// it would shift.
WireEncoder friendRow(int32_t userId, const std::string& lastLogin)
{
    return WireEncoder()
        .i32(userId).str("f.png").str("Fay").i32(9).str("Mate").i32(321).i32(41).i32(42).byte(3).i32(1500).byte(7)
        .i32('f').i32(43).str(lastLogin);
}

// Compares a parsed row with the constants in friendRow(), so the two have to be edited together.
// It uses EXPECT throughout, which lets one run report all the wrong fields of a row.
void expectFriendRow(const PackageFriend& f, int32_t userId, const std::string& lastLogin)
{
    EXPECT_EQ(f.userId, userId);
    EXPECT_EQ(f.portrait, "f.png");
    EXPECT_EQ(f.nickname, "Fay");
    EXPECT_EQ(f.level, 9);
    EXPECT_EQ(f.levelTitle, "Mate");
    EXPECT_EQ(f.charm, 321);
    EXPECT_EQ(f.extraFigure1, 41);
    EXPECT_EQ(f.extraFigure2, 42);
    EXPECT_EQ(f.vipLevel, 3);
    EXPECT_EQ(f.distance, 1500);
    EXPECT_EQ(f.sex, 'f');
    EXPECT_EQ(f.friendFigure, 43);
    EXPECT_EQ(f.lastLoginTime, lastLogin);
}

// The user id is derived from the rank as 500 + rank, so rank 2 belongs to user 502 and the rows
// can be told apart. The fillers -1 to -4 hold places that the ranking check does not read. Unlike
// in friendRow(), the distance is a double.
WireEncoder topRow(int32_t rank)
{
    return WireEncoder()
        .i32(rank).i32(500 + rank).str("t.png").str("Top").i32(12).str("Admiral").i32(-1).i32(-2).byte(4).i32('m')
        .i32(-3).i32(-4).i32(9000).f64(1234.5);
}

// The user id is not the first field here: an integer, a picture and a name come before it. Sex is
// the plain number 1, where friendRow() sends a letter code. Most other figures lie in the sixties
// and differ from each other, so a field read from the wrong place shows up.
WireEncoder slaveRow()
{
    return WireEncoder()
        .i32(-1).str("s.png").str("Sam").i32(61).i32(8).str("Deckhand").i32(62).i32(63).byte(2).i32(999)
        .boolean(true).i32(1).i32(640).i32(65).str("txt").str("09:10:11").i32(66).i32(67).byte(68).i32(69);
}

std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"FriendList", 160, WireEncoder().i32(-7).i32(2).i32(-8).append(friendRow(1, "yesterday")).append(friendRow(2, "today")),
         [](BaseResponse* r) {
             auto* m = as<FriendsLoadResponse>(r);
             ASSERT_NE(m, nullptr);
             // The count is the second of three figures in front of the rows. Its neighbours are
             // -7 and -8, so taking either of them for the count could not give two rows.
             EXPECT_EQ(m->count, 2);
             ASSERT_EQ(m->friends.size(), 2u);
             expectFriendRow(m->friends[0], 1, "yesterday");
             // The second row begins behind the first one's login string, whose length varies, so
             // it is right only if that string was read to its exact end.
             expectFriendRow(m->friends[1], 2, "today");
         }},
        {"PlayerDetails", 161,
         WireEncoder()
             .i32(77).str("d.png").strings8({"d1.png"}).str("Dan").i32(14).str("Bosun").i32(81).i32(82).byte(5)
             .i32(2500).str("about me").boolean(true).i32('m').i32(83).i32(84).i32(85).i32(86000).i32(870).i32(88)
             .i32(-9),
         [](BaseResponse* r) {
             auto* m = as<FriendsDetailResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->userId, 77);
             EXPECT_EQ(m->portrait, "d.png");
             // The picture list lies between the portrait and the nickname, so the nickname and
             // all later fields depend on the list being read in full.
             EXPECT_EQ(m->pictures, (std::vector<std::string> {"d1.png"}));
             EXPECT_EQ(m->nickname, "Dan");
             EXPECT_EQ(m->level, 14);
             EXPECT_EQ(m->levelTitle, "Bosun");
             EXPECT_EQ(m->extraFigure1, 81);
             EXPECT_EQ(m->extraFigure2, 82);
             EXPECT_EQ(m->vipLevel, 5);
             EXPECT_EQ(m->distance, 2500);
             EXPECT_EQ(m->profileText, "about me");
             EXPECT_TRUE(m->isFriend);
             EXPECT_EQ(m->sex, 'm');
             EXPECT_EQ(m->loginFigure1, 83);
             EXPECT_EQ(m->loginFigure2, 84);
             EXPECT_EQ(m->baseFigure3, 85);
             EXPECT_EQ(m->coins, 86000);
             EXPECT_EQ(m->charm, 870);
             EXPECT_EQ(m->drunkenness, 88);
         }},
        {"FriendAdded", 162, WireEncoder().i32(70001).i32(70002),
         [](BaseResponse* r) {
             auto* m = as<FriendAddResponse>(r);
             ASSERT_NE(m, nullptr);
             // The two ids differ by one, which is enough to catch a swapped order.
             EXPECT_EQ(m->firstUserId, 70001);
             EXPECT_EQ(m->secondUserId, 70002);
         }},
        {"FriendDeleted", 164, WireEncoder().i32(1), [](BaseResponse* r) { as<FriendDeleteResponse>(r); }},
        {"BeatenPlayers", 80,
         WireEncoder().records32({slaveRow()}).records32({WireEncoder().byte(1).str("a").str("b").i32(2).i32(3)}),
         [](BaseResponse* r) {
             auto* m = as<UserSlavesResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->slaves.size(), 1u);
             const PackageSlave& s = m->slaves[0];
             EXPECT_EQ(s.portrait, "s.png");
             EXPECT_EQ(s.nickname, "Sam");
             EXPECT_EQ(s.userId, 61);
             EXPECT_EQ(s.level, 8);
             EXPECT_EQ(s.levelTitle, "Deckhand");
             EXPECT_EQ(s.vipLevel, 2);
             EXPECT_EQ(s.distance, 999);
             EXPECT_TRUE(s.flag);
             EXPECT_EQ(s.sex, 1);
             EXPECT_EQ(s.charm, 640);
             EXPECT_EQ(s.charmWon, 65);
             EXPECT_EQ(s.time, "09:10:11");
             // This is the last field of the row. Finding 69 here shows that the fillers 66 and 67
             // and the single byte 68 before it were read with the right widths.
             EXPECT_EQ(s.figure5, 69);
             // The log is a second counted list that starts where the player rows end, so it too
             // depends on slaveRow() being consumed to its last byte.
             ASSERT_EQ(m->log.size(), 1u);
             EXPECT_EQ(m->log[0].text2, "b");
             EXPECT_EQ(m->log[0].figure2, 3);
         }},
        {"RankingPage", 73, WireEncoder().i32(0).i32(2).i32(0).append(topRow(1)).append(topRow(2)),
         [](BaseResponse* r) {
             auto* m = as<UserTopResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->rows.size(), 2u);
             // Row index 1 can give rank 2 and user 502 only if the whole first row, with its
             // closing double, was consumed.
             const PackageUserTop& t = m->rows[1];
             EXPECT_EQ(t.rank, 2);
             EXPECT_EQ(t.userId, 502);
             EXPECT_EQ(t.portrait, "t.png");
             EXPECT_EQ(t.nickname, "Top");
             EXPECT_EQ(t.level, 12);
             EXPECT_EQ(t.levelTitle, "Admiral");
             EXPECT_EQ(t.vipLevel, 4);
             EXPECT_EQ(t.sex, 'm');
             EXPECT_EQ(t.charm, 9000);
             EXPECT_DOUBLE_EQ(t.distance, 1234.5);
         }},
        // An empty page is twelve bytes after the header.
        {"RankingPageEmpty", 73, WireEncoder().i32(0).i32(0).i32(0),
         [](BaseResponse* r) { EXPECT_TRUE(as<UserTopResponse>(r)->rows.empty()); }},
        {"NearbyPage", 176, WireEncoder().i32(0).i32(1).i32(0).append(friendRow(5, "dropped")),
         [](BaseResponse* r) {
             auto* m = as<AroundLoadResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->players.size(), 1u);
             // The closing string is compared like every other field, so this message has to keep
             // it as well, whatever its text says.
             expectFriendRow(m->players[0], 5, "dropped");
         }},
        {"AllNearby", 178, WireEncoder().i32(0).i32(1).i32(0).append(friendRow(6, "x")),
         [](BaseResponse* r) {
             auto* m = as<AllAroundLoadResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->players.size(), 1u);
             expectFriendRow(m->players[0], 6, "x");
         }},
    };
}

MESSAGE_RESPONSE_SUITE(SocialResponses, responseCases());

// A count the frame cannot back is a frame error straight away, never an allocation of that size.
TEST(SocialCounts, CountsBeyondTheFrameAreFrameErrors)
{
    // Each pair is a message id and a body. The counts are far too large, negative, or one too
    // many: the 176 body announces two rows and holds one. For 80 the count comes first, and its
    // second body passes an empty first list to reach a count of -2 in the second.
    const std::vector<std::pair<int, WireEncoder>> cases = {
        {160, WireEncoder().i32(0).i32(0x7FFFFFFF).i32(0)},
        {160, WireEncoder().i32(0).i32(-1).i32(0)},
        {73, WireEncoder().i32(0).i32(1000000).i32(0)},
        {176, WireEncoder().i32(0).i32(2).i32(0).append(friendRow(1, "only one"))},
        {178, WireEncoder().i32(0).i32(-5).i32(0)},
        {80, WireEncoder().i32(0x7FFFFFFF)},
        {80, WireEncoder().i32(0).i32(-2)},
    };
    for (const auto& c : cases) {
        msgtest::expectFrameError(c.first, c.second);
    }
}

// Several requests take no input from the test: the friend list still writes a 1, while the beaten
// players request has an empty body and consists of its id alone.
std::vector<msgtest::RequestCase> requestCases()
{
    return {
        {"FriendList", 160, [] { return std::make_unique<FriendLoadRequest>(); }, WireEncoder().i32(1)},
        {"PlayerDetails", 161,
         [] {
             auto r = std::make_unique<FriendDetailRequest>();
             r->userId = 77;
             return r;
         },
         WireEncoder().i32(77)},
        {"AddFriend", 162,
         [] {
             auto r = std::make_unique<FriendAddRequest>();
             r->userId = 78;
             return r;
         },
         WireEncoder().i32(78)},
        {"DeleteFriend", 164,
         [] {
             auto r = std::make_unique<FriendDeleteRequest>();
             r->userId = 79;
             return r;
         },
         WireEncoder().i32(79)},
        {"BeatenPlayers", 80, [] { return std::make_unique<UserSlavesRequest>(); }, WireEncoder()},
        {"RankingPageAsBuilt", 73, [] { return std::make_unique<UserChartRequest>(); },
         WireEncoder().i32(1).i32(1).i32(1).i32(0)},
        {"RankingPageFilled", 73,
         [] {
             auto r = std::make_unique<UserChartRequest>();
             // The fields go out as page, kind, third and levelFilter. Left alone they give 1, 1,
             // 1 and 0, as the case above shows.
             r->page = 2;
             r->kind = 3;
             r->third = 3;
             r->levelFilter = 4;
             return r;
         },
         WireEncoder().i32(2).i32(3).i32(3).i32(4)},
        {"NearbyPage", 176,
         [] {
             auto r = std::make_unique<AroundLoadRequest>();
             // Only the page is set here. The 15 in front of it comes from the request itself.
             r->page = 3;
             return r;
         },
         WireEncoder().i32(15).i32(3)},
        {"OwnLocation", 177,
         [] {
             auto r = std::make_unique<AroundReceiveXYRequest>();
             r->userId = 70001;
             // Latitude is written before longitude. The values differ in sign and size, so a swap
             // cannot pass.
             r->latitude = 1.0;
             r->longitude = -2.5;
             return r;
         },
         WireEncoder().i32(70001).f64(1.0).f64(-2.5)},
    };
}

MESSAGE_REQUEST_SUITE(SocialRequests, requestCases());

// hasLocation() treats a position very close to 0, 0 as no location. Offsets of 0.0000005 and
// -0.0000009 together still count as none, while 0.00001 in a single coordinate is enough, with
// either sign. The limit therefore lies between 0.0000009 and 0.00001 and applies to the size of
// each coordinate. Only this question is tested; nothing is encoded.
TEST(OwnLocation, IsOnlySentAwayFromTheOrigin)
{
    struct Case
    {
        double latitude;
        double longitude;
        bool send;
    };
    const Case cases[] = {
        {0.0, 0.0, false},
        {0.0000005, -0.0000009, false},
        {0.00001, 0.0, true},
        {0.0, -0.00001, true},
        {31.2, 121.5, true},
    };
    for (const auto& c : cases) {
        AroundReceiveXYRequest request;
        request.latitude = c.latitude;
        request.longitude = c.longitude;
        // All cases share this line, so the coordinates are added to the failure text to tell
        // which one went wrong.
        EXPECT_EQ(request.hasLocation(), c.send) << c.latitude << ", " << c.longitude;
    }
}

} // namespace
