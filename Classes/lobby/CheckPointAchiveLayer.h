#pragma once

#include "engine/Make.h"
#include "lobby/StageTabLayer.h"
#include "net/TaskMessages.h"

#include <vector>

namespace engine {
class MenuItem;
class Ref;
} // namespace engine

// The stage dialog's tasks tab: the selected stage's tasks side by side in a horizontal list, each
// with its prize, its text and, by state, a claim button (finished), the claimed stamp (claimed) or
// its progress (running). Claiming a task with a prize plays the prize animation and then asks for
// the prize (128); the answers rebuild the list. A tab without tasks in the store asks for them (98).
class CheckPointAchiveLayer : public StageTabLayer
{
public:
    static constexpr int kClaimPriority = -133;
    static constexpr int kPrizeTag = 1000;
    static constexpr int kPrizeZ = 11;
    static constexpr int kTextZ = 10;
    static constexpr int kRewardFrames = 26;
    static constexpr float kCoinFrameSeconds = 0.05f;
    static constexpr float kDiamondFrameSeconds = 0.03f;

    static CheckPointAchiveLayer* create(int stageId);
    // The store's stage tasks of one stage, in store order.
    static std::vector<PackageTask> tasksOfStage(int stageId);

    const char* kindName() const override { return "CheckPointAchiveLayer"; }
    void enter() override;

    // Observer of the task answers: rebuilds the list when the store holds tasks of the stage, and
    // ends the busy indicator in every case.
    void onTasks(engine::Ref* object);
    void btnLinQuCallBack(engine::MenuItem* item);

    const std::vector<PackageTask>& getTasks() const { return m_tasks; }
    int getClaimedTaskId() const { return m_claimTaskId; }

private:
    friend class engine::MakeAccess;
    CheckPointAchiveLayer() = default;
    void buildList();
    engine::Node* makeTask(size_t index, const PackageTask& task);
    void sendClaim(int taskId);

    int m_claimTaskId = -1;
    bool m_bClaiming = false;
    std::vector<PackageTask> m_tasks;
};
