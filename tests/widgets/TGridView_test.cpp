/*
 * Drives a recycling grid view, a list base built on it and a tab holder through a small engine
 * scene. The grid pulls its counts, sizes and cells from a stub source and reports taps back to
 * the same object, which records them. Grid tests set the source's fields, build the grid, then
 * scroll, tap, insert or reload and compare cell positions. Container y grows upwards, so with the
 * default order row 0 has the highest y, and scrolling towards the last row raises the offset from
 * a negative value to 0.
 */
#include "common/WidgetTestFixture.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/TableViewCell.h"
#include "engine/Widget.h"
#include "widgets/ScrollListBase.h"
#include "widgets/TGridView.h"
#include "widgets/TabHoler.h"

#include <gtest/gtest.h>
#include <vector>

using engine::Point;
using engine::Rect;
using engine::Size;
using engine::TableViewCell;

namespace {

// Cells of 100 x 50 in three columns; counts the cells it was asked for and the taps it heard.
struct Source : TGridViewDataSource, TGridViewDelegate
{
    unsigned int cells = 7;
    unsigned int columns = 3;
    int gap = 0;
    int asked = 0;
    std::vector<Point> taps; // (row, column)
    Size cellSizeForGridView(TGridView*) override { return Size(100, 50); }
    TableViewCell* gridCellAtIndex(TGridView* view, unsigned int, unsigned int) override
    {
        // Counts each request, whether it is met by a recycled cell or a new one, so the count
        // rises on scrolling even when no cell is created.
        ++asked;
        TableViewCell* cell = view->dequeueCell();
        // The queue gives null when no cell is free to reuse.
        return cell != nullptr ? cell : TableViewCell::create();
    }
    unsigned int numberOfCellsInGridView(TGridView*) override { return cells; }
    unsigned int numberOfColumnOfRowInGridView(TGridView*) override { return columns; }
    int gapBetweenRowsInGridView(TGridView*) override { return gap; }
    void scrollViewDidScroll(EListView*) override {}
    void scrollViewDidZoom(EListView*) override {}
    void gridCellTouched(TGridView*, TableViewCell*, unsigned int row, unsigned int column) override
    {
        taps.push_back(Point(float(row), float(column)));
    }
    void gridViewContentOffset(TGridView*, float) override {}
};

class GridViewTest : public WidgetTestFixture
{
protected:
    // A 400 x 200 grid at (100, 100).
    TGridView* makeGrid()
    {
        grid = TGridView::create(&source, Size(400, 200));
        grid->setDelegate(&source);
        grid->setPosition(Point(100, 100));
        engine::Layer* screen = engine::Layer::create();
        screen->addChild(grid);
        startSceneWith(screen);
        // The first load reads the source here, so a test must set its cells, columns and gap
        // before calling makeGrid.
        grid->reloadData();
        return grid;
    }
    // Every cell whose rectangle meets the visible part of the container has a cell in sight.
    void expectVisibleCellsShown()
    {
        const Point offset = grid->getContentOffset();
        // The offset is where the container's origin sits in the view, so its negative is the
        // lower left corner of what is seen: offset -300 shows y 300 to 500.
        const Rect visible(-offset.x, -offset.y, 400, 200);
        for (unsigned int i = 0; i < source.cells; ++i) {
            const Point at = grid->positionOfIndex(i);
            const Rect cell(at.x, at.y, 100, 50);
            // Strict on both sides: a row that merely touches the edge of the view need not have a
            // cell. Only y is compared, as the columns fit the width.
            const bool inSight = cell.maxY() > visible.minY() && cell.minY() < visible.maxY();
            unsigned int row = 0, column = 0;
            grid->convertIndexToRowColumn(i, row, column);
            if (inSight) {
                EXPECT_NE(grid->cellAtIndex(row, column), nullptr) << "index " << i << " offset " << offset.y;
            }
        }
    }
    Source source;
    TGridView* grid = nullptr;
};

TEST_F(GridViewTest, SevenCellsInThreeColumnsMakeThreeRowsFromTheTop)
{
    makeGrid();
    EXPECT_EQ(grid->getContentSize(), Size(400, 200)) << "150 points of rows raised to the view height";
    struct Case {
        unsigned int index, row, column;
        // Lower left corner in the container. Index 4 is row 1, column 1: x = 25 + (100 + 25) =
        // 150, y = 200 - 2 x 50 = 100.
        Point at;
    };
    // Column spacing (400 - 3 x 100) / 4 = 25.
    const Case cases[] = { { 0, 0, 0, Point(25, 150) }, { 2, 0, 2, Point(275, 150) }, { 4, 1, 1, Point(150, 100) },
        { 6, 2, 0, Point(25, 50) } };
    for (const Case& c : cases) {
        TableViewCell* cell = grid->cellAtIndex(c.row, c.column);
        ASSERT_NE(cell, nullptr) << c.index;
        EXPECT_EQ(cell->getIdx(), c.index);
        EXPECT_EQ(cell->getPosition(), c.at) << c.index;
    }
    // Index 7 would be here, but the last of the seven cells is index 6.
    EXPECT_EQ(grid->cellAtIndex(2, 1), nullptr);
    EXPECT_EQ(grid->usedCellCount(), 7u);
}

TEST_F(GridViewTest, NoCellsShowNothingAndAskForNone)
{
    source.cells = 0;
    makeGrid();
    grid->reloadData();
    EXPECT_EQ(source.asked, 0);
    EXPECT_EQ(grid->usedCellCount(), 0u);
}

TEST_F(GridViewTest, ZeroColumnsShowNothing)
{
    source.columns = 0;
    makeGrid();
    EXPECT_EQ(source.asked, 0);
    EXPECT_EQ(grid->usedCellCount(), 0u);
}

TEST_F(GridViewTest, TapReportsTheCellStrictlyUnderIt)
{
    makeGrid();
    struct Case {
        Point world;
        bool reported;
        Point rowColumn;
    };
    // The grid is at (100, 100); cell 4 spans x 250..350, y 200..250 on screen.
    const Case cases[] = {
        { Point(300, 225), true, Point(1, 1) },
        { Point(140, 275), true, Point(0, 0) },
        { Point(240, 225), false, Point() }, // the spacing between columns 0 and 1
        { Point(300, 160), false, Point() }, // row 2 has no cell in column 1
    };
    for (const Case& c : cases) {
        source.taps.clear();
        tap(c.world);
        ASSERT_EQ(source.taps.size(), c.reported ? 1u : 0u) << c.world.x << "," << c.world.y;
        if (c.reported) {
            EXPECT_EQ(source.taps[0], c.rowColumn);
        }
    }
    source.taps.clear();
    // Both ends lie inside cell 4, so it is the movement and not leaving the cell that cancels the
    // tap.
    drag(Point(300, 225), Point(300, 215), 4);
    EXPECT_TRUE(source.taps.empty()) << "a touch that moved is no tap";
}

TEST_F(GridViewTest, ScrollingRecyclesCellsOutOfSight)
{
    source.cells = 30; // ten rows, 500 points
    makeGrid();
    EXPECT_EQ(grid->getContentOffset(), Point(0, -300)) << "the first row at the top";
    expectVisibleCellsShown();
    const int askedAtStart = source.asked;
    grid->setContentOffset(Point(0, 0));
    expectVisibleCellsShown();
    // The 200-point view holds four rows, 12 cells; the bound leaves room for one more row.
    EXPECT_LE(grid->usedCellCount(), 15u);
    EXPECT_GT(source.asked, askedAtStart);
    EXPECT_EQ(grid->cellAtIndex(0, 0), nullptr) << "the first row was recycled";
    EXPECT_GE(grid->usedCellCount() + grid->freeCellCount(), 12u);
}

TEST_F(GridViewTest, RowGapsLeaveNoRowInSightEmpty)
{
    source.cells = 60;
    source.gap = 10;
    makeGrid();
    // Rows repeat every 60 points, not 50, so a row search that forgot the gap would drift further
    // off with each row. The offset -433 is a multiple of neither, so the edges of the view are
    // also tried away from row boundaries.
    for (float y : { -1000.0f, -700.0f, -433.0f, -120.0f, 0.0f }) {
        grid->setContentOffset(Point(0, y));
        expectVisibleCellsShown();
    }
}

TEST_F(GridViewTest, ReloadAfterMoreRowsKeepsRowsInSight)
{
    source.cells = 30;
    makeGrid();
    grid->setContentOffset(Point(0, 0)); // the last rows in sight
    // Taken as a world position before the reload, because the cell's place in the container
    // changes: row 9 goes from y 0 to y 150 when three rows are added. The offset has to drop by
    // the same 150 for the row to stay put on screen.
    const Point before = grid->cellAtIndex(9, 2)->convertToWorldSpace(Point());
    source.cells = 39;
    grid->reloadData();
    TableViewCell* cell = grid->cellAtIndex(9, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->convertToWorldSpace(Point()), before);
    // 39 cells in three columns make 13 rows of 50.
    EXPECT_EQ(grid->getContentSize().height, 650);
}

TEST_F(GridViewTest, InsertAndRemoveShiftTheCellsAfter)
{
    makeGrid();
    // The source must already count the new cell when the grid is told of the insertion.
    source.cells = 8;
    grid->insertCellAtIndex(0, 1);
    // The old last cell, index 6, has become index 7 and moved from column 0 to column 1 of row 2.
    EXPECT_EQ(grid->cellAtIndex(2, 1)->getIdx(), 7u);
    EXPECT_EQ(grid->cellAtIndex(2, 1)->getPosition(), Point(150, 50));
    // This cell was at column 1 before the insertion, so the removal brings it back there.
    // Comparing pointers shows that the cell itself moved and was not replaced.
    TableViewCell* second = grid->cellAtIndex(0, 2);
    grid->removeCellAtIndex(0, 1);
    EXPECT_EQ(grid->cellAtIndex(0, 1), second);
    EXPECT_EQ(second->getPosition(), Point(150, 150));
}

TEST_F(GridViewTest, BottomUpOrderPutsRowZeroAtTheBottom)
{
    makeGrid();
    // Takes effect on the loaded cells without a call to reloadData. Row 0 now starts at y 0, and
    // row 2 at 2 x 50 = 100.
    grid->setVerticalFillOrder(kTGridViewFillBottomUp);
    EXPECT_EQ(grid->cellAtIndex(0, 0)->getPosition(), Point(25, 0));
    EXPECT_EQ(grid->cellAtIndex(2, 0)->getPosition(), Point(25, 100));
}

// ---- list base

struct CardList : ScrollListBase
{
    int drawn = 0;
    int touched = 0;
    void showCellCon(TableViewCell* cell, unsigned int, unsigned int) override
    {
        ++drawn;
        // Adds exactly one child per drawing, so a cell reused without being emptied would show
        // two or more.
        cell->addChild(engine::Node::create());
    }
    void gridCellTouched(TGridView*, TableViewCell*, unsigned int, unsigned int) override { ++touched; }
};

TEST_F(GridViewTest, ListBaseBuildsItsGridOnTheContentLayer)
{
    CardList list;
    engine::Layer* layer = engine::Layer::create();
    startSceneWith(layer);
    list.setContentLayer(layer);
    list.setLeftDownPoint(Point(40, 60));
    list.setListContentSize(Size(400, 200));
    list.setItemSize(Size(100, 50));
    list.setNumOfColumOfRow(3);
    list.setListItemNum(30);
    // Reads the values set above and draws the first cells before it returns, as the drawn count
    // shows.
    TGridView* first = list.createGridView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), layer);
    EXPECT_EQ(first->getPosition(), Point(40, 60));
    EXPECT_EQ(first->getTouchPriority(), ScrollListBase::kGridTouchPriority);
    EXPECT_EQ(first->getDataSource(), &list);
    EXPECT_GT(list.drawn, 0);
    first->setContentOffset(Point(0, 0));
    for (engine::Node* child : first->getContainer()->children()) {
        EXPECT_EQ(child->childCount(), 1u) << "a recycled cell is emptied before it is drawn again";
    }
    // Grid origin plus the column spacing of 25 plus half a cell: the centre of the bottom row's
    // first cell at offset 0.
    tap(Point(40 + 25 + 50, 60 + 25));
    EXPECT_EQ(list.touched, 1);

    TGridView* second = list.createGridView();
    EXPECT_NE(second, first);
    EXPECT_EQ(layer->childCount(), 1u) << "the old grid is gone";
}

