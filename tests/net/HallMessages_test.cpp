/*
 * Checks the hall and room-list messages in both directions against hand-built bodies. A response
 * row pairs a message id and an encoded body with a check on the decoded object, and a request row
 * pairs a lambda that builds the object with the body it must write. The two tables feed the
 * suites named below them. A last test compares one complete frame, header included, with literal
 * bytes, so that a mistake shared by the encoder and the message code would still show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MessageCases.h"
#include "net/HallMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// Ids 405, 149 and 152 have two rows each because their bodies branch on the boolean: true ends
// the body, false is followed by a text. The unnamed namespace lets other test files define their
// own responseCases without a clash at link time.
std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"EnterHall", 145,
         WireEncoder().records32({
             WireEncoder().i32(301).boolean(true).records8({WireEncoder().i32(11).byte(1).str("a.png").byte(2),
                                                            WireEncoder().i32(12).byte(3).str("b.png").byte(4)}),
             WireEncoder().i32(302).boolean(false).records8({}),
         }),
         [](BaseResponse* r) {
             // Room 301 holds two players behind a byte count, and room 302 has a count of zero.
             // Nothing in the body marks the end of a record, so 302 comes out right only if both
             // player records of 301 were consumed to the byte.
             auto* m = as<UserEnterHallResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->rooms.size(), 2u);
             EXPECT_EQ(m->rooms[0].roomId, 301);
             EXPECT_TRUE(m->rooms[0].flag);
             ASSERT_EQ(m->rooms[0].players.size(), 2u);
             EXPECT_EQ(m->rooms[0].players[1].userId, 12);
             EXPECT_EQ(m->rooms[0].players[1].byte1, 3);
             EXPECT_EQ(m->rooms[0].players[1].portrait, "b.png");
             EXPECT_EQ(m->rooms[0].players[1].byte2, 4);
             EXPECT_EQ(m->rooms[1].roomId, 302);
             EXPECT_TRUE(m->rooms[1].players.empty());
         }},
        {"ExitHall", 146, WireEncoder().boolean(true), [](BaseResponse* r) { EXPECT_TRUE(as<UserExitHallResponse>(r)->result); }},
        {"RoomList", 147, WireEncoder().ints32({4, 5, 6}).i32(5).str("Harbour").str("Calm").i32(200).boolean(true).i32(8).i32(9),
         [](BaseResponse* r) {
             // The i32 count of 3 in front of the ids is what makes the next 5 the current hall
             // and not a fourth id.
             auto* m = as<UserRoomListResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->hallIds, (std::vector<int32_t> {4, 5, 6}));
             EXPECT_EQ(m->currentHallId, 5);
             EXPECT_EQ(m->hallText1, "Harbour");
             EXPECT_EQ(m->hallText2, "Calm");
             EXPECT_EQ(m->entryFee, 200);
             EXPECT_TRUE(m->flag);
             EXPECT_EQ(m->figure1, 8);
             EXPECT_EQ(m->figure2, 9);
         }},
        {"HallTypes", 148,
         WireEncoder().records32({WireEncoder().i32(1).i32(2).i32(3).str("t1").i32(4).i32(5).i32(6).str("t2")}),
         [](BaseResponse* r) {
             // A record is three i32, a text, three more i32 and a second text. The values rise
             // from 1 to 6 in wire order, so figure6 equals 6 only if the first text was read
             // between the two groups.
             auto* m = as<HallTypeListResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->types.size(), 1u);
             EXPECT_EQ(m->types[0].figure1, 1);
             EXPECT_EQ(m->types[0].text1, "t1");
             EXPECT_EQ(m->types[0].figure6, 6);
             EXPECT_EQ(m->types[0].text2, "t2");
         }},
        {"HallTypeChosen", 405, WireEncoder().i32(7).boolean(true),
         [](BaseResponse* r) {
             auto* m = as<UserChooseHallTypeResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->hallId, 7);
             EXPECT_TRUE(m->ok);
         }},
        {"HallTypeRefused", 405, WireEncoder().i32(7).boolean(false).str("no"),
         [](BaseResponse* r) {
             auto* m = as<UserChooseHallTypeResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_FALSE(m->ok);
             EXPECT_EQ(m->message, "no");
         }},
        {"HallMessageFlagSet", 149, WireEncoder().boolean(true),
         [](BaseResponse* r) { EXPECT_TRUE(as<HallReturnMessageResponse>(r)->flag); }},
        {"HallMessageText", 149, WireEncoder().boolean(false).str("hall says"),
         [](BaseResponse* r) { EXPECT_EQ(as<HallReturnMessageResponse>(r)->message, "hall says"); }},
        {"RoomMessageFlagSet", 152, WireEncoder().boolean(true),
         [](BaseResponse* r) { EXPECT_TRUE(as<RoomReturnMessageResponse>(r)->flag); }},
        {"RoomMessageText", 152, WireEncoder().boolean(false).str("room says"),
         [](BaseResponse* r) { EXPECT_EQ(as<RoomReturnMessageResponse>(r)->message, "room says"); }},
    };
}

MESSAGE_RESPONSE_SUITE(HallResponses, responseCases());

std::vector<msgtest::RequestCase> requestCases()
{
    // An empty encoder stands for a request that adds nothing after the header. HallTypes does add
    // one zero byte, the same byte that closes the literal frame in GoldenFrame.
    return {
        {"EnterHall", 145,
         [] {
             // The two ids go out behind their count, as the i32 values 2, 4, 5.
             auto r = std::make_unique<UserEnterHallRequest>();
             r->hallIds = {4, 5};
             return r;
         },
         WireEncoder().ints32({4, 5})},
        {"ExitHall", 146, [] { return std::make_unique<UserExitHallRequest>(); }, WireEncoder()},
        {"RoomList", 147, [] { return std::make_unique<UserRoomListRequest>(); }, WireEncoder()},
        {"HallTypes", 148, [] { return std::make_unique<HallTypeListRequest>(); }, WireEncoder().byte(0)},
        {"SuitableHall", 150, [] { return std::make_unique<UserEnterSuitHallRequest>(); }, WireEncoder()},
    };
}

MESSAGE_REQUEST_SUITE(HallRequests, requestCases());

// Literal bytes, independent of the test encoder: magic, length 21, checksum 119 + 0x94 + 1 = 0x010C,
// id 148, the words 1, 0, 0 and the single zero byte.
TEST(HallTypesRequest, GoldenFrame)
{
    // No field is set, so the frame shows what a fresh request writes.
    HallTypeListRequest request;
    // Numbers are big-endian, so 0x00, 0x15 is 21. That length covers the whole frame: four
    // two-byte fields make 8, the three four-byte words 12, and the body byte 1.
    const wire::Bytes expected = {0x71, 0xAB, 0x00, 0x15, 0x01, 0x0C, 0x00, 0x94, 0x00, 0x00, 0x00,
                                  0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(msgtest::written(request), expected);
}

} // namespace
