#pragma once

#include "engine/Layer.h"
#include "engine/Make.h"
#include "widgets/TGridViewDataSource.h"
#include "widgets/TGridViewDelegate.h"

class TGridView;

// The list in the hall's horn dialog: the own accepted horn lines of the session, one per row of a
// 630 x 268 grid at (170, 195) (cells of 630 x 65, layout "ui/room_chat_unit.json"). It takes its
// touches at -1001; a tap on a row does nothing.
class HallChatHornContentLayer : public engine::Layer, public TGridViewDataSource, public TGridViewDelegate
{
public:
    static constexpr int kTouchPriority = -1001;
    static constexpr float kWidth = 630;
    static constexpr float kHeight = 268;
    static constexpr float kCellHeight = 65;
    static constexpr float kLayoutDrop = 35;

    static HallChatHornContentLayer* create();

    const char* kindName() const override { return "HallChatHornContentLayer"; }

    TGridView* getGridView() const { return m_pGrid; }

    engine::Size cellSizeForGridView(TGridView* view) override;
    engine::TableViewCell* gridCellAtIndex(TGridView* view, unsigned int row, unsigned int column) override;
    unsigned int numberOfCellsInGridView(TGridView* view) override;
    unsigned int numberOfColumnOfRowInGridView(TGridView* view) override;
    int gapBetweenRowsInGridView(TGridView* view) override;
    void scrollViewDidScroll(EListView*) override {}
    void scrollViewDidZoom(EListView*) override {}
    void gridCellTouched(TGridView*, engine::TableViewCell*, unsigned int, unsigned int) override {}
    void gridViewContentOffset(TGridView*, float) override {}

private:
    friend class engine::MakeAccess;
    HallChatHornContentLayer() = default;
    bool init();

    TGridView* m_pGrid = nullptr;
};
