#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/MessageCases.h"
#include "net/ConnManager.h"

using wire::WireEncoder;

namespace {

// Every message id the server answers with and the client reads.
const std::set<int> kResponseIds = {
    0,   1,   2,   3,   4,   7,   8,   9,   13,  21,  48,  49,  50,  51,  52,  53,  54,  55,  56,
    57,  58,  59,  60,  61,  73,  80,  82,  96,  97,  99,  100, 101, 107, 117, 118, 120, 121, 122,
    128, 129, 130, 133, 135, 136, 144, 145, 146, 147, 148, 149, 152, 154, 155, 156, 160, 161, 162,
    164, 176, 178, 193, 194, 195, 196, 197, 198, 199, 201, 202, 206, 207, 208, 209, 210, 211, 212,
    213, 224, 225, 226, 229, 231, 232, 233, 240, 256, 257, 266, 273, 405, 454,
};

TEST(ResponseFactories, TableHoldsExactlyTheAnsweredIds)
{
    ASSERT_EQ(kResponseIds.size(), 91u);
    ConnManager::GetInstance();
    std::set<int> registered;
    // A frame's message id is an i16; every value it can take is asked for.
    for (int id = std::numeric_limits<int16_t>::min(); id <= std::numeric_limits<int16_t>::max(); ++id) {
        msgtest::ResponsePtr response(ConnManager::GetClassByType(id));
        if (response) {
            registered.insert(id);
        }
    }
    std::string missing;
    for (int id : kResponseIds) {
        if (registered.count(id) == 0) {
            missing += " " + std::to_string(id);
        }
    }
    std::string extra;
    for (int id : registered) {
        if (kResponseIds.count(id) == 0) {
            extra += " " + std::to_string(id);
        }
    }
    EXPECT_TRUE(missing.empty()) << "no factory for:" << missing;
    EXPECT_TRUE(extra.empty()) << "unexpected factories for:" << extra;
}

TEST(ResponseFactories, UnknownIdMakesNoResponse)
{
    ConnManager::GetInstance();
    msgtest::ResponsePtr response(ConnManager::GetClassByType(999));
    EXPECT_EQ(response, nullptr);
}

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
    WireEncoder body = c.head;
    body.i32(c.count).i32(1).i32(2).i32(3);
    const wire::Bytes frame = wire::frame(c.id, body);
    bool ok = true;
    int left = -1;
    msgtest::ResponsePtr response = msgtest::parse(c.id, frame, frame.size(), ok, left);
    ASSERT_TRUE(response);
    EXPECT_FALSE(ok);
}

constexpr int32_t kHuge = std::numeric_limits<int32_t>::max();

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
