/*
 * Checks the horn message under id 133, which carries one line of text when sent and a result,
 * priority, sender and text when received. Responses run as a table, while the single request is
 * run directly through runRequestCase.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/MessageCases.h"
#include "net/HornMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"Horn", 133, WireEncoder().byte(0).i32(2).i32(70001).str("Nick").str("hello all"),
         [](BaseResponse* r) {
             // The leading byte 0 has to equal kBroadcast, so changing that constant breaks this
             // row. Each i32 and text has its own value, which exposes two swapped fields.
             auto* m = as<UserTrumpetResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->result, UserTrumpetResponse::kBroadcast);
             EXPECT_EQ(m->priority, 2);
             EXPECT_EQ(m->senderId, 70001);
             EXPECT_EQ(m->senderName, "Nick");
             EXPECT_EQ(m->content, "hello all");
         }},
        // A refusal carries the same fields.
        {"HornRefused", 133, WireEncoder().byte(2).i32(0).i32(70001).str("").str(""),
         [](BaseResponse* r) { EXPECT_EQ(as<UserTrumpetResponse>(r)->result, 2); }},
    };
}

MESSAGE_RESPONSE_SUITE(HornResponses, responseCases());

TEST(HornRequest, WritesTheLine)
{
    // The request body is the text alone; sender and priority appear only in the response.
    const msgtest::RequestCase c {"Horn", 133,
                                  [] {
                                      auto r = std::make_unique<UserTrumpetRequest>();
                                      r->message = "hello all";
                                      return r;
                                  },
                                  WireEncoder().str("hello all")};
    msgtest::runRequestCase(c);
}

} // namespace