// ---- tab holder

TEST_F(GridViewTest, MenuTabsShowOnlyTheChosenContent)
{
    struct Case {
        int tabs; // configured
        int chosen;
        int shown; // -1: none
    };
    // The last two choose a tab with no content: one just past the two configured, one past all
    // four. Every content is then hidden and every item stays enabled, since no index equals the
    // choice.
    const Case cases[] = { { 4, 0, 0 }, { 4, 3, 3 }, { 2, 2, -1 }, { 4, 7, -1 } };
    for (const Case& c : cases) {
        TabHoler* holder = TabHoler::create();
        std::vector<engine::MenuItem*> items;
        std::vector<engine::Node*> contents;
        for (int i = 0; i < c.tabs; ++i) {
            items.push_back(engine::MenuItem::create(Size(10, 10)));
            contents.push_back(engine::Node::create());
            holder->setTabMenuItem(i, items.back());
            holder->setTabContent(i, contents.back());
        }
        holder->showMenuTabByTabType(c.chosen);
        for (int i = 0; i < c.tabs; ++i) {
            EXPECT_EQ(contents[size_t(i)]->isVisible(), i == c.shown) << c.chosen << " tab " << i;
            EXPECT_EQ(items[size_t(i)]->isEnabled(), i != c.chosen) << c.chosen << " tab " << i;
        }
    }
}

