/*
 * Checks that the same task list is read correctly from three different replies. Task records vary
 * in length, because the kind decides whether progress figures are present. The builders mirror
 * that: a head, progress where it applies, then the prizes. threeTasks() joins one record of each
 * kind tried, and expectTasks() holds the matching expectations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/MessageCases.h"
#include "net/TaskMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// A task up to its kind; a counted task (kind 1) then carries progress made and needed, every task
// then its prize list.
WireEncoder taskHead(int32_t taskId, int32_t stageId, int32_t state, int32_t kind)
{
    // The order is ten times the task id, so task 7 carries 70 and a mix-up of the two would show.
    return WireEncoder().i32(taskId).i32(taskId * 10).str("Win 3 games").str("at any table").i32(5).i32(stageId).i32(state).i32(kind);
}

// Writes the number of prizes, then kind and amount of each. An empty list still gives a 0, which
// the reader needs in every task.
WireEncoder prizes(const std::vector<std::pair<int32_t, int32_t>>& list)
{
    WireEncoder e;
    e.i32(static_cast<int32_t>(list.size()));
    for (const auto& [kind, amount] : list) {
        e.i32(kind).i32(amount);
    }
    return e;
}

WireEncoder countedTask() { return taskHead(7, 0, 0, 1).i32(2).i32(3).append(prizes({{0, 500}, {-1, 2}})); }
WireEncoder plainTask() { return taskHead(8, 4, 1, 0).append(prizes({{12, 1}})); }
// Kind 2 carries no progress either. A reader that looked for it here would take the prize count
// for progress and run out of step.
WireEncoder otherKindTask() { return taskHead(9, 4, 2, 2).append(prizes({})); }

// Depends on the order of tasks in threeTasks(). A failed ASSERT leaves only this function and not
// its caller, so the checks call it last.
void expectTasks(const std::vector<PackageTask>& tasks)
{
    ASSERT_EQ(tasks.size(), 3u);
    const PackageTask& counted = tasks[0];
    EXPECT_EQ(counted.taskId, 7);
    EXPECT_EQ(counted.order, 70);
    EXPECT_EQ(counted.title, "Win 3 games");
    EXPECT_EQ(counted.description, "at any table");
    EXPECT_EQ(counted.value, 5);
    EXPECT_EQ(counted.stageId, 0);
    EXPECT_EQ(counted.state, PackageTask::kStateOpen);
    EXPECT_EQ(counted.kind, 1);
    EXPECT_EQ(counted.progressMade, 2);
    EXPECT_EQ(counted.progressNeeded, 3);
    ASSERT_EQ(counted.prizes.size(), 2u);
    EXPECT_EQ(counted.prizes[1].kind, -1);
    EXPECT_EQ(counted.prizes[1].amount, 2);

    const PackageTask& plain = tasks[1];
    EXPECT_EQ(plain.stageId, 4);
    EXPECT_EQ(plain.state, PackageTask::kStateFinished);
    // Nothing is sent for these two in a task of kind 0. They have to be 0 and not the 2 and 3 of
    // the counted task before it.
    EXPECT_EQ(plain.progressMade, 0);
    EXPECT_EQ(plain.progressNeeded, 0);
    ASSERT_EQ(plain.prizes.size(), 1u);
    EXPECT_EQ(plain.prizes[0].kind, 12);

    EXPECT_EQ(tasks[2].kind, 2);
    EXPECT_EQ(tasks[2].state, PackageTask::kStateClaimed);
    EXPECT_TRUE(tasks[2].prizes.empty());
}

WireEncoder threeTasks() { return WireEncoder().records32({countedTask(), plainTask(), otherKindTask()}); }

std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"CurrentTasks", 129, threeTasks(), [](BaseResponse* r) { expectTasks(as<UserCurrentTaskResponse>(r)->tasks); }},
        {"PrizeClaimed", 128, threeTasks(), [](BaseResponse* r) { expectTasks(as<UserFinishTaskResponse>(r)->tasks); }},
        {"Progress", 130, WireEncoder().i32(3).boolean(true).append(threeTasks()),
         [](BaseResponse* r) {
             auto* m = as<UserSubmitTaskResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->value, 3);
             EXPECT_TRUE(m->flag);
             expectTasks(m->tasks);
         }},
        {"NoTasks", 129, WireEncoder().i32(0), [](BaseResponse* r) { EXPECT_TRUE(as<UserCurrentTaskResponse>(r)->tasks.empty()); }},
    };
}

MESSAGE_RESPONSE_SUITE(TaskResponses, responseCases());

std::vector<msgtest::RequestCase> requestCases()
{
    return {
        {"ClaimPrize", 128,
         [] {
             auto r = std::make_unique<UserTaskPrizeRequest>();
             r->taskId = 7;
             return r;
         },
         WireEncoder().i32(7)},
        {"StageTasks", 98,
         [] {
             auto r = std::make_unique<UserStageTaskRequest>();
             r->stageId = 4;
             return r;
         },
         WireEncoder().i32(4)},
    };
}

MESSAGE_REQUEST_SUITE(TaskRequests, requestCases());

} // namespace
