/*
 * Covers the stage messages: stage values, the chart, entering a stage and the stage leaders.
 * Responses are parsed from bodies built by hand, and requests are compared with the bytes they
 * should write. The chart request is the one with a calculation behind it, since its page number
 * is turned into a range of rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/MessageCases.h"
#include "net/StageMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// Builds one chart row from rank, user id and distance. The other fields are constant, and several
// that no check reads are 0. The distance closes the row as a double.
WireEncoder chartRow(int32_t rank, int32_t userId, double distance)
{
    return WireEncoder()
        .i32(rank).i32(userId).str("p.png").str("Nick").i32(12).str("Brewer").i32(0).i32(0).byte(3).i32(1).i32(0).i32(0)
        .i32(880).f64(distance);
}

std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"StageValues", 97, WireEncoder().records32({WireEncoder().i32(1).i32(3), WireEncoder().i32(2).i32(0)}),
         [](BaseResponse* r) {
             auto* m = as<UserStageResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->stages.size(), 2u);
             EXPECT_EQ(m->stages[0].stageId, 1);
             EXPECT_EQ(m->stages[0].stageValue, 3);
             EXPECT_EQ(m->stages[1].stageId, 2);
         }},
        // The row count is the second of three figures in front of the rows.
        {"Chart", 99, WireEncoder().i32(5).i32(2).i32(6).append(chartRow(1, 501, 1500.5)).append(chartRow(2, 502, 20.0)),
         [](BaseResponse* r) {
             auto* m = as<UserStageChartResponse>(r);
             ASSERT_NE(m, nullptr);
             // The figures 5 and 6 surround the count 2. Taking either for the count would
             // announce more rows than the body holds.
             EXPECT_EQ(m->value1, 5);
             EXPECT_EQ(m->value2, 6);
             ASSERT_EQ(m->rows.size(), 2u);
             EXPECT_EQ(m->rows[0].rank, 1);
             EXPECT_EQ(m->rows[0].userId, 501);
             EXPECT_EQ(m->rows[0].nickname, "Nick");
             EXPECT_EQ(m->rows[0].vipLevel, 3);
             EXPECT_EQ(m->rows[0].charm, 880);
             EXPECT_DOUBLE_EQ(m->rows[0].distance, 1500.5);
             EXPECT_EQ(m->rows[1].userId, 502);
         }},
        {"EmptyChart", 99, WireEncoder().i32(5).i32(0).i32(6),
         [](BaseResponse* r) { EXPECT_TRUE(as<UserStageChartResponse>(r)->rows.empty()); }},
        {"EnterStage", 100, WireEncoder().i32(-1), [](BaseResponse* r) { EXPECT_EQ(as<UserStageInResponse>(r)->ownRank, -1); }},
        {"StageLeaders", 101,
         WireEncoder().records32({WireEncoder().i32(1).strings32({"a.png", "b.png"}), WireEncoder().i32(2).strings32({})}),
         [](BaseResponse* r) {
             auto* m = as<UserStageTopHeadResponse>(r);
             ASSERT_NE(m, nullptr);
             ASSERT_EQ(m->heads.size(), 2u);
             EXPECT_EQ(m->heads[0].value, 1);
             EXPECT_EQ(m->heads[0].texts, (std::vector<std::string> {"a.png", "b.png"}));
             // A leader entry with no pictures must still be kept, so heads has two elements and
             // the second merely has an empty list.
             EXPECT_TRUE(m->heads[1].texts.empty());
         }},
    };
}

MESSAGE_RESPONSE_SUITE(StageResponses, responseCases());

std::vector<msgtest::RequestCase> requestCases()
{
    return {
        {"ChartFirstPage", 99,
         [] {
             auto r = std::make_unique<UserStageChartRequest>();
             r->stageId = 4;
             // Pages count from 0 and rows from 1, so page 0 asks for 1 to 10.
             r->setPage(0);
             return r;
         },
         WireEncoder().i32(4).i32(1).i32(10)},
        // Every page asks again for all rows up to it.
        {"ChartThirdPage", 99,
         [] {
             auto r = std::make_unique<UserStageChartRequest>();
             r->stageId = 4;
             // Page 2 gives (2 + 1) * 10 = 30 as the last figure, while the first row stays 1.
             r->setPage(2);
             return r;
         },
         WireEncoder().i32(4).i32(1).i32(30)},
        {"EnterStage", 100,
         [] {
             auto r = std::make_unique<UserStageInRequest>();
             r->stageId = 4;
             return r;
         },
         WireEncoder().i32(4)},
        {"StageLeaders", 101, [] { return std::make_unique<UserStageTopHeadRequest>(); }, WireEncoder()},
    };
}

MESSAGE_REQUEST_SUITE(StageRequests, requestCases());

} // namespace