TEST_F(GridViewTest, WidgetTabsDisableOrLockTheChosenButton)
{
    struct Case {
        bool visibleButtons;
        int chosen;
    };
    // The choice -1 matches no button, so all of them must stay enabled.
    const Case cases[] = { { false, 1 }, { true, 1 }, { false, -1 } };
    for (const Case& c : cases) {
        TabHoler* holder = TabHoler::create();
        std::vector<engine::Widget*> buttons;
        for (int i = 0; i < TabHoler::kTabCount; ++i) {
            buttons.push_back(engine::Widget::create());
            // Touch is switched on first so that the visible mode can be seen to take it from the
            // chosen button alone.
            buttons.back()->setTouchEnabled(true);
            holder->setTabButton(i, buttons.back());
        }
        holder->setIsBtnVisible(c.visibleButtons);
        holder->showTabByTabType(c.chosen);
        for (int i = 0; i < TabHoler::kTabCount; ++i) {
            const bool chosen = i == c.chosen;
            // With visible buttons the chosen one stays enabled and only stops taking touches;
            // otherwise it is disabled as a whole.
            if (c.visibleButtons) {
                EXPECT_EQ(buttons[size_t(i)]->isTouchEnabled(), !chosen) << i;
                EXPECT_TRUE(buttons[size_t(i)]->isEnabled()) << i;
            } else {
                EXPECT_EQ(buttons[size_t(i)]->isEnabled(), !chosen) << i;
            }
        }
    }
}

} // namespace
