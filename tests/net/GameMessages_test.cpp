/*
 * Pins the byte layout of the game messages in both directions. Response rows pair a message id
 * and a hand-encoded body with a check of the decoded fields; request rows pair a filled-in
 * request with the body it must write. Separate tests cover list counts larger than the frame and
 * one complete frame given as literal bytes. The order of the encoder calls is the wire order, so
 * a field added to or moved in a message has to change in its row too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MessageCases.h"
#include "net/GameMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// One player's record in the result list of an opened bid. The eleven numbers differ from each
// other, so a reader that skips or swaps a field gets a visibly wrong value: coins is the second
// (1200), drunkenness the sixth (30), level the ninth (15). Two strings and a counted list end it,
// so its size varies.
WireEncoder openPlayer(int32_t userId)
{
    return WireEncoder()
        .i32(userId).i32(1200).i32(71).i32(72).i32(73).i32(30).i32(100).i32(74).i32(15).i32(480).i32(75)
        .str("r1").str("r2").ints32({9001, 9002});
}

std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"ReadyOwn", 199, WireEncoder().boolean(true), [](BaseResponse* r) { EXPECT_TRUE(as<ShakePrePareResponse>(r)->hideReady); }},
        // The others' ready state is read as the same class.
        {"ReadyOthers", 202, WireEncoder().boolean(false),
         [](BaseResponse* r) { EXPECT_FALSE(as<ShakePrePareResponse>(r)->hideReady); }},
        {"GameStart", 208,
         WireEncoder().i32(100).records32({WireEncoder().i32(701).i32(5000).byte(1).bytes32({1, 2, 3, 4, 6}),
                                            WireEncoder().i32(702).i32(6000).byte(0).bytes32({})}),
         [](BaseResponse* r) {
             auto* m = as<GameStartResponse>(r);
             // ASSERT_NE returns from this lambda only, before the null pointer would be used; the
             // size check below guards the indexing in the same way.
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->stake, 100);
             ASSERT_EQ(m->players.size(), 2u);
             EXPECT_EQ(m->players[0].userId, 701);
             EXPECT_EQ(m->players[0].coins, 5000);
             EXPECT_EQ(m->players[0].byte1, 1);
             EXPECT_EQ(m->players[0].dice, (std::vector<uint8_t> {1, 2, 3, 4, 6}));
             // A dice count of zero is valid and gives an empty list.
             EXPECT_TRUE(m->players[1].dice.empty());
         }},
        {"BoutStart", 209, WireEncoder().byte(3).byte(4),
         [](BaseResponse* r) {
             auto* m = as<GameStartBoutResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->byte1, 3);
             EXPECT_EQ(m->byte2, 4);
         }},
        {"Bid", 210, WireEncoder().i32(703).i32(-1).byte(4).byte(6).boolean(true),
         [](BaseResponse* r) {
             auto* m = as<GameTrunResponse>(r);
             ASSERT_NE(m, nullptr);
             // Ids are signed: -1 must come back as -1 and not as 4294967295.
             EXPECT_EQ(m->turnUserId, 703);
             EXPECT_EQ(m->lastBidderId, -1);
             EXPECT_EQ(m->count, 4);
             EXPECT_EQ(m->face, 6);
             EXPECT_TRUE(m->zhai);
         }},
        {"Open", 211,
         WireEncoder()
             .boolean(true).i32(704).i32(705).byte(5).byte(3).boolean(false).boolean(true)
             .records8({WireEncoder().i32(704).bytes32({3, 3, 1, 5, 2}), WireEncoder().i32(705).bytes32({6, 6, 6, 6, 6})})
             .records32({openPlayer(704), openPlayer(705)})
             .i32(704).i32(300).i32(705).i32(-300).i32(12).boolean(true).byte(0xF6).i32(76).i32(77),
         [](BaseResponse* r) {
             auto* m = as<GameOpenResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_TRUE(m->ok);
             EXPECT_EQ(m->openerId, 704);
             EXPECT_EQ(m->openedId, 705);
             EXPECT_EQ(m->count, 5);
             EXPECT_EQ(m->face, 3);
             EXPECT_FALSE(m->zhai);
             EXPECT_TRUE(m->grabOpen);
             // The two lists in this message have counts of different width, one byte for the dice
             // and four for the results. Reading either with the wrong width shifts everything
             // after it.
             ASSERT_EQ(m->dice.size(), 2u);
             EXPECT_EQ(m->dice[1].userId, 705);
             EXPECT_EQ(m->dice[0].dice, (std::vector<uint8_t> {3, 3, 1, 5, 2}));
             ASSERT_EQ(m->results.size(), 2u);
             // The second record is checked because it lines up only if the first one's strings
             // and card list were read to their exact end. The winner and loser fields after the
             // list depend on that as well.
             const PackageOpenPlayer& p = m->results[1];
             EXPECT_EQ(p.userId, 705);
             EXPECT_EQ(p.coins, 1200);
             EXPECT_EQ(p.drunkenness, 30);
             EXPECT_EQ(p.maxDrunkenness, 100);
             EXPECT_EQ(p.level, 15);
             EXPECT_EQ(p.charm, 480);
             EXPECT_EQ(p.text2, "r2");
             EXPECT_EQ(p.usedCards, (std::vector<int32_t> {9001, 9002}));
             EXPECT_EQ(m->winnerId, 704);
             EXPECT_EQ(m->winnerAmount, 300);
             EXPECT_EQ(m->loserId, 705);
             EXPECT_EQ(m->loserAmount, -300);
             EXPECT_EQ(m->charmChange, 12);
             EXPECT_TRUE(m->deadDrunk);
             // 0xF6 is 246, and 246 - 256 = -10.
             EXPECT_EQ(m->drunkIncrease, -10); // the byte is signed
             EXPECT_EQ(m->figure1, 76);
             EXPECT_EQ(m->figure2, 77);
         }},
        // A refused open carries only the message.
        {"OpenRefused", 211, WireEncoder().boolean(false).str("not your turn"),
         [](BaseResponse* r) {
             auto* m = as<GameOpenResponse>(r);
             ASSERT_NE(m, nullptr);
             // The leading boolean picks the layout: when it is false a string follows directly,
             // and the lists stay empty.
             EXPECT_FALSE(m->ok);
             EXPECT_EQ(m->message, "not your turn");
             EXPECT_TRUE(m->results.empty());
         }},
        {"GameOver", 213, WireEncoder(), [](BaseResponse* r) { as<GameOverResponse>(r); }},
        {"Chat", 212, WireEncoder().i32(706).i32(-1).str("gg"),
         [](BaseResponse* r) {
             auto* m = as<UserChatResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->senderId, 706);
             EXPECT_EQ(m->kind, -1);
             EXPECT_EQ(m->text, "gg");
         }},
        {"PropUsed", 8, WireEncoder().i32(707).i32(3).i32(20).i32(100),
         [](BaseResponse* r) {
             auto* m = as<BrocPropUseResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->userId, 707);
             EXPECT_EQ(m->propId, 3);
             EXPECT_EQ(m->drunkenness, 20);
             EXPECT_EQ(m->maxDrunkenness, 100);
         }},
        {"PlayerCoins", 206, WireEncoder().i32(708).i32(250).i32(10250),
         [](BaseResponse* r) {
             auto* m = as<GameRoomPlayerCoinResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->userId, 708);
             EXPECT_EQ(m->coinsAdded, 250);
             EXPECT_EQ(m->coinsNow, 10250);
         }},
        {"CoinsNotEnough", 240, WireEncoder().byte(3).byte(1).i32(500),
         [](BaseResponse* r) {
             auto* m = as<CoinNotEnoughResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->firstCount, 3);
             EXPECT_EQ(m->secondCount, 1);
             EXPECT_EQ(m->coins, 500);
         }},
    };
}

MESSAGE_RESPONSE_SUITE(GameResponses, responseCases());

TEST(GameCounts, DiceCountsBeyondTheFrameAreFrameErrors)
{
    // In turn: a dice count of 0x7FFFFFFF inside a player record, a player count of -1, and a
    // count of 255 dice records with nothing behind it. Each must end as a frame error and not as
    // a huge allocation or a read past the frame.
    const std::vector<std::pair<int, WireEncoder>> cases = {
        {208, WireEncoder().i32(1).records32({WireEncoder().i32(1).i32(2).byte(0).i32(0x7FFFFFFF)})},
        {208, WireEncoder().i32(1).i32(-1)},
        {211, WireEncoder().boolean(true).i32(1).i32(2).byte(1).byte(1).boolean(false).boolean(false).byte(255)},
    };
    for (const auto& c : cases) {
        msgtest::expectFrameError(c.first, c.second);
    }
}

// Each row builds a new request on every call and gives the body expected after the head. The
// ready row sets no field, so its byte 2 is the request's default.
std::vector<msgtest::RequestCase> requestCases()
{
    return {
        {"Ready", 192, [] { return std::make_unique<GameShakePrepareRequest>(); }, WireEncoder().byte(2)},
        {"Bid", 210,
         [] {
             auto r = std::make_unique<GameCallRequest>();
             r->count = 4;
             r->face = 6;
             r->zhai = 1;
             return r;
         },
         WireEncoder().byte(4).byte(6).byte(1)},
        {"GrabOpen", 211,
         [] {
             auto r = std::make_unique<GameOpenRequest>();
             r->kind = 1;
             return r;
         },
         WireEncoder().byte(1)},
        {"ChatFace", 212,
         [] {
             // The text is left unset, yet an empty string is still written, so both kinds of chat
             // request share one layout.
             auto r = std::make_unique<GameCharRequest>();
             r->kind = 103;
             return r;
         },
         WireEncoder().i32(103).str("")},
        {"ChatLine", 212,
         [] {
             auto r = std::make_unique<GameCharRequest>();
             r->kind = -1;
             r->text = "hello";
             return r;
         },
         WireEncoder().i32(-1).str("hello")},
    };
}

MESSAGE_REQUEST_SUITE(GameRequests, requestCases());

// Literal bytes for the ready request, independent of the test encoder: length 21, checksum
// 119 + 0xC0 + 1 + 2 = 0x013A.
TEST(ReadyRequest, GoldenFrame)
{
    GameShakePrepareRequest request;
    // Multi-byte fields have the high byte first: 0x0015 at offset 2 is the length 21, 0x013A the
    // checksum 314, and 0x00C0 at offset 6 the id 192. The head takes 20 bytes, and the final 0x02
    // is the whole body.
    const wire::Bytes expected = {0x71, 0xAB, 0x00, 0x15, 0x01, 0x3A, 0x00, 0xC0, 0x00, 0x00, 0x00,
                                  0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};
    EXPECT_EQ(msgtest::written(request), expected);
}

} // namespace
