/*
 * Checks the private-letter messages: the unread counter, the unread threads with friend requests,
 * a letter arriving, one thread's content, and the requests to fetch, open, send, close and
 * delete. Bodies are built field by field in wire order and either decoded and inspected or
 * compared with what a request writes. The thread rows share one helper for their records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MessageCases.h"
#include "net/LetterMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// Builds one record of the unread-thread list. The byte, name, portrait and time are the same in
// every record, and the arguments supply the values that differ between the two threads under
// test.
WireEncoder threadSummary(int32_t partner, const std::string& content, int32_t type, int32_t unread)
{
    // The order of the calls is the wire order, so moving one changes the record that the decoder
    // sees.
    return WireEncoder().i32(partner).byte(1).str("Ann").str("ann.png").str("12:30:05").str(content).i32(type).i32(unread);
}

std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"UnreadWaiting", 120, WireEncoder().i32(3),
         [](BaseResponse* r) { EXPECT_EQ(as<UserHasNoReadLetterResponse>(r)->unreadCount, 3); }},
        {"UnreadThreads", 121,
         WireEncoder()
             .records32({threadSummary(11, "hi", 0, 2), threadSummary(12, "notice", 5, 1)})
             .i32(99)
             .records32({WireEncoder().i32(13).str("Bob").str("bob.png").str("t").str("add me").i32(2)}),
         [](BaseResponse* r) {
             // The body is a counted list, a lone i32 of 99, and a second counted list. The 99 has
             // no expectation of its own, but it must be consumed: left in place, it would be
             // taken for the count of friend requests, which has to be 1. A friend request is also
             // shorter than a thread, with no byte after the id and no unread count at the end.
             auto* m = as<UserNoReadLetterResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->letters.size(), 2u);
             EXPECT_EQ(m->letters[0].partnerId, 11);
             EXPECT_EQ(m->letters[0].vipFlag, 1);
             EXPECT_EQ(m->letters[0].partnerName, "Ann");
             EXPECT_EQ(m->letters[0].portrait, "ann.png");
             EXPECT_EQ(m->letters[0].time, "12:30:05");
             EXPECT_EQ(m->letters[0].content, "hi");
             EXPECT_EQ(m->letters[0].letterType, 0);
             EXPECT_EQ(m->letters[0].unreadCount, 2);
             EXPECT_EQ(m->letters[1].letterType, 5);
             ASSERT_EQ(m->friendRequests.size(), 1u);
             EXPECT_EQ(m->friendRequests[0].playerId, 13);
             EXPECT_EQ(m->friendRequests[0].partnerName, "Bob");
             EXPECT_EQ(m->friendRequests[0].portrait, "bob.png");
             EXPECT_EQ(m->friendRequests[0].time, "t");
             EXPECT_EQ(m->friendRequests[0].content, "add me");
             EXPECT_EQ(m->friendRequests[0].letterType, 2);
         }},
        {"NoUnreadThreads", 121, WireEncoder().i32(0).i32(0).i32(0),
         [](BaseResponse* r) {
             // The three zeros are the first count, the i32 between the lists, and the second
             // count. That middle i32 is present even when both lists are empty.
             auto* m = as<UserNoReadLetterResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_TRUE(m->letters.empty());
             EXPECT_TRUE(m->friendRequests.empty());
         }},
        {"LetterArrives", 122,
         WireEncoder().i32(21).byte(1).str("Cy").str("cy.png").str("t1").str("hello").i32(0).i32(22).str("Me"),
         [](BaseResponse* r) {
             // The byte after the sender id sits where a thread summary has its vipFlag. Sender
             // and receiver ids differ by one, 21 and 22, to show up a mix-up between the two ends
             // of the body.
             auto* m = as<UserReviceLetterResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->senderId, 21);
             EXPECT_EQ(m->senderName, "Cy");
             EXPECT_EQ(m->portrait, "cy.png");
             EXPECT_EQ(m->time, "t1");
             EXPECT_EQ(m->content, "hello");
             EXPECT_EQ(m->letterType, 0);
             EXPECT_EQ(m->receiverId, 22);
             EXPECT_EQ(m->receiverName, "Me");
         }},
        {"Thread", 117, WireEncoder().records32({WireEncoder().str("first").str("t1"), WireEncoder().str("second").str("t2")}),
         [](BaseResponse* r) {
             // Looking at the second letter covers the first as well, because its two texts must
             // be consumed before "second" can be reached.
             auto* m = as<UserReadLetterResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->letters.size(), 2u);
             EXPECT_EQ(m->letters[1].content, "second");
             EXPECT_EQ(m->letters[1].time, "t2");
         }},
        {"Sent", 118, WireEncoder().i32(1), [](BaseResponse* r) { EXPECT_EQ(as<UserSendLetterResponse>(r)->result, 1); }},
    };
}

MESSAGE_RESPONSE_SUITE(LetterResponses, responseCases());

std::vector<msgtest::RequestCase> requestCases()
{
    // Ids 117, 118 and 121 are used in both directions with different bodies, so a request row
    // says nothing about the layout of the response with the same id.
    return {
        {"FetchUnread", 121, [] { return std::make_unique<UserNoReadLetterRequest>(); }, WireEncoder()},
        {"OpenThread", 117,
         [] {
             auto r = std::make_unique<UserReadLetterRequest>();
             r->partnerId = 31;
             return r;
         },
         WireEncoder().i32(31)},
        {"SendLetter", 118,
         [] {
             // Three fields are set, yet the body has a fourth value, an i32 of 0 after the
             // content.
             auto r = std::make_unique<UserSendLetterRequest>();
             r->partnerId = 31;
             r->partnerNickname = "Dee";
             r->content = "see you";
             return r;
         },
         WireEncoder().i32(31).str("Dee").str("see you").i32(0)},
        {"CloseThread", 119, [] { return std::make_unique<UserLeftLetterUIRequest>(); }, WireEncoder()},
        {"DeleteThread", 65,
         [] {
             // Deleting sends the same partner id as opening a thread, but adds an i32 of 0 behind
             // it.
             auto r = std::make_unique<UserDelLetterRequest>();
             r->partnerId = 31;
             return r;
         },
         WireEncoder().i32(31).i32(0)},
    };
}

MESSAGE_REQUEST_SUITE(LetterRequests, requestCases());

} // namespace
