/*
 * Checks the building messages against hand-encoded bodies: the list of buildings, and starting,
 * checking and quickly finishing an upgrade. Response rows parse a body and test the resulting
 * fields, request rows compare a filled request with its expected bytes, and both tables go to the
 * shared suite macros.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/MessageCases.h"
#include "net/BuildingMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// Called by the suite macro below. The unnamed namespace matters, since other message tests define
// functions with the same names.
std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        // Only an upgrading building (flag 1) carries its seconds left; any other flag ends the record.
        {"Buildings", 48,
         WireEncoder()
             .i32(3)
             .i32(1).i32(4).i32(0)
             .i32(2).i32(2).i32(1).i32(3600)
             .i32(3).i32(5).i32(2),
         [](BaseResponse* r) {
             auto* m = as<UserBuildInfoResponse>(r);
             ASSERT_NE(m, nullptr);
             // Must stop the check on a wrong size, because the lines below index the list
             // directly.
             ASSERT_EQ(m->builds.size(), 3u);
             EXPECT_EQ(m->builds[0].buildType, 1);
             EXPECT_EQ(m->builds[0].level, 4);
             EXPECT_EQ(m->builds[0].upgrading, 0);
             EXPECT_EQ(m->builds[0].secondsLeft, 0);
             EXPECT_EQ(m->builds[1].buildType, 2);
             EXPECT_EQ(m->builds[1].upgrading, 1);
             // If these seconds were not read, 3600 would be taken for the third building's type.
             EXPECT_EQ(m->builds[1].secondsLeft, 3600);
             EXPECT_EQ(m->builds[2].level, 5);
             EXPECT_EQ(m->builds[2].upgrading, 2);
             // Flag 2 carries no seconds. Reading them anyway would run past the end, as this
             // record closes the body.
             EXPECT_EQ(m->builds[2].secondsLeft, 0);
         }},
        {"NoBuildings", 48, WireEncoder().i32(0),
         [](BaseResponse* r) { EXPECT_TRUE(as<UserBuildInfoResponse>(r)->builds.empty()); }},
        {"UpgradeStarted", 49, WireEncoder().i32(9).i32(1).i32(1800).str("started"),
         [](BaseResponse* r) {
             auto* m = as<UserBuildUpdateResponse>(r);
             ASSERT_NE(m, nullptr);
             // The 9 in front of the result has to be consumed first, or it would land here
             // instead of 1.
             EXPECT_EQ(m->result, 1);
             EXPECT_EQ(m->secondsLeft, 1800);
             EXPECT_EQ(m->message, "started");
         }},
        {"UpgradeChecked", 50, WireEncoder().i32(9).i32(1).i32(0),
         [](BaseResponse* r) {
             auto* m = as<UserBuildCheckResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->result, 1);
             EXPECT_EQ(m->secondsLeft, 0);
         }},
        {"UpgradeFinishedQuickly", 51, WireEncoder().i32(9).i32(2).i32(17),
         [](BaseResponse* r) {
             auto* m = as<UserBuildQuickResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->result, 2);
             // Seconds are read with result 2 as well, so the result does not shorten this body.
             EXPECT_EQ(m->secondsLeft, 17);
         }},
    };
}

MESSAGE_RESPONSE_SUITE(BuildingResponses, responseCases());

// The two-field rows use different values, such as 3 and 6, so swapped fields would show.
std::vector<msgtest::RequestCase> requestCases()
{
    return {
        {"Upgrade", 49,
         [] {
             auto r = std::make_unique<UserBuildUpdateRequest>();
             r->buildType = 3;
             r->targetLevel = 6;
             return r;
         },
         WireEncoder().i32(3).i32(6)},
        {"CheckUpgrade", 50,
         [] {
             auto r = std::make_unique<UserBuildCheckRequest>();
             r->buildType = 4;
             return r;
         },
         WireEncoder().i32(4)},
        {"FinishUpgradeQuickly", 51,
         [] {
             auto r = std::make_unique<UserBuildQuickRequest>();
             r->buildType = 2;
             r->diamonds = 12;
             return r;
         },
         WireEncoder().i32(2).i32(12)},
    };
}

MESSAGE_REQUEST_SUITE(BuildingRequests, requestCases());

} // namespace
