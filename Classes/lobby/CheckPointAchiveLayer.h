#pragma once

#include "engine/Layer.h"
#include "engine/Make.h"
#include "engine/WeakRef.h"
#include "net/TaskMessages.h"
#include "widgets/EListView.h"
#include "widgets/EListViewDelegate.h"
#include "widgets/MenuToucheItemDelegate.h"

#include <vector>

namespace engine {
class MenuItem;
class Ref;
} // namespace engine

// The stage dialog's tasks tab: the selected stage's tasks side by side in a horizontal list, each
// with its prize, its text and, by state, a claim button (finished), the claimed stamp (claimed) or
// its progress (running). Claiming a task with a prize plays the prize animation and then asks for
// the prize (128); the answers rebuild the list. A tab without tasks in the store asks for them (98).
class CheckPointAchiveLayer : public engine::Layer, public EListViewDelegate, public MenuToucheItemDelegate
{
public:
    static constexpr int kListPriority = -132;
    static constexpr int kClaimPriority = -133;
    static constexpr int kItemTag = 1000;
    static constexpr int kPrizeTag = 1000;
    static constexpr int kPrizeZ = 11;
    static constexpr int kTextZ = 10;
    static constexpr int kBusySeconds = 5;
    static constexpr float kViewWidth = 865;
    static constexpr float kItemSpacing = 1.09f;
    static constexpr int kRewardFrames = 26;
    static constexpr float kCoinFrameSeconds = 0.05f;
    static constexpr float kDiamondFrameSeconds = 0.03f;
    static const char* const kCellPicture;

    static CheckPointAchiveLayer* create(int stageId);
    // The store's stage tasks of one stage, in store order.
    static std::vector<PackageTask> tasksOfStage(int stageId);

    const char* kindName() const override { return "CheckPointAchiveLayer"; }
    void enter() override;
    void exit() override;

    // Observer of the task answers: rebuilds the list when the store holds tasks of the stage, and
    // ends the busy indicator in every case.
    void onTasks(engine::Ref* object);
    void btnLinQuCallBack(engine::MenuItem* item);

    EListView* getListView() const { return m_pList.get(); }
    const std::vector<PackageTask>& getTasks() const { return m_tasks; }
    int getClaimedTaskId() const { return m_claimTaskId; }

    // EListViewDelegate: nothing to do.
    void scrollViewDidScroll(EListView*) override {}
    void scrollViewDidZoom(EListView*) override {}
    // MenuToucheItemDelegate: a touch on a claim button also reaches the list, so a drag still scrolls.
    bool onToucheBegan(engine::Touch* touch, engine::MenuItem* item) override;
    void onTouchEnded(engine::Touch* touch, engine::MenuItem* item) override;
    void onTouchCancelled(engine::Touch* touch, engine::MenuItem* item) override;
    void onTouchMoved(engine::Touch* touch, engine::MenuItem* item) override;

private:
    friend class engine::MakeAccess;
    CheckPointAchiveLayer() = default;
    bool init(int stageId);
    void buildList();
    engine::Node* makeTask(size_t index, const PackageTask& task);
    void sendClaim(int taskId);

    int m_stageId = 1;
    int m_claimTaskId = -1;
    bool m_bClaiming = false;
    std::vector<PackageTask> m_tasks;
    engine::WeakRef<EListView> m_pList;
};
