#pragma once

#include "engine/Geometry.h"
#include "engine/Make.h"
#include "lobby/StageTabLayer.h"
#include "net/SocialRecords.h"
#include "widgets/EListViewHeadDelegate.h"
#include "widgets/EListViewRootDelegate.h"

#include <vector>

namespace engine {
class MenuItem;
class Ref;
} // namespace engine

// The stage dialog's chart tab: the stage's best players side by side in a horizontal list, each with
// rank medal or number, portrait (opening the player's profile), name and honour (the charm). Entering
// asks for the first ten rows (99); pulling past the end asks for ten rows more each time, all rows from
// the first, and the list keeps its place when the longer chart arrives.
class CheckPointRankLayer : public StageTabLayer, public EListViewHeadDelegate, public EListViewRootDelegate
{
public:
    static constexpr int kItemPriority = -133;
    static constexpr int kMarkZ = 100;
    static constexpr float kPortraitSize = 148;

    static CheckPointRankLayer* create(int stageId);

    const char* kindName() const override { return "CheckPointRankLayer"; }
    void enter() override;

    // Observer of the chart answer: rebuilds the list when the store holds rows, and ends the busy
    // indicator in every case.
    void onCharts(engine::Ref* object);
    void btnItemClickBack(engine::MenuItem* item);

    const engine::Point& getRememberedOffset() const { return m_rememberedOffset; }
    bool isListBusy() const { return m_bListBusy; }

    void onListHeadCallBack(EListView* view) override;
    void onListRootCallBack(EListView* view) override;

private:
    friend class engine::MakeAccess;
    CheckPointRankLayer() = default;
    void buildList();
    engine::Node* makeRow(size_t index, const PackageUserTop& row);
    void askForRows();

    engine::Point m_rememberedOffset;
    bool m_bListBusy = false;
    std::vector<PackageUserTop> m_rows;
};
