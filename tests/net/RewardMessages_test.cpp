/*
 * Checks the reward messages: the state under id 136 and the action under id 135, each as a
 * response and as a request. The response bodies are long runs of bytes and i32 values with no
 * names or markers, so the checks depend on position alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/MessageCases.h"
#include "net/RewardMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"RewardState", 136,
         WireEncoder().byte(2).byte(1).byte(0).i32(3600).i32(0).i32(-1).i32(-1).i32(0).i32(500).i32(-1).i32(5),
         [](BaseResponse* r) {
             // After three bytes come eight i32 values. The third and fourth, both -1, have no
             // expectation but must be consumed, or circleRewardKind would read -1 instead of 0.
             // The final pair shows that a kind of -1 can come with an amount of 5.
             auto* m = as<UserRewardStateResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->ratingState, 2);
             EXPECT_EQ(m->circleShared, 1);
             EXPECT_EQ(m->inviteShared, 0);
             EXPECT_EQ(m->circleSecondsLeft, 3600);
             EXPECT_EQ(m->inviteSecondsLeft, 0);
             EXPECT_EQ(m->circleRewardKind, 0);
             EXPECT_EQ(m->circleRewardAmount, 500);
             EXPECT_EQ(m->inviteRewardKind, -1);
             EXPECT_EQ(m->inviteRewardAmount, 5);
         }},
        {"RewardAction", 135, WireEncoder().boolean(true).i32(1).byte(2).byte(3).byte(4).i32(5).i32(6),
         [](BaseResponse* r) {
             // The three bytes 2, 3, 4 sit between the first i32 and the last two. byte3 being 4
             // and value3 being 6 fix the end of each group.
             auto* m = as<UserRewardActionResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_TRUE(m->flag);
             EXPECT_EQ(m->value1, 1);
             EXPECT_EQ(m->byte3, 4);
             EXPECT_EQ(m->value3, 6);
         }},
    };
}

MESSAGE_RESPONSE_SUITE(RewardResponses, responseCases());

std::vector<msgtest::RequestCase> requestCases()
{
    return {
        {"RewardState", 136, [] { return std::make_unique<UserRewardStateRequest>(); }, WireEncoder()},
        {"ClaimCircleReward", 135,
         [] {
             // kClaimCircle has to be written as the single byte 6, so renumbering the actions
             // breaks this row.
             auto r = std::make_unique<UserRewardActionRequest>();
             r->action = UserRewardActionRequest::kClaimCircle;
             return r;
         },
         WireEncoder().byte(6)},
    };
}

MESSAGE_REQUEST_SUITE(RewardRequests, requestCases());

} // namespace
