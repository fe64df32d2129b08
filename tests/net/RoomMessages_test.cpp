/*
 * Checks the messages for entering, leaving and locking a room and for the players and seats in
 * it. Some bodies change shape with their first byte: a refused entry is shorter than a granted
 * one, and an enter request carries different fields for each mode. Two response ids share one
 * body and one check because they decode into the same type. A separate test gives those two a
 * count larger than the frame can hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MessageCases.h"
#include "net/RoomMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// Seats 0 and 3 leave a gap, so a reader that used the position in the list as the seat number
// would give 1 for the second record and fail.
WireEncoder placesBody()
{
    return WireEncoder().records8({WireEncoder().i32(0).i32(501), WireEncoder().i32(3).i32(502)});
}

// Used for ids 195 and 198. The cast to RoomUpdatePlaceResponse is part of the check, so giving
// the host change a type of its own would mean changing this function too.
void expectPlaces(BaseResponse* r)
{
    auto* m = as<RoomUpdatePlaceResponse>(r);
    ASSERT_NE(m, nullptr);
    // ASSERT returns from this function when the size is wrong, which keeps the indexing below
    // within the vector.
    ASSERT_EQ(m->places.size(), 2u);
    EXPECT_EQ(m->places[0].seat, 0);
    EXPECT_EQ(m->places[0].userId, 501);
    EXPECT_EQ(m->places[1].seat, 3);
    EXPECT_EQ(m->places[1].userId, 502);
}

std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"RoomEntered", 193, WireEncoder().byte(0).i32(901).i32(50).i32(3).i32(4).i32(5).i32(6).i32(7).str("Deck 1").i32(8),
         [](BaseResponse* r) {
             // With result 0 the body goes past the sixth i32 to roomFigure7, the name and
             // roomFigure8. Those three are absent from a refusal.
             auto* m = as<GameRoomCreateResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->result, 0);
             EXPECT_EQ(m->roomId, 901);
             EXPECT_EQ(m->wager, 50);
             EXPECT_EQ(m->roomFigure3, 3);
             EXPECT_EQ(m->roomFigure4, 4);
             EXPECT_EQ(m->roomFigure5, 5);
             EXPECT_EQ(m->roomFigure6, 6);
             EXPECT_EQ(m->roomFigure7, 7);
             EXPECT_EQ(m->roomName, "Deck 1");
             EXPECT_EQ(m->roomFigure8, 8);
         }},
        // A refusal carries only the six i32 after the result.
        {"RoomRefused", 193, WireEncoder().byte(10).i32(0).i32(0).i32(3).i32(4).i32(5).i32(6),
         [](BaseResponse* r) {
             // The values 3, 4, 5, 6 are the third to sixth i32, as in the granted case, so
             // roomFigure5 keeps its place whatever the result. The name stays empty because the
             // body ends before it.
             auto* m = as<GameRoomCreateResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->result, 10);
             EXPECT_EQ(m->roomFigure5, 5);
             EXPECT_TRUE(m->roomName.empty());
         }},
        {"PlayerEnters", 194,
         WireEncoder()
             .i32(601).byte('f').str("Eve").str("eve.png").i32(20).byte(6).i32(40).i32(41000).i32(420).byte(43)
             .i32(44).i32(100).i32(45).str("s1").str("s2").byte(46).str("s3").i32(47).str("unused").i32(48)
             .boolean(true).i32(49).byte(50).boolean(false).i32(51).byte(52).boolean(true),
         [](BaseResponse* r) {
             // The values from 43 to 52 rise in wire order, so a field that is skipped or swapped
             // shows up as the wrong number. The text "unused" between 47 and 48 has no field to
             // compare, but it must be read past: roomFigure3 is 48 only if the reader consumed
             // it. The three flags alternate true, false, true for the same reason.
             auto* m = as<GamePlayerEnterResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->userId, 601);
             EXPECT_EQ(m->sex, 'f');
             EXPECT_EQ(m->nickname, "Eve");
             EXPECT_EQ(m->portrait, "eve.png");
             EXPECT_EQ(m->level, 20);
             EXPECT_EQ(m->vipLevel, 6);
             EXPECT_EQ(m->diamonds, 40);
             EXPECT_EQ(m->coins, 41000);
             EXPECT_EQ(m->charm, 420);
             EXPECT_EQ(m->roomByte1, 43);
             EXPECT_EQ(m->drunkenness, 44);
             EXPECT_EQ(m->maxDrunkenness, 100);
             EXPECT_EQ(m->roomFigure1, 45);
             EXPECT_EQ(m->roomText1, "s1");
             EXPECT_EQ(m->roomText2, "s2");
             EXPECT_EQ(m->roomByte2, 46);
             EXPECT_EQ(m->roomText3, "s3");
             EXPECT_EQ(m->roomFigure2, 47);
             EXPECT_EQ(m->roomFigure3, 48);
             EXPECT_TRUE(m->roomFlag1);
             EXPECT_EQ(m->roomFigure4, 49);
             EXPECT_EQ(m->roomByte3, 50);
             EXPECT_FALSE(m->roomFlag2);
             EXPECT_EQ(m->roomFigure5, 51);
             EXPECT_EQ(m->roomByte4, 52);
             EXPECT_TRUE(m->roomFlag3);
         }},
        {"PlayerLeft", 197, WireEncoder().i32(602), [](BaseResponse* r) { EXPECT_EQ(as<GamePlayerExitResponse>(r)->userId, 602); }},
        {"UserExit", 207, WireEncoder().i32(1), [](BaseResponse* r) { as<UserExitResponse>(r); }},
        {"RoomLocked", 201, WireEncoder().i32(1), [](BaseResponse* r) { EXPECT_EQ(as<GameRoomLockResponse>(r)->lockState, 1); }},
        {"RoomInfo", 454, WireEncoder().i32(603).byte(1),
         [](BaseResponse* r) {
             // The lock state is a byte here, while the RoomLocked row carries it as an i32.
             auto* m = as<RoomUpdateInfoResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->hostId, 603);
             EXPECT_EQ(m->lockFlag, 1);
         }},
        {"Places", 195, placesBody(), expectPlaces},
        // A host change is read exactly like the places.
        {"HostChange", 198, placesBody(), expectPlaces},
        {"PlayerStates", 196, WireEncoder().records32({WireEncoder().i32(604).byte(2), WireEncoder().i32(605).byte(5)}),
         [](BaseResponse* r) {
             // This list has an i32 count, unlike the places, which use a byte. The second record
             // is reached only after the five bytes of the first.
             auto* m = as<UpdatePlayerStateResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->states.size(), 2u);
             EXPECT_EQ(m->states[1].userId, 605);
             EXPECT_EQ(m->states[1].state, 5);
         }},
        {"SetupChange", 107, WireEncoder().byte(1).byte(2),
         [](BaseResponse* r) {
             auto* m = as<GameRoomSetupChangeResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->byte1, 1);
             EXPECT_EQ(m->byte2, 2);
         }},
    };
}

MESSAGE_RESPONSE_SUITE(RoomResponses, responseCases());

TEST(RoomCounts, ByteCountsBeyondTheFrameAreFrameErrors)
{
    // A place takes two i32 values, 8 bytes, and the body holds just 8 after the count byte. One
    // record would fit, but 200 need 1600 bytes. Both ids are tried because each is looked up on
    // its own.
    for (int id : {195, 198}) {
        msgtest::expectFrameError(id, WireEncoder().byte(200).i32(0).i32(1));
    }
}

// Sets number and text for every mode, even those that send neither. The expected bodies therefore
// show that the mode alone decides what is written, not whether a field is filled.
std::unique_ptr<BaseRequest> enterRoom(uint8_t mode)
{
    auto r = std::make_unique<UserEnterRoomRequest>();
    r->mode = mode;
    r->number = 1234;
    r->text = "pass";
    return r;
}

std::vector<msgtest::RequestCase> requestCases()
{
    // Mode 0 sends the text, mode 1 the number and then the text, mode 2 the number, and modes 3
    // and 5 nothing beyond the mode byte. Ids 193, 197 and 201 also occur as responses, with other
    // bodies for 193 and 197.
    return {
        // The body after the mode depends on the mode.
        {"EnterRoomMode0", 193, [] { return enterRoom(0); }, WireEncoder().byte(0).str("pass")},
        {"EnterRoomMode1", 193, [] { return enterRoom(1); }, WireEncoder().byte(1).i32(1234).str("pass")},
        {"EnterRoomMode2", 193, [] { return enterRoom(2); }, WireEncoder().byte(2).i32(1234)},
        {"EnterRoomQuickGame", 193, [] { return enterRoom(3); }, WireEncoder().byte(3)},
        {"EnterRoomStageFight", 193, [] { return enterRoom(5); }, WireEncoder().byte(5)},
        {"LeaveRoom", 197, [] { return std::make_unique<UserLevelRoomRequest>(); }, WireEncoder()},
        {"LockRoom", 201,
         [] {
             // lockState goes out as an i32, the same width in which the RoomLocked response
             // brings it back.
             auto r = std::make_unique<RoomLockRequest>();
             r->lockState = 1;
             return r;
         },
         WireEncoder().i32(1)},
    };
}

MESSAGE_REQUEST_SUITE(RoomRequests, requestCases());

} // namespace
