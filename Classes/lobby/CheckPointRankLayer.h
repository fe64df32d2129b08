#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Make.h"
#include "engine/WeakRef.h"
#include "net/SocialRecords.h"
#include "widgets/EListView.h"
#include "widgets/EListViewDelegate.h"
#include "widgets/EListViewHeadDelegate.h"
#include "widgets/EListViewRootDelegate.h"
#include "widgets/MenuToucheItemDelegate.h"

#include <vector>

namespace engine {
class MenuItem;
class Ref;
} // namespace engine

// The stage dialog's chart tab: the stage's best players side by side in a horizontal list, each with
// rank medal or number, portrait (opening the player's profile), name and honour (the charm). Entering
// asks for the first ten rows (99); pulling past the end asks for ten rows more each time, all rows from
// the first, and the list keeps its place when the longer chart arrives.
class CheckPointRankLayer : public engine::Layer,
                            public EListViewDelegate,
                            public EListViewHeadDelegate,
                            public EListViewRootDelegate,
                            public MenuToucheItemDelegate
{
public:
    static constexpr int kListPriority = -132;
    static constexpr int kItemPriority = -133;
    static constexpr int kItemTag = 1000;
    static constexpr int kMarkZ = 100;
    static constexpr int kBusySeconds = 5;
    static constexpr float kViewWidth = 865;
    static constexpr float kItemSpacing = 1.09f;
    static constexpr float kPortraitSize = 148;

    static CheckPointRankLayer* create(int stageId);

    const char* kindName() const override { return "CheckPointRankLayer"; }
    void enter() override;
    void exit() override;

    // Observer of the chart answer: rebuilds the list when the store holds rows, and ends the busy
    // indicator in every case.
    void onCharts(engine::Ref* object);
    void btnItemClickBack(engine::MenuItem* item);

    EListView* getListView() const { return m_pList.get(); }
    const engine::Point& getRememberedOffset() const { return m_rememberedOffset; }
    bool isListBusy() const { return m_bListBusy; }

    void scrollViewDidScroll(EListView*) override {}
    void scrollViewDidZoom(EListView*) override {}
    void onListHeadCallBack(EListView* view) override;
    void onListRootCallBack(EListView* view) override;
    bool onToucheBegan(engine::Touch* touch, engine::MenuItem* item) override;
    void onTouchEnded(engine::Touch* touch, engine::MenuItem* item) override;
    void onTouchCancelled(engine::Touch* touch, engine::MenuItem* item) override;
    void onTouchMoved(engine::Touch* touch, engine::MenuItem* item) override;

private:
    friend class engine::MakeAccess;
    CheckPointRankLayer() = default;
    bool init(int stageId);
    void buildList();
    engine::Node* makeRow(size_t index, const PackageUserTop& row);
    void askForRows();

    int m_stageId = 1;
    engine::Point m_rememberedOffset;
    bool m_bListBusy = false;
    std::vector<PackageUserTop> m_rows;
    engine::WeakRef<EListView> m_pList;
};
