/*
 * Checks the messages about the player's own account: money, base data, awards, online time,
 * profile changes, reports and feedback. Several bodies have a tail that depends on an earlier
 * value, and those have one row for each branch. The two base-data rows share a helper that builds
 * everything up to the VIP level. Requests are compared as whole bodies, and a separate test
 * covers a picture list too long for its one-byte count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MessageCases.h"
#include "net/PlayerMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// The base data up to the VIP level; the VIP text follows only when the level is not 0.
WireEncoder baseDataHead(uint8_t vipLevel)
{
    // Pictures are counted by a byte, props and cards by an i32. The three lists have 3, 2 and 1
    // entries, so a count read from the wrong place gives a size that the checks reject.
    return WireEncoder()
        .i32(101).i32(102).i32(7).str("Captain").i32(103).i32(104).i32(55).i32(-1).i32(105).str("me.png")
        .strings8({"x.png", "y.png", "z.png"})
        .records32({WireEncoder().i32(3).i32(9), WireEncoder().i32(4).i32(1)})
        .records32({WireEncoder().i32(1001).i32(2).i32(3)})
        .i32(6)
        .byte(vipLevel);
}

std::vector<msgtest::ResponseCase> responseCases()
{
    // The Ping and MasterDetail rows only cast the response, so they cover the type made for the
    // id and say nothing of its fields.
    return {
        {"Money", 2, WireEncoder().i32(30).i32(5000).i32(77).byte(1),
         [](BaseResponse* r) {
             // The body goes on with one more byte after charm, which has no expectation here.
             auto* m = as<UpdatePrivateInfoResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->diamonds, 30);
             EXPECT_EQ(m->coins, 5000);
             EXPECT_EQ(m->charm, 77);
         }},
        {"BaseDataWithVip", 3, baseDataHead(2).str("VIP 2"),
         [](BaseResponse* r) {
             // The i32 of -1 between drunkenness and baseFigure3 is skipped by the checks, but it
             // has to be consumed: otherwise baseFigure3 would be -1 instead of 105 and everything
             // behind it would shift. pictureCount must agree with the three entries in pictures.
             auto* m = as<UpdateBaseInfoResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->extraFigure1, 101);
             EXPECT_EQ(m->extraFigure2, 102);
             EXPECT_EQ(m->level, 7);
             EXPECT_EQ(m->levelTitle, "Captain");
             EXPECT_EQ(m->loginFigure1, 103);
             EXPECT_EQ(m->loginFigure2, 104);
             EXPECT_EQ(m->drunkenness, 55);
             EXPECT_EQ(m->baseFigure3, 105);
             EXPECT_EQ(m->portrait, "me.png");
             EXPECT_EQ(m->pictureCount, 3);
             EXPECT_EQ(m->pictures, (std::vector<std::string> {"x.png", "y.png", "z.png"}));
             ASSERT_EQ(m->props.size(), 2u);
             EXPECT_EQ(m->props[1].propId, 4);
             EXPECT_EQ(m->props[1].count, 1);
             ASSERT_EQ(m->cards.size(), 1u);
             EXPECT_EQ(m->cards[0].cardTypeId, 1001);
             EXPECT_EQ(m->cards[0].count, 2);
             EXPECT_EQ(m->cards[0].level, 3);
             EXPECT_EQ(m->stageLevel, 6);
             EXPECT_EQ(m->vipLevel, 2);
             EXPECT_EQ(m->vipText, "VIP 2");
         }},
        // VIP level 0 ends the body.
        {"BaseDataWithoutVip", 3, baseDataHead(0),
         [](BaseResponse* r) {
             // No text is encoded after level 0, so a reader that asked for one regardless of the
             // level would find the body at its end.
             auto* m = as<UpdateBaseInfoResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->vipLevel, 0);
             EXPECT_TRUE(m->vipText.empty());
         }},
        {"LoginAward", 9, WireEncoder().i32(70001).i32(3),
         [](BaseResponse* r) { EXPECT_EQ(as<LoginAwardResponse>(r)->userId, 70001); }},
        {"MasterDetail", 82, WireEncoder().i32(5), [](BaseResponse* r) { as<UserMasterDetailResponse>(r); }},
        {"OnlineTime", 266, WireEncoder().boolean(true).boolean(false).i32(1).i32(250).i32(2).i32(3).str("t"),
         [](BaseResponse* r) {
             // Of the four i32 values only the second, 250, is compared. The other three still
             // have to be read, or the text behind them would not come out as "t".
             auto* m = as<UserOnlineTimeResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_TRUE(m->flag1);
             EXPECT_FALSE(m->flag2);
             EXPECT_EQ(m->value, 250);
             EXPECT_EQ(m->text, "t");
         }},
        {"Ping", 7, WireEncoder(), [](BaseResponse* r) { as<PingResponse>(r); }},
        {"ProfileChanged", 256, WireEncoder().boolean(true),
         [](BaseResponse* r) {
             // A true flag ends the body, so message keeps its initial empty value.
             auto* m = as<UserUpdateInfoResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_TRUE(m->ok);
             EXPECT_TRUE(m->message.empty());
         }},
        // The message follows only a false flag.
        {"ProfileRefused", 256, WireEncoder().boolean(false).str("bad name"),
         [](BaseResponse* r) {
             auto* m = as<UserUpdateInfoResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_FALSE(m->ok);
             EXPECT_EQ(m->message, "bad name");
         }},
        {"Report", 21, WireEncoder().boolean(true), [](BaseResponse* r) { EXPECT_TRUE(as<UserReportResponse>(r)->result); }},
        {"Feedback", 96, WireEncoder().boolean(true),
         [](BaseResponse* r) { EXPECT_TRUE(as<UserFeedbackResponse>(r)->result); }},
    };
}

MESSAGE_RESPONSE_SUITE(PlayerResponses, responseCases());

std::vector<msgtest::RequestCase> requestCases()
{
    return {
        {"ChangeProfile", 256,
         [] {
             // The pictures are left unset, and the body still ends with a count byte of 0. The
             // list is never omitted.
             auto r = std::make_unique<UserUpdateInfoRequest>();
             r->nickname = "Nick";
             r->sex = 'f';
             r->portrait = "p.png";
             return r;
         },
         WireEncoder().str("Nick").byte('f').str("p.png").byte(0)},
        {"ChangeProfileWithPictures", 256,
         [] {
             // Two pictures give a count byte of 2 followed by the two texts.
             auto r = std::make_unique<UserUpdateInfoRequest>();
             r->nickname = "N";
             r->sex = 'm';
             r->portrait = "p";
             r->pictures = {"a", "b"};
             return r;
         },
         WireEncoder().str("N").byte('m').str("p").strings8({"a", "b"})},
        {"ReportPortrait", 21,
         [] {
             // Reporter and reported ids are neighbours, 5 and 6, and their order on the wire
             // matters because both are plain i32 values.
             auto r = std::make_unique<UserReportRequest>();
             r->reporterId = 5;
             r->reportedId = 6;
             r->reportedPortrait = "bad.png";
             return r;
         },
         WireEncoder().i32(5).i32(6).str("bad.png")},
        {"Feedback", 96,
         [] {
             // Feedback texts are counted by an i32, unlike the pictures of a profile, which use a
             // byte.
             auto r = std::make_unique<UserFeedbackRequest>();
             r->texts = {"one", "two"};
             return r;
         },
         WireEncoder().strings32({"one", "two"})},
    };
}

MESSAGE_REQUEST_SUITE(PlayerRequests, requestCases());

// A byte counts up to 255. If 256 were narrowed to a byte it would become 0, and the receiver
// would take the picture texts for whatever follows the list, so WriteBuffer has to report failure
// instead.
TEST(ProfileRequest, RefusesMorePicturesThanAByteCountHolds)
{
    UserUpdateInfoRequest request;
    // 256 is the smallest length that no longer fits, which puts the test right at the boundary.
    request.pictures.assign(256, "p");
    CBuf buf;
    EXPECT_FALSE(request.WriteBuffer(&buf));
}

} // namespace
