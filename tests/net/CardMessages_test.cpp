/*
 * Checks the card messages against hand-encoded bodies: research, the production queue, use,
 * purchase and the card bag. Response rows parse a body and test its fields; request rows compare
 * a filled request with its expected bytes. The production messages share one list layout, so
 * factoryList encodes it for both directions and expectEntries compares the parsed entries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/MessageCases.h"
#include "net/CardMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// (card id, count) records as the factory messages carry them.
WireEncoder factoryList(const std::vector<std::pair<int32_t, int32_t>>& entries)
{
    WireEncoder e;
    // The count goes first as 32 bits, so an empty list is still four zero bytes and not an empty
    // body.
    e.i32(static_cast<int32_t>(entries.size()));
    for (const auto& [cardId, count] : entries) {
        e.i32(cardId).i32(count);
    }
    return e;
}

// Compares in order, so the same entries in another sequence fail.
void expectEntries(const std::vector<PackageCardFactory>& list, const std::vector<std::pair<int32_t, int32_t>>& want)
{
    // Returns from this helper alone; the calling check goes on. It has to come before the loop,
    // which indexes the list by the wanted size.
    ASSERT_EQ(list.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(list[i].cardId, want[i].first) << "entry " << i;
        EXPECT_EQ(list[i].count, want[i].second) << "entry " << i;
    }
}

// Many rows use different numbers in neighbouring fields, so that a wrong reading order shows up
// as a wrong value.
std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"ResearchedLevels", 52, WireEncoder().boolean(true).i32(7).records32({WireEncoder().i32(1).i32(3), WireEncoder().i32(7).i32(1)}),
         [](BaseResponse* r) {
             auto* m = as<UserCardDevelopInfoResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_TRUE(m->researchRunning);
             EXPECT_EQ(m->researchCardTypeId, 7);
             // Stops the check before cards[1] is used on a shorter list. The second record is
             // tested because it comes out right only if the first was read at its full length of
             // two values.
             ASSERT_EQ(m->cards.size(), 2u);
             EXPECT_EQ(m->cards[1].cardTypeId, 7);
             EXPECT_EQ(m->cards[1].level, 1);
         }},
        {"ResearchStarted", 53, WireEncoder().i32(7).i32(1).i32(600).str("ok"),
         [](BaseResponse* r) {
             auto* m = as<UserCardDevelopUpdateResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->cardTypeId, 7);
             EXPECT_EQ(m->result, 1);
             EXPECT_EQ(m->secondsLeft, 600);
             EXPECT_EQ(m->message, "ok");
         }},
        {"ResearchChecked", 54, WireEncoder().i32(7).i32(1).i32(5),
         [](BaseResponse* r) {
             auto* m = as<UserCardDevelopCheckResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->cardTypeId, 7);
             // This body ends with the seconds; unlike the answer to starting research, it has no
             // message.
             EXPECT_EQ(m->secondsLeft, 5);
         }},
        {"ResearchFinishedQuickly", 55, WireEncoder().i32(7).i32(1).i32(0),
         [](BaseResponse* r) {
             auto* m = as<UserCardDevelopQuickResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->cardTypeId, 7);
             EXPECT_EQ(m->result, 1);
         }},
        {"ProductionQueue", 56, WireEncoder().i32(40).append(factoryList({{101, 3}, {205, 1}})),
         [](BaseResponse* r) {
             auto* m = as<UserCardFactoryInfoResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->secondsSpent, 40);
             // The queue follows the seconds directly, with its own count in front.
             expectEntries(m->queue, {{101, 3}, {205, 1}});
         }},
        {"QueueAsServerKeepsIt", 57, WireEncoder().i32(0).i32(12).str("unused").append(factoryList({{101, 2}})),
         [](BaseResponse* r) {
             auto* m = as<UserCardFactoryUpdateResponse>(r);
             ASSERT_NE(m, nullptr);
             // The 0 in front has to be read first, or it would be taken for the seconds spent.
             EXPECT_EQ(m->secondsSpent, 12);
             EXPECT_EQ(m->message, "unused");
             // The list comes after the text, so it is read correctly only if the text was
             // consumed whole, even though its content is "unused".
             expectEntries(m->queue, {{101, 2}});
         }},
        {"ProductionChecked", 58,
         WireEncoder().i32(0).i32(30).boolean(true).append(factoryList({{101, 1}})).append(factoryList({{102, 4}, {103, 2}})),
         [](BaseResponse* r) {
             auto* m = as<UserCardFactoryCheckResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->secondsSpent, 30);
             EXPECT_TRUE(m->productionStopped);
             // Two lists stand back to back, the remaining queue first and the finished cards
             // second. The second begins where the count of the first says it ends, and the
             // different lengths, 1 and 2, expose lists that were swapped.
             expectEntries(m->queue, {{101, 1}});
             expectEntries(m->finished, {{102, 4}, {103, 2}});
         }},
        {"ProductionFinishedQuickly", 59, WireEncoder().i32(1).str("done").append(factoryList({{101, 3}})),
         [](BaseResponse* r) {
             auto* m = as<UserCardFactoryQuickResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->result, 1);
             EXPECT_EQ(m->message, "done");
             // Result and message come before the list here, and no seconds are sent.
             expectEntries(m->finished, {{101, 3}});
         }},
        {"CardsUsed", 60, WireEncoder().ints32({11, 12, 13}),
         [](BaseResponse* r) {
             // The parentheses keep the commas of the braced list from being taken as separate
             // macro arguments.
             EXPECT_EQ(as<UserCardUseResponse>(r)->cardIds, (std::vector<int32_t> {11, 12, 13}));
         }},
        {"CardsBought", 61, WireEncoder().i32(1).i32(2).i32(3).str("bought"),
         [](BaseResponse* r) {
             auto* m = as<UserCardBuyResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->value1, 1);
             // The third value is checked as well as the first, so a body read one value short
             // would fail here.
             EXPECT_EQ(m->value3, 3);
             EXPECT_EQ(m->message, "bought");
         }},
        {"CardBag", 233, WireEncoder().records32({WireEncoder().i32(1).i32(5).i32(2), WireEncoder().i32(4).i32(1).i32(3)}),
         [](BaseResponse* r) {
             auto* m = as<UserCardBagShowResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->cards.size(), 2u);
             // A bag record has three values in the order type, count, level: { 1, 5, 2 } is type
             // 1, five cards, level 2.
             EXPECT_EQ(m->cards[0].count, 5);
             EXPECT_EQ(m->cards[1].cardTypeId, 4);
             EXPECT_EQ(m->cards[1].level, 3);
         }},
    };
}

MESSAGE_RESPONSE_SUITE(CardResponses, responseCases());

std::vector<msgtest::RequestCase> requestCases()
{
    // Rows whose expected encoder is empty are requests without a body. Setting an empty queue is
    // different, as it still has to write its count of 0.
    return {
        {"ResearchedLevels", 52, [] { return std::make_unique<UserCardDevelopInfoRequest>(); }, WireEncoder()},
        {"StarResearch", 53,
         [] {
             auto r = std::make_unique<UserCardDevelopUpdateRequest>();
             r->cardTypeId = 7;
             r->targetCardId = 702;
             // The kind is sent as a single byte after the two ids, 1 for star research.
             r->kind = UserCardDevelopUpdateRequest::kKindStarResearch;
             return r;
         },
         WireEncoder().i32(7).i32(702).byte(1)},
        {"LevelUpgrade", 53,
         [] {
             auto r = std::make_unique<UserCardDevelopUpdateRequest>();
             r->cardTypeId = 7;
             // The kind is left unset on purpose: the expected last byte 0 holds the request to
             // that default for a level upgrade.
             r->targetCardId = 703;
             return r;
         },
         WireEncoder().i32(7).i32(703).byte(0)},
        {"CheckResearch", 54,
         [] {
             auto r = std::make_unique<UserCardDevelopCheckRequest>();
             r->cardTypeId = 7;
             return r;
         },
         WireEncoder().i32(7)},
        {"FinishResearchQuickly", 55,
         [] {
             auto r = std::make_unique<UserCardDevelopQuickRequest>();
             r->cardTypeId = 7;
             // Type and diamonds are both 32-bit values, so just their order tells them apart on
             // the wire.
             r->diamonds = 3;
             return r;
         },
         WireEncoder().i32(7).i32(3)},
        {"SetQueue", 57,
         [] {
             auto r = std::make_unique<UserCardFactoryUpdateRequest>();
             // The entry { -1, 0 } is sent like the others and counted, so the list goes out with
             // a count of 3. The request must not drop or change it.
             r->queue = {{101, 3}, {205, 1}, {-1, 0}};
             return r;
         },
         factoryList({{101, 3}, {205, 1}, {-1, 0}})},
        {"SetEmptyQueue", 57, [] { return std::make_unique<UserCardFactoryUpdateRequest>(); }, WireEncoder().i32(0)},
        {"CheckProduction", 58, [] { return std::make_unique<UserCardFactoryCheckRequest>(); }, WireEncoder()},
        {"FinishProductionQuickly", 59,
         [] {
             auto r = std::make_unique<UserCardFactoryQuickRequest>();
             r->diamonds = 9;
             return r;
         },
         WireEncoder().i32(9)},
        {"BuyCards", 61,
         [] {
             auto r = std::make_unique<UserCardBuyRequest>();
             r->cardTypeId = 4;
             // The type goes before the count: 4, then 2.
             r->count = 2;
             return r;
         },
         WireEncoder().i32(4).i32(2)},
        {"CardBag", 233,
         [] {
             auto r = std::make_unique<UserCardBagShowRequest>();
             // The bag request names a user by id and sends nothing else.
             r->userId = 70001;
             return r;
         },
         WireEncoder().i32(70001)},
    };
}

MESSAGE_REQUEST_SUITE(CardRequests, requestCases());

} // namespace
