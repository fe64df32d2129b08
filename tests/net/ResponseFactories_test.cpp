/*
 * Checks how responses made from a message id deal with bad input: an id with no factory, and list
 * counts that the frame cannot satisfy. Each count row names an id, the fields that come before
 * the count, and the count itself, and one parameterized test turns the row into a body that must
 * end in a frame error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/MessageCases.h"
#include "net/ConnManager.h"

using wire::WireEncoder;

namespace {

TEST(ResponseFactories, UnknownIdMakesNoResponse)
{
    // The result is dropped, so the call is here only for its effect, ahead of the lookup.
    ConnManager::GetInstance();
    msgtest::ResponsePtr response(ConnManager::GetClassByType(999));
    EXPECT_EQ(response, nullptr);
}

// The head must match the layout of the message exactly, or the bad count would land in another
// field and the row would test something else.
struct CountCase
{
    const char* name;
    int id;
    WireEncoder head; // the fields in front of the count
    int32_t count;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class ListCounts : public ::testing::TestWithParam<CountCase>
{
};

// A count the frame cannot back, or a negative one, is a frame error before any record is read or
// any room is reserved for it.
TEST_P(ListCounts, CountBeyondTheFrameIsAFrameError)
{
    const CountCase& c = GetParam();
    // GetParam returns a const reference, so the count is appended to a copy. Three i32 values
    // follow it, leaving 12 bytes that are far too few for the large counts.
    WireEncoder body = c.head;
    body.i32(c.count).i32(1).i32(2).i32(3);
    msgtest::expectFrameError(c.id, body);
}

// 2147483647. Multiplying it by a record size of two or more overflows a signed 32-bit integer, so
// a length check done that way could not be relied on.
constexpr int32_t kHuge = std::numeric_limits<int32_t>::max();

// TaskPrizes reaches a nested list: its first i32 is a task count of 1, the next eight fields
// belong to that task, and the bad count is the number of its prizes. The negative rows range from
// -1 down to the smallest i32.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ListCounts,
    ::testing::Values(CountCase {"Buildings", 48, WireEncoder(), kHuge},
                      CountCase {"BuildingsNegative", 48, WireEncoder(), -1},
                      CountCase {"ResearchedLevels", 52, WireEncoder().boolean(false).i32(0), kHuge},
                      CountCase {"FactoryQueue", 56, WireEncoder().i32(0), kHuge},
                      CountCase {"FactoryFinished", 58, WireEncoder().i32(0).i32(0).boolean(false).i32(0), kHuge},
                      CountCase {"CardsUsed", 60, WireEncoder(), -5},
                      CountCase {"CardBag", 233, WireEncoder(), kHuge},
                      CountCase {"ShopGoods", 225, WireEncoder().byte(1), kHuge},
                      CountCase {"Bought", 224, WireEncoder().i32(1), kHuge},
                      CountCase {"PropBag", 229, WireEncoder().i32(0), kHuge},
                      CountCase {"Tasks", 129, WireEncoder(), kHuge},
                      CountCase {"TaskPrizes", 129, WireEncoder().i32(1).i32(1).i32(1).str("").str("").i32(0).i32(0).i32(0).i32(0), kHuge},
                      CountCase {"StageValues", 97, WireEncoder(), kHuge},
                      CountCase {"ChartRows", 99, WireEncoder().i32(0), kHuge},
                      CountCase {"ChartRowsNegative", 99, WireEncoder().i32(0), std::numeric_limits<int32_t>::min()},
                      CountCase {"StageLeaders", 101, WireEncoder(), kHuge}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
