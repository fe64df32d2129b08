/*
 * Tests scrolling and the reuse of table cells, using real touches and frame steps in a running
 * scene. ScrollViewTest puts a view of 300 by 200 over content 1000 high, on a layer that also
 * takes touches. TableViewTest shows rows supplied by Rows, which counts the cells it makes and
 * reuses and notes the rows touched. In both, y grows upwards, so the top of the content shows at
 * the lowest offset and scrolling down raises the offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/WidgetTestFixture.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewDelegate.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

using engine::Point;
using engine::ScrollView;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;

namespace {
struct ScrollCount : engine::ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
};

// Catches whatever reaches it, to show what a scroll view lets through.
struct Floor : engine::Layer {
    int began = 0;
    bool touchBegan(engine::Touch*) override
    {
        ++began;
        return true;
    }
};

class ScrollViewTest : public WidgetTestFixture
{
protected:
    void SetUp() override
    {
        WidgetTestFixture::SetUp();
        floor = new Floor();
        floor->autorelease();
        floor->setTouchEnabled(true);
        // The floor's 5 stands behind the view's -300, so the floor gets a touch only if the view
        // lets it through.
        floor->setTouchPriority(5);
        engine::Node* content = engine::Node::create();
        content->setContentSize(Size(300, 1000));
        view = ScrollView::create(Size(300, 200), content);
        view->setPosition(Point(100, 100));
        view->setDirection(engine::ScrollDirection::Vertical);
        view->setTouchPriority(-300);
        view->setDelegate(&count);
        floor->addChild(view);
        startSceneWith(floor);
    }

    Floor* floor = nullptr;
    ScrollView* view = nullptr;
    ScrollCount count;
};
} // namespace

TEST_F(ScrollViewTest, OffsetsStayWithinViewMinusContentAndZero)
{
    // The content size is that of the container, not of the visible 300 by 200. The lowest offset
    // is the view minus the content: 200 - 1000 = -800, and 0 in x.
    EXPECT_EQ(Size(300, 1000), view->getContentSize());
    EXPECT_EQ(Point(0, -800), view->minContainerOffset());
    const struct
    {
        Point asked, got;
    } cases[] = {
        { Point(0, 0), Point(0, 0) }, // the bottom of the tall container
        { Point(0, 50), Point(0, 0) },
        { Point(-20, -300), Point(0, -300) },
        { Point(0, -5000), Point(0, -800) }, // the top
    };
    for (const auto& c : cases) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(c.got, view->contentOffset()) << c.asked.x << "," << c.asked.y;
    }

    // Animated: 0.15 s, telling the delegate every step.
    count.scrolls = 0;
    // The move starts from -800, where the last case above left the view.
    view->setContentOffset(Point(0, 0), true);
    runFrames(5); // 5 / 35 s < 0.15 s
    EXPECT_GT(view->contentOffset().y, -800);
    EXPECT_LT(view->contentOffset().y, 0);
    // The sixth step reaches 6 / 35 = 0.17 s, past the 0.15 s, so the view settles exactly on its
    // target. That makes six calls to the delegate, one for each step.
    runFrames(1);
    EXPECT_EQ(Point(0, 0), view->contentOffset());
    EXPECT_EQ(6, count.scrolls);
    runFrames(3);
    EXPECT_EQ(6, count.scrolls) << "nothing more once settled";
}

TEST_F(ScrollViewTest, ClaimsInsideItsViewWithoutSwallowingAndDragsWithinLimits)
{
    view->setContentOffset(Point(0, -400));
    auto report = touchDown(1, Point(150, 150));
    EXPECT_TRUE(report.claimedBy(view));
    EXPECT_TRUE(report.claimedBy(floor)) << "the view never swallows";
    touchMove(1, Point(180, 250)); // vertical only
    // The finger rose by 100, so -400 becomes -300, and its 30 points sideways are ignored. The
    // next move would lead to 350 and is held at 0.
    EXPECT_EQ(Point(0, -300), view->contentOffset());
    touchMove(1, Point(180, 900));
    EXPECT_EQ(Point(0, 0), view->contentOffset());
    touchUp(1, Point(180, 900));

    // The view covers y from 100 to 300, so a touch at 350 is outside, although the content is
    // taller than that.
    EXPECT_FALSE(touchDown(2, Point(150, 350)).claimedBy(view)) << "above the view rectangle";
    touchUp(2, Point(150, 350));
    view->setVisible(false);
    EXPECT_FALSE(tap(Point(150, 150)).claimedBy(view));
    view->setVisible(true);
    view->setTouchEnabled(false);
    // Disabling touches takes the view out of the dispatcher altogether, while hiding it only
    // stops it from claiming.
    EXPECT_FALSE(engine::TouchDispatcher::shared().hasHandler(view));
}

namespace {
struct Rows : engine::TableViewDataSource, engine::TableViewDelegate {
    unsigned int count = 20;
    int made = 0;
    int reused = 0;
    std::vector<unsigned int> touched;
    unsigned int numberOfCells(TableView*) override { return count; }
    Size cellSize(TableView*) override { return Size(850, 190); }
    // Offers a free cell first and makes a new one only when the table has none. The row number is
    // ignored here, so the index read later in tableCellTouched is set by the table.
    TableViewCell* cellAtIndex(TableView* table, unsigned int) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (cell != nullptr) {
            ++reused;
            return cell;
        }
        ++made;
        cell = TableViewCell::create();
        // The tag 42 is how the reuse test finds this child again.
        cell->addChild(engine::Node::create(), 0, 42); // the row's contents, kept on reuse
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

class TableViewTest : public WidgetTestFixture
{
protected:
    void SetUp() override
    {
        WidgetTestFixture::SetUp();
        engine::Layer* layer = engine::Layer::create();
        table = TableView::create(&rows, Size(850, 400));
        table->setTableDelegate(&rows);
        table->setPosition(Point(55, 100));
        table->setTouchPriority(-131);
        layer->addChild(table);
        startSceneWith(layer);
    }

    std::vector<unsigned int> shownIndexes() const
    {
        std::vector<unsigned int> out;
        for (TableViewCell* c : table->shownCells()) {
            out.push_back(c->getIdx());
        }
        return out;
    }

    Rows rows;
    TableView* table = nullptr;
};
} // namespace

TEST_F(TableViewTest, CellsAreMadeForTheVisibleRangeAndReusedWithTheirChildren)
{
    // 400 points of 190-point rows from the top: rows 0, 1 and 2.
    EXPECT_EQ((std::vector<unsigned int> { 0, 1, 2 }), shownIndexes());
    EXPECT_EQ(3, rows.made);
    const Point row0 = table->cellAtIndex(0)->convertToWorldSpace(Point(0, 0));
    EXPECT_EQ(Point(55, 100 + 400 - 190), row0) << "row 0 at the top of the view";

    // Scroll down by five rows: the rows that left are reused for the new ones.
    table->setContentOffset(table->contentOffset() + Point(0, 5 * 190));
    // Five rows are 950 points, so the view now spans 950 to 1350 from the top, and row 7,
    // starting at 1330, just shows. No fourth cell is made, so the cells that left must be free
    // before the new rows are asked for.
    EXPECT_EQ((std::vector<unsigned int> { 5, 6, 7 }), shownIndexes());
    EXPECT_EQ(3, rows.made);
    EXPECT_EQ(3, rows.reused);
    for (TableViewCell* c : table->shownCells()) {
        EXPECT_NE(nullptr, c->getChildByTag(42)) << "a reused cell keeps its children";
    }

    rows.count = 2;
    // The new count takes effect through the reload. Two rows fill 380 of the 400 points, and the
    // gap of 20 is left at the bottom.
    table->reloadData();
    EXPECT_EQ((std::vector<unsigned int> { 0, 1 }), shownIndexes());
    EXPECT_EQ(Point(55, 100 + 400 - 190), table->cellAtIndex(0)->convertToWorldSpace(Point(0, 0)))
        << "a short table still starts at the top";
}

TEST_F(TableViewTest, ATapIsATouchThatNeverMoved)
{
    tap(Point(100, 450)); // row 0
    // The view starts at y 100. Row 0 covers 310 to 500, row 1 covers 120 to 310, and row 2 shows
    // only between 100 and 120.
    tap(Point(100, 110)); // row 2, of which only the top 20 points show
    // Both ends of the drag lie in row 0, so only the movement keeps it from counting as a touch
    // on that row.
    drag(Point(100, 450), Point(100, 460), 2); // moved: a drag, not a tap
    EXPECT_EQ((std::vector<unsigned int> { 0, 2 }), rows.touched);
}
