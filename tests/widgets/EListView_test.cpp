/*
 * Drives scrolling lists with simulated fingers and frames, and checks how far the content moves,
 * when a pull past an end starts a load, and how a menu shares touches with its list. One fixture
 * builds a list showing the top of its content and counts the listeners' calls; the other adds a
 * menu with one button, whose delegate passes touches on to the list. Offsets rise as the finger
 * moves up. Flings and bounces need frames to play out, so time is run on before a resting place
 * is checked.
 */
#include "common/WidgetTestFixture.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/ScissorStack.h"
#include "engine/Touch.h"
#include "widgets/EListView.h"
#include "widgets/MenuExt.h"

#include <gtest/gtest.h>
#include <vector>

using engine::Point;
using engine::Size;

namespace {

// Counts what the list's listeners hear.
struct Listeners : EListViewDelegate, EListViewHeadDelegate, EListViewRootDelegate
{
    int scrolls = 0;
    int zooms = 0;
    int heads = 0;
    int roots = 0;
    void scrollViewDidScroll(EListView*) override { ++scrolls; }
    void scrollViewDidZoom(EListView*) override { ++zooms; }
    void onListHeadCallBack(EListView*) override { ++heads; }
    void onListRootCallBack(EListView*) override { ++roots; }
};

// A screen's menu listener: forwards every touch to the list, as list screens do.
struct Forwarder : MenuToucheItemDelegate
{
    EListView* list = nullptr;
    // Only a touch that lands in the list's window is begun there, but the answer is true either
    // way. Moves, ends and cancels are passed on unchecked, so a drag that leaves the window still
    // reaches the list.
    bool onToucheBegan(engine::Touch* touch, engine::MenuItem*) override
    {
        if (list->viewScreenRect().containsPoint(touch->getLocation())) {
            list->touchBegan(touch);
        }
        return true;
    }
    void onTouchMoved(engine::Touch* touch, engine::MenuItem*) override { list->touchMoved(touch); }
    void onTouchEnded(engine::Touch* touch, engine::MenuItem*) override { list->touchEnded(touch); }
    void onTouchCancelled(engine::Touch* touch, engine::MenuItem*) override { list->touchCancelled(touch); }
};

class ListViewTest : public WidgetTestFixture
{
protected:
    // A vertical view of 400 x 300 at (100, 100) on a container of 400 x `height`, showing its top.
    EListView* makeList(float height = 1000, bool withPulls = true)
    {
        registerPicture("pic/GY_jiantou.png", Size(40, 40));
        registerPicture("pic/loading.png", Size(30, 30));
        engine::Layer* screen = engine::Layer::create();
        list = EListView::create(Size(400, 300));
        list->setDirection(kEListViewDirectionVertical);
        list->setContentSize(Size(400, height));
        list->setPosition(Point(100, 100));
        list->setDelegate(&heard);
        if (withPulls) {
            list->setListHeadDelegate(&heard);
            list->setListRootDelegate(&heard);
        }
        screen->addChild(list);
        startSceneWith(screen);
        // The lowest offset shows the top of the content. It is view height less content height:
        // 300 - 1000 = -700 by default, and 300 - 100 = 200 for content 100 high.
        list->setContentOffset(list->minContainerOffset());
        return list;
    }
    float offsetY() const { return list->getContentOffset().y; }
    // Down, a first move that only starts the drag, then a move by dy; the finger stays down.
    void startDrag(float dy, int id = 1)
    {
        touchDown(id, Point(300, 300));
        // Ten points is over the minimum drag, so this move is taken as the start. The list then
        // follows from y 290, and a test has to lift the finger at 290 + dy.
        touchMove(id, Point(300, 290));
        touchMove(id, Point(300, 290 + dy));
    }

    EListView* list = nullptr;
    Listeners heard;
};

// The release keeps the last move's 64 points as the speed: the first frame moves by all of it,
// each later one by half the step before. Drag and fling together make 190 of the 700 points there
// are to scroll, so no bounce mixes in.
TEST_F(ListViewTest, FlingHalvesItsSpeedEveryFrameAndStops)
{
    makeList();
    const float start = offsetY();
    startDrag(64);
    ASSERT_FLOAT_EQ(offsetY(), start + 64);
    touchUp(1, Point(300, 354));
    const float steps[] = { 64, 32, 16, 8, 4, 2 };
    float expected = start + 64;
    for (float step : steps) {
        this->step();
        expected += step;
        EXPECT_FLOAT_EQ(offsetY(), expected);
    }
    // 64 + 32 + 16 + 8 + 4 + 2 = 126; a speed of 1 makes no further step.
    EXPECT_FLOAT_EQ(offsetY(), start + 64 + 126);
    EXPECT_FALSE(list->isDeaccelerating());
    runFrames(5);
    EXPECT_FLOAT_EQ(offsetY(), start + 64 + 126);
}

TEST_F(ListViewTest, ShortDragsNeitherMoveNorCount)
{
    struct Case {
        float firstMove;
        bool moved;
    };
    // 7/160 inch at 160 dpi is 7 points; the first accepted move only starts the drag.
    const Case cases[] = { { 6, false }, { -6, false }, { 8, true }, { -8, true } };
    for (const Case& c : cases) {
        makeList();
        const float start = offsetY();
        touchDown(1, Point(300, 250));
        touchMove(1, Point(300, 250 + c.firstMove));
        EXPECT_EQ(list->isTouchMoved(), c.moved) << c.firstMove;
        EXPECT_FLOAT_EQ(offsetY(), start) << c.firstMove;
        touchMove(1, Point(300, 250 + c.firstMove + 10));
        // Only the second move's own distance counts: after 8 the offset grows by 10, not 18.
        // After 6 the finger is 16 from where it went down, but that move can at most begin the
        // drag, so nothing shifts yet.
        EXPECT_FLOAT_EQ(offsetY(), start + (c.moved ? 10 : 0)) << c.firstMove;
        touchUp(1, Point(300, 250 + c.firstMove + 10));
        runSeconds(1);
    }
}

// The pull must be more than 100 points: 100 bounces back, 101 starts a refresh. The listener is
// called at the release, before any further frame runs.
TEST_F(ListViewTest, HeadPullPastThresholdRefreshesAndEndsByItself)
{
    struct Case {
        float pull;
        bool refresh;
    };
    const Case cases[] = { { 100, false }, { 101, true } };
    for (const Case& c : cases) {
        heard = Listeners();
        makeList();
        const float rest = offsetY();
        startDrag(-c.pull);
        touchUp(1, Point(300, 290 - c.pull));
        EXPECT_EQ(heard.heads, c.refresh ? 1 : 0) << c.pull;
        EXPECT_EQ(heard.roots, 0);
        if (!c.refresh) {
            runSeconds(1);
            EXPECT_FLOAT_EQ(offsetY(), rest);
            continue;
        }
        engine::Node* container = list->getContainer();
        EXPECT_NE(container->getChildByTag(EListView::kTagHeadSpinner), nullptr);
        EXPECT_EQ(container->getChildByTag(EListView::kTagHeadArrow), nullptr);
        EXPECT_TRUE(list->isLoading());
        EXPECT_FALSE(list->isTouchEnabled());
        // The load lasts longer than 1.5 seconds and is over by 2.1, with no notice posted to end
        // it.
        runSeconds(1.5);
        EXPECT_FLOAT_EQ(offsetY(), rest - 100) << "held 100 points down while loading";
        runSeconds(0.6);
        EXPECT_EQ(container->getChildByTag(EListView::kTagHeadSpinner), nullptr);
        EXPECT_FALSE(list->isLoading());
        EXPECT_TRUE(list->isTouchEnabled());
        runSeconds(0.5);
        EXPECT_FLOAT_EQ(offsetY(), rest) << "bounced back";
    }
}

TEST_F(ListViewTest, HeadArrowTurnsOnceWhilePulling)
{
    makeList();
    startDrag(-150);
    engine::Node* arrow = list->getContainer()->getChildByTag(EListView::kTagHeadArrow);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(list->getIsListHeadRotate());
    // Still past the threshold, now 170 points down. A second turn would take the arrow away from
    // 180.
    touchMove(1, Point(300, 120));
    EXPECT_FLOAT_EQ(arrow->getRotation(), 180);
    touchCancel(1);
}

TEST_F(ListViewTest, RootPullWaitsForTheReleaseNotice)
{
    makeList();
    list->setContentOffset(Point(0, 0)); // the bottom in sight
    startDrag(101);
    touchUp(1, Point(300, 391));
    EXPECT_EQ(heard.roots, 1);
    engine::Node* container = list->getContainer();
    EXPECT_FLOAT_EQ(offsetY(), 100);
    runSeconds(5);
    EXPECT_NE(container->getChildByTag(EListView::kTagRootSpinner), nullptr) << "no time-out";
    EXPECT_FALSE(list->isTouchEnabled());
    // A head release leaves a root load alone.
    engine::NotificationCenter::shared().post("LIST_HEAD_RELEASE_NOTIFICATION");
    EXPECT_TRUE(list->isLoading());
    // The notice takes effect inside the post, so spinner and touch are checked without running a
    // frame.
    engine::NotificationCenter::shared().post("LIST_ROOT_RELEASE_NOTIFICATION");
    EXPECT_EQ(container->getChildByTag(EListView::kTagRootSpinner), nullptr);
    EXPECT_TRUE(list->isTouchEnabled());
    EXPECT_FALSE(list->isLoading());
    runSeconds(0.5);
    EXPECT_FLOAT_EQ(offsetY(), 0);
}

// A notice may switch touch back on only when it ends a load; otherwise it would undo a screen's
// own choice to turn touch off.
TEST_F(ListViewTest, ReleaseNoticesLeaveAnIdleListAsItsScreenSetIt)
{
    makeList();
    list->setTouchEnabled(false);
    engine::NotificationCenter::shared().post("LIST_ROOT_RELEASE_NOTIFICATION");
    engine::NotificationCenter::shared().post("LIST_HEAD_RELEASE_NOTIFICATION");
    EXPECT_FALSE(list->isTouchEnabled());
}

// Content 100 high already rests at offset 200, twice the distance that starts a root load on a
// tall list. The offset alone would look like a pull, so neither a tap nor an 80 point drag may be
// taken for one.
TEST_F(ListViewTest, ShortListAtRestStartsNoRootLoad)
{
    makeList(100);
    EXPECT_FLOAT_EQ(offsetY(), 200);
    tap(Point(300, 300));
    drag(Point(300, 300), Point(300, 380), 8);
    runSeconds(1);
    EXPECT_EQ(heard.roots, 0);
    EXPECT_FLOAT_EQ(offsetY(), 200) << "short content sits at the top";
}

TEST_F(ListViewTest, ListWithoutPullListenersShowsNoArrowsOrSpinners)
{
    makeList(1000, false);
    // A pull down from the top, which would bring up the head parts; the second drag does the same
    // at the bottom for the root.
    drag(Point(300, 300), Point(300, 150), 6);
    runSeconds(1);
    list->setContentOffset(Point(0, 0));
    drag(Point(300, 150), Point(300, 300), 6);
    runSeconds(1);
    for (int tag : { EListView::kTagHeadArrow, EListView::kTagHeadSpinner, EListView::kTagRootArrow,
             EListView::kTagRootSpinner }) {
        EXPECT_EQ(list->getContainer()->getChildByTag(tag), nullptr) << tag;
    }
    EXPECT_EQ(heard.heads + heard.roots, 0);
}

// Two fingers moving apart leave the scale at 1, and with a third down the moves do not scroll
// either. Three is the most the list tracks, so the fourth is turned away.
TEST_F(ListViewTest, ThreeFingersMoveNothingAndPinchKeepsScale)
{
    makeList();
    const float start = offsetY();
    touchDown(1, Point(200, 200));
    touchDown(2, Point(300, 300));
    touchMove(2, Point(380, 380));
    EXPECT_FLOAT_EQ(list->getZoomScale(), 1);
    touchDown(3, Point(250, 250));
    EXPECT_EQ(list->trackedTouchCount(), 3u);
    EXPECT_FALSE(touchDown(4, Point(260, 260)).claimedBy(list));
    touchMove(1, Point(200, 260));
    touchMove(3, Point(250, 320));
    EXPECT_FLOAT_EQ(offsetY(), start);
    EXPECT_FLOAT_EQ(list->getZoomScale(), 1);
    for (int id : { 1, 2, 3, 4 }) {
        touchCancel(id);
    }
    EXPECT_EQ(list->trackedTouchCount(), 0u);
}

TEST_F(ListViewTest, TouchOutsideOrHiddenIsRefused)
{
    makeList();
    EXPECT_FALSE(touchDown(1, Point(50, 50)).claimedBy(list));
    touchCancel(1);
    list->setVisible(false);
    EXPECT_FALSE(touchDown(2, Point(300, 300)).claimedBy(list));
    touchCancel(2);
}

TEST_F(ListViewTest, DrawingIsClippedToTheViewOnScreen)
{
    makeList();
    list->getParent()->setScale(1); // the screen layer
    // Drops the records of earlier frames, so a match can only come from the frame stepped next.
    engine::ScissorStack::shared().clearRecords();
    step();
    bool found = false;
    for (const auto& record : engine::ScissorStack::shared().records()) {
        if (record.push && record.requested == engine::Rect(100, 100, 400, 300)) {
            found = true;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(engine::ScissorStack::shared().depth(), 0u);
}

// ---- the list menu over a list

class ListMenuTest : public ListViewTest
{
protected:
    void SetUp() override
    {
        ListViewTest::SetUp();
        makeList(1000, false);
        menu = MenuExt::create();
        // Its position comes to (300, 250) on screen: 100 + 200 across and 100 - 700 + 850 up,
        // below the window's top at 400.
        button = engine::MenuItem::create(Size(200, 100));
        button->setCallback([this](engine::MenuItem*) { ++fired; });
        // In the container's top part, so it is on screen at the list's start.
        button->setPosition(Point(200, 850));
        menu->addChild(button);
        menu->setPosition(Point(0, 0));
        list->addChild(menu);
        forwarder.list = list;
        menu->setDelegate(&forwarder);
        step();
    }
    MenuExt* menu = nullptr;
    engine::MenuItem* button = nullptr;
    Forwarder forwarder;
    int fired = 0;
};

TEST_F(ListMenuTest, DraggedTouchDoesNotFireTheButton)
{
    struct Case {
        Point move;
        bool fires;
        bool listMoves;
    };
    const Case cases[] = {
        { Point(0, 0), true, false },
        { Point(0, 5), true, false }, // shorter than the list's minimum drag
        { Point(15, 15), true, false }, // the list hears moves only once the touch is dragged
        { Point(10, 60), false, true }, // a scroll along the list
        { Point(40, 40), false, true },
    };
    for (const Case& c : cases) {
        list->setContentOffset(list->minContainerOffset());
        fired = 0;
        const Point at = worldCentreOf(button);
        const float start = offsetY();
        EXPECT_TRUE(touchDown(1, at).claimedBy(menu));
        // Split in four because the first accepted move only begins a drag: one jump of the whole
        // distance would leave the offset alone. For (10, 60) each part is (2.5, 15).
        for (int i = 1; i <= 4; ++i) {
            touchMove(1, at + c.move * (i / 4.0f));
        }
        EXPECT_EQ(offsetY() != start, c.listMoves) << c.move.x << "," << c.move.y;
        touchUp(1, at + c.move);
        EXPECT_EQ(fired, c.fires ? 1 : 0) << c.move.x << "," << c.move.y;
        EXPECT_FALSE(menu->isDragged());
        runSeconds(1);
    }
}

TEST_F(ListMenuTest, TouchBesideTheButtonsGoesStraightToTheList)
{
    // The button reaches 100 to each side of its centre, so 150 is beside it, yet x 450 is still
    // in the window.
    const Point at = worldCentreOf(button) + Point(150, 0);
    const auto report = touchDown(1, at);
    EXPECT_FALSE(report.claimedBy(menu));
    EXPECT_TRUE(report.claimedBy(list));
    touchUp(1, at);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
}

// A row scrolled out of the list's window takes no tap there; scrolled back, it does.
TEST_F(ListMenuTest, AButtonScrolledOutOfTheWindowTakesNoTap)
{
    const struct {
        float scrolled; // points the list moved up from its start
        bool fires;
    } cases[] = { { 0, true }, { 300, false }, { 0, true } };
    for (const auto& c : cases) {
        // At 300 the button's centre goes from y 250 to 550, above the window's top at 400. The
        // last row returns to 0, so the refused tap must leave nothing behind that blocks the
        // next.
        list->setContentOffset(list->minContainerOffset() + Point(0, c.scrolled));
        fired = 0;
        tap(worldCentreOf(button));
        EXPECT_EQ(c.fires ? 1 : 0, fired) << c.scrolled;
        runSeconds(1);
    }
}

} // namespace
