/*
 * Exercises the widget tree from the outside: touches are sent to a running scene, and the tests
 * compare what listeners heard, which widget was hit, and where things ended up. The fixture puts
 * one group with a screen-sized root panel into the scene, and most tests hang their buttons below
 * that panel. Buttons made with addButton write each event into a shared list together with the
 * focus state at that moment, so a test can compare a whole sequence at once. Animated containers
 * are driven by stepping frames, and layout, text and picture tests read sizes and child nodes
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/WidgetTestFixture.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/LoadingBar.h"
#include "engine/NineSliceSprite.h"
#include "engine/Layer.h"
#include "engine/PageView.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/ScrollPanel.h"
#include "engine/Sprite.h"
#include "engine/TextArea.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/WidgetFinder.h"
#include "engine/WidgetGroup.h"

using engine::Button;
using engine::Layer;
using engine::Node;
using engine::Panel;
using engine::Point;
using engine::Size;
using engine::Widget;
using engine::WidgetGroup;
using engine::WidgetTouchEvent;

namespace {

const char* eventName(WidgetTouchEvent e)
{
    // There is no default case, so a compiler that checks switches over enums can point out a
    // missing name. The return after the switch covers a value outside the enum.
    switch (e) {
    case WidgetTouchEvent::Began:
        return "began";
    case WidgetTouchEvent::Moved:
        return "moved";
    case WidgetTouchEvent::Ended:
        return "ended";
    case WidgetTouchEvent::Cancelled:
        return "cancelled";
    }
    return "?";
}

// The members are public because the lambdas in the hit-testing table reach them through a
// WidgetsTest reference, which protected access would not allow from inside a derived test class.
class WidgetsTest : public WidgetTestFixture
{
public:
    // A running scene with one group whose root panel covers the screen.
    void SetUp() override
    {
        // The base fixture is set up first, before any widget is created or a scene started.
        WidgetTestFixture::SetUp();
        group = WidgetGroup::create();
        root = Panel::create(Size(960, 640));
        root->setName("Panel");
        group->addWidget(root);
        startSceneWith(group);
    }

    Button* addButton(Widget* parent, const std::string& name, const Point& at, const Size& size, int z = 0)
    {
        Button* b = Button::create();
        b->setName(name);
        b->setSize(size);
        b->setPosition(at);
        parent->addChildWidget(b, z);
        // The listener is attached last, and a test that assigns its own onTouchEvent afterwards
        // replaces this one.
        record(b);
        return b;
    }

    // Logs "name event focused=0|1" for every event the widget's listener hears.
    void record(Widget* w)
    {
        w->onTouchEvent = [this](Widget* sender, WidgetTouchEvent e) {
            // Focus is read while the listener runs, so the log shows whether focus changed before
            // or after the event was sent.
            events.push_back(sender->getName() + " " + eventName(e) + " focused=" + (sender->isFocused() ? "1" : "0"));
        };
    }

    WidgetGroup* group = nullptr;
    // The group asked in the hit-testing table. It is usually the main group, but a case may point
    // it at another one.
    WidgetGroup* hitGroup = nullptr;
    Panel* root = nullptr;
    std::vector<std::string> events;
};

} // namespace

TEST_F(WidgetsTest, ReleaseInsideEndsAndOutsideCancelsWithFocusClearedFirst)
{
    Button* ok = addButton(root, "btnOk", Point(480, 320), Size(100, 50));

    // Inside the whole way.
    EXPECT_TRUE(tapWidget("btnOk").claimedBy(group));
    EXPECT_EQ((std::vector<std::string> { "btnOk began focused=1", "btnOk ended focused=0" }), events);

    // Down inside, out (focus follows), back in, out, up outside: the moves keep coming to the button.
    events.clear();
    // The button covers x 430 to 530 and y 295 to 345. So (600, 320) is outside, (490, 330) inside
    // and (700, 500) outside again, and focus goes off, on and off with them.
    touchDown(1, Point(480, 320));
    touchMove(1, Point(600, 320));
    EXPECT_FALSE(ok->isFocused());
    touchMove(1, Point(490, 330));
    EXPECT_TRUE(ok->isFocused());
    touchMove(1, Point(700, 500));
    touchUp(1, Point(700, 500));
    EXPECT_EQ((std::vector<std::string> { "btnOk began focused=1", "btnOk moved focused=0", "btnOk moved focused=1",
                  "btnOk moved focused=0", "btnOk cancelled focused=0" }),
        events);
    // The start position is kept from the press and is not changed by later moves, while the other
    // two hold the last points reported.
    EXPECT_EQ(Point(480, 320), ok->touchStartPosition());
    EXPECT_EQ(Point(700, 500), ok->touchMovePosition());
    EXPECT_EQ(Point(700, 500), ok->touchEndPosition());

    // A dispatcher cancellation is a cancel even inside.
    events.clear();
    touchDown(1, Point(480, 320));
    touchCancel(1);
    EXPECT_EQ((std::vector<std::string> { "btnOk began focused=1", "btnOk cancelled focused=0" }), events);
}

TEST_F(WidgetsTest, HitTestingHonoursVisibilityEnabledClippingAndDrawingOrder)
{
    // Everything is stacked over the point (300, 300); each case changes one thing.
    struct Case {
        const char* what;
        std::function<void(WidgetsTest&)> arrange;
        const char* expected; // name of the widget hit, or "" for none
    };
    const Case cases[] = {
        { "later sibling on top", [](WidgetsTest& t) {
             t.addButton(t.root, "first", Point(300, 300), Size(80, 80));
             t.addButton(t.root, "second", Point(300, 300), Size(80, 80));
         },
            "second" },
        { "higher z beats later arrival", [](WidgetsTest& t) {
             t.addButton(t.root, "high", Point(300, 300), Size(80, 80), 5);
             t.addButton(t.root, "low", Point(300, 300), Size(80, 80), 1);
         },
            "high" },
        { "child above its parent", [](WidgetsTest& t) {
             Button* parent = t.addButton(t.root, "parent", Point(300, 300), Size(200, 200));
             // The child has a z of -3 and still wins, because z orders siblings and does not put
             // a child below its own parent. Its position (0, 0) is the parent's centre, so it
             // also lies over (300, 300).
             t.addButton(parent, "child", Point(0, 0), Size(40, 40), -3);
         },
            "child" },
        { "hidden widget ancestor", [](WidgetsTest& t) {
             Panel* box = Panel::create(Size(400, 400));
             box->setVisible(false);
             t.root->addChildWidget(box);
             t.addButton(box, "inHidden", Point(300, 300), Size(80, 80));
         },
            "" },
        { "hidden plain-node ancestor", [](WidgetsTest& t) {
             // A second group inside a hidden plain node.
             Node* holder = Node::create();
             holder->setVisible(false);
             t.group->addChild(holder);
             WidgetGroup* inner = WidgetGroup::create();
             holder->addChild(inner);
             Panel* p = Panel::create(Size(960, 640));
             inner->addWidget(p);
             t.addButton(p, "behindHidden", Point(300, 300), Size(80, 80));
             // The inner group is asked directly, so it has to notice that a plain node above it
             // is hidden, although the group and its widgets are visible themselves.
             t.hitGroup = inner;
         },
            "" },
        { "disabled", [](WidgetsTest& t) { t.addButton(t.root, "off", Point(300, 300), Size(80, 80))->setEnabled(false); },
            "" },
        { "not touch-enabled: the touch-enabled panel below gets it", [](WidgetsTest& t) {
             t.root->setTouchEnabled(true);
             t.addButton(t.root, "inert", Point(300, 300), Size(80, 80))->setTouchEnabled(false);
         },
            "Panel" },
        { "scrolled out of a clipping panel", [](WidgetsTest& t) {
             // The button itself lies over the point, but the clipping panel is only 100 x 100 and
             // does not reach it, so the part under the touch is cut away.
             Panel* clip = Panel::create(Size(100, 100));
             clip->setPosition(Point(0, 0));
             clip->setClippingEnabled(true);
             t.root->addChildWidget(clip);
             t.addButton(clip, "clipped", Point(300, 300), Size(80, 80));
         },
            "" },
        { "rotated and scaled rectangle", [](WidgetsTest& t) {
             // Without the rotation the button would span only y 240 to 260 and miss the point at
             // y 300, so the test needs the touch to be converted into the button's own space.
             Button* b = t.addButton(t.root, "turned", Point(300, 250), Size(200, 20));
             b->setRotation(90); // now 20 wide, 200 tall around (300, 250)
             b->setScaleX(0.8f);
         },
            "turned" },
    };
    for (const Case& c : cases) {
        root->removeAllChildWidgets();
        // Emptying the root panel is not enough, since one case adds a holder node to the group
        // beside it.
        for (Node* n : group->getChildren()) {
            if (n != root) {
                group->removeChild(n);
            }
        }
        // Turned off again for each case because one of them switches it on, and the panel would
        // then be hit wherever no button is.
        root->setTouchEnabled(false);
        hitGroup = group;
        c.arrange(*this);
        Widget* hit = hitGroup->hitWidgetAt(Point(300, 300));
        EXPECT_EQ(std::string(c.expected), hit != nullptr ? hit->getName() : std::string()) << c.what;
    }
}

TEST_F(WidgetsTest, GroupClaimsAndSwallowsOnlyWhenAWidgetIsHit)
{
    bool belowSaw = false;
    struct Catcher : engine::Layer {
        bool* saw = nullptr;
        // The assignment yields true, so one expression notes the touch and claims it.
        bool touchBegan(engine::Touch*) override { return *saw = true; }
    };
    auto* catcher = new Catcher();
    catcher->saw = &belowSaw;
    catcher->autorelease();
    catcher->setTouchEnabled(true);
    // The group has priority 0, so with 10 the catcher comes after it and sees only touches the
    // group has let through.
    catcher->setTouchPriority(10);
    runningScene()->addChild(catcher);

    addButton(root, "btnOk", Point(480, 320), Size(100, 50));
    EXPECT_TRUE(tap(Point(480, 320)).claimedBy(group));
    EXPECT_FALSE(belowSaw) << "a hit widget swallows the touch";
    EXPECT_FALSE(tap(Point(100, 100)).claimedBy(group)) << "no widget there";
    EXPECT_TRUE(belowSaw) << "the touch went on to the layer below";

    // Hidden group, disabled group: no touches.
    belowSaw = false;
    group->setVisible(false);
    EXPECT_FALSE(tap(Point(480, 320)).claimedBy(group));
    group->setVisible(true);
    group->setTouchEnabled(false);
    EXPECT_FALSE(engine::TouchDispatcher::shared().hasHandler(group));
    EXPECT_FALSE(tap(Point(480, 320)).claimedBy(group));
    group->setTouchEnabled(true);
    EXPECT_TRUE(tap(Point(480, 320)).claimedBy(group));
}

TEST_F(WidgetsTest, RegistrationIsItsOwnStepAtAChangeablePriority)
{
    EXPECT_TRUE(engine::TouchDispatcher::shared().hasHandler(group));
    EXPECT_EQ(0, engine::TouchDispatcher::shared().priorityOf(group));
    // The change is made while the group is registered and has to reach the dispatcher at once,
    // without leaving and entering the scene again.
    group->setTouchPriority(-1002);
    EXPECT_EQ(-1002, engine::TouchDispatcher::shared().priorityOf(group));
    group->removeFromParent();
    EXPECT_FALSE(engine::TouchDispatcher::shared().hasHandler(group));

    // A dialog base that runs the plain layer's enter instead of the group's registers nothing.
    struct Dialog : WidgetGroup {
        // Naming Layer's version skips the group's own enter, which is where registration happens.
        // The exit override skips the same level, so the two stay a matching pair.
        void enter() override { Layer::enter(); }
        void exit() override { Layer::exit(); }
    };
    auto* dialog = new Dialog();
    dialog->autorelease();
    runningScene()->addChild(dialog);
    EXPECT_TRUE(dialog->isRunning());
    EXPECT_FALSE(engine::TouchDispatcher::shared().hasHandler(dialog));
    // ...but it can forward touches to the group's public handlers.
    Panel* p = Panel::create(Size(100, 100));
    p->setTouchEnabled(true);
    dialog->addWidget(p);
    // No dispatcher is involved: the touch is built by hand at (50, 50), inside the 100 x 100
    // panel, and passed straight to the handlers. The began call is followed by an ended one so
    // that the dialog is not left holding the touch.
    engine::Touch touch(7, Point(50, 50));
    EXPECT_TRUE(dialog->touchBegan(&touch));
    dialog->touchEnded(&touch);
}

TEST_F(WidgetsTest, ChildrenSitInTheParentsAnchorSpaceEvenBeforeRunning)
{
    // A button 200 x 100 whose anchor is its centre, at (300, 200).
    Button* b = Button::create();
    b->setSize(Size(200, 100));
    b->setPosition(Point(300, 200));
    Button* cross = Button::create();
    cross->setSize(Size(20, 20));
    // This gives (-60, 10), measured from the parent's anchor point and not from its corner. With
    // the button at (300, 200) the world position is (240, 210).
    cross->setPosition(Point(-200 / 2 + 40, 100 / 2 - 40)); // the cross of a dialog, near its top-left
    b->addChildWidget(cross);
    Node* mark = Node::create();
    mark->setPosition(Point(0, 0));
    b->addNode(mark);

    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(Point(300, 200), b->worldPosition());
    EXPECT_EQ(Point(240, 210), cross->worldPosition());
    EXPECT_EQ(Point(300, 200), mark->convertToWorldSpace(Point(0, 0))) << "a plain node at (0, 0) is on the centre";
    // The local rectangle is placed around the anchor: a centred 200 x 100 starts at (-100, -50),
    // and adding the position (300, 200) gives the box at (200, 150).
    EXPECT_EQ(engine::Rect(-100, -50, 200, 100), b->localRect());
    EXPECT_EQ(engine::Rect(200, 150, 200, 100), b->boundingBox());

    // Another anchor moves the rectangle around the origin; the children stay on the anchor point.
    b->setAnchorPoint(Point(0, 0));
    EXPECT_EQ(engine::Rect(300, 200, 200, 100), b->boundingBox());
    EXPECT_EQ(Point(240, 210), cross->worldPosition());

    // Plain nodes and child widgets are separate lists.
    EXPECT_EQ(1u, b->childWidgets().size());
    EXPECT_EQ(1u, b->nodes().size());
    b->removeAllNodes();
    EXPECT_EQ(0u, b->nodes().size());
    EXPECT_EQ(1u, b->childWidgets().size());
}

TEST_F(WidgetsTest, OpacityAndColourCascadeToChildWidgetsOnly)
{
    Button* b = addButton(root, "btn", Point(100, 100), Size(50, 50));
    engine::LabelWidget* caption = engine::LabelWidget::create("Go", "Arial", 20);
    b->addChildWidget(caption);
    Node* badge = Node::create();
    b->addNode(badge);

    // Set on the root, two levels above the caption, so the value has to pass through the button.
    // The caption keeps full opacity of its own, which is why it shows exactly 128.
    root->setOpacity(128);
    b->setColor(engine::Color3B(255, 0, 0));
    EXPECT_EQ(128, b->getDisplayedOpacity());
    EXPECT_EQ(128, caption->getDisplayedOpacity()) << "through two widget levels";
    EXPECT_EQ(engine::Color3B(255, 0, 0), caption->getDisplayedColor());
    EXPECT_EQ(255, badge->getDisplayedOpacity()) << "plain nodes keep their own opacity";
    root->setOpacity(0);
    EXPECT_EQ(0, caption->getDisplayedOpacity());
}

TEST_F(WidgetsTest, ScrollingContainerTakesAChildsTouchAfterFivePoints)
{
    engine::ScrollPanel* scroll = engine::ScrollPanel::create(Size(400, 300));
    scroll->setName("sc");
    scroll->setPosition(Point(100, 100));
    scroll->setInnerSize(Size(400, 900));
    root->addChildWidget(scroll);
    record(scroll);
    // The position is in the scrolled content, not the view. At y 750 with an offset of -600 the
    // button shows at y 150 of the view, so it can be touched without scrolling first.
    Button* item = addButton(scroll, "item", Point(200, 750), Size(100, 60));
    const Point start = widgetCentre(item);
    // The content is 900 high in a view of 300, so the offset runs from -600, which shows the top,
    // to 0, which shows the bottom.
    const float top = scroll->innerOffset().y;
    EXPECT_FLOAT_EQ(300 - 900, top) << "a new view shows the top of its content";

    // Five points is not enough, and horizontal moves do not count for a vertical view.
    touchDown(1, start);
    touchMove(1, start + Point(0, -5));
    // The touch has moved 30 points in total here, but only the vertical 5 count for this view,
    // and the limit has to be exceeded, not just reached.
    touchMove(1, start + Point(30, -5));
    EXPECT_EQ(item, group->widgetHoldingTouch(1));
    EXPECT_TRUE(item->isFocused());
    // Six points: the view takes over from the touch's start.
    touchMove(1, start + Point(30, -6));
    EXPECT_EQ(scroll, group->widgetHoldingTouch(1));
    EXPECT_FALSE(item->isFocused());
    // The 6 points downwards would give an offset of -606, which is held at -600.
    EXPECT_FLOAT_EQ(top, scroll->innerOffset().y) << "cannot scroll past the top";
    touchMove(1, start + Point(30, 100));
    // The move is measured from the previous touch point, -6 to 100, which makes 106. The 6 points
    // lost at the top edge are not taken off again.
    EXPECT_FLOAT_EQ(top + 106, scroll->innerOffset().y);
    touchUp(1, start + Point(30, 100));
    // When the view takes over, the button hears a cancel before the view hears its own began, and
    // the move that caused it is then passed on as the view's first move.
    EXPECT_EQ((std::vector<std::string> { "item began focused=1", "item moved focused=1", "item moved focused=1",
                  "item cancelled focused=0", "sc began focused=1", "sc moved focused=1", "sc moved focused=1",
                  "sc ended focused=0" }),
        events);

    // The view stops at the bottom of its content.
    dragWidget("sc", Point(0, 2000));
    EXPECT_FLOAT_EQ(0, scroll->innerOffset().y);
}

TEST_F(WidgetsTest, ScrollPanelPercentAndResize)
{
    engine::ScrollPanel* scroll = engine::ScrollPanel::create(Size(300, 200));
    scroll->setDirection(engine::ScrollDirection::Horizontal);
    scroll->setInnerSize(Size(1300, 100)); // height grows to the view's
    root->addChildWidget(scroll);
    EXPECT_EQ(Size(1300, 200), scroll->innerSize());

    scroll->jumpToPercentHorizontal(50);
    // The offset can travel 1300 - 300 = 1000 points, so 50 percent is -500 and 100 percent is
    // -1000.
    EXPECT_FLOAT_EQ(-500, scroll->innerOffset().x);
    scroll->scrollToPercentHorizontal(100, 0.2f);
    // Three frames are less than the 0.2 seconds asked for, so the offset must be somewhere
    // between start and goal; an immediate jump would fail here.
    runFrames(3);
    EXPECT_GT(scroll->innerOffset().x, -1000);
    EXPECT_LT(scroll->innerOffset().x, -500);
    runSeconds(0.2);
    EXPECT_FLOAT_EQ(-1000, scroll->innerOffset().x);

    // A wider view reveals more: the left edge of what shows stays, up to the content's end.
    scroll->jumpToPercentHorizontal(0);
    scroll->setSize(Size(600, 200));
    EXPECT_FLOAT_EQ(0, scroll->innerOffset().x);
    // With a view 600 wide only 1300 - 600 = 700 points are left to travel.
    EXPECT_EQ(Point(-700, 0), scroll->minOffset());
}

TEST_F(WidgetsTest, PageViewTurnsOnADragBeyondHalfAPageAndSettlesInAFifthOfASecond)
{
    engine::PageView* pages = engine::PageView::create(Size(600, 300));
    pages->setName("pv");
    pages->setPosition(Point(100, 100));
    for (int i = 0; i < 3; ++i) {
        pages->addPage(Panel::create());
    }
    root->addChildWidget(pages);
    int turns = 0;
    // Counts finished settles rather than changed pages, which is why it also goes up when a short
    // drag falls back to the same page.
    pages->onPageTurned = [&turns](engine::PageView*) { ++turns; };
    Button* face = addButton(pages->page(0), "face", Point(500, 150), Size(80, 80));
    (void)face;

    // A third of a page: back to page 0, and the settle still ends with the event.
    dragWidget("pv", Point(-200, 0));
    EXPECT_EQ(0, pages->currentPageIndex());
    EXPECT_EQ(0, turns);
    runSeconds(engine::PageView::kSettleSeconds);
    EXPECT_FLOAT_EQ(0, pages->dragOffset());
    EXPECT_EQ(1, turns);

    // More than half a page, starting on a button on the page: the page view takes the touch.
    dragWidget("face", Point(-310, 0));
    // The index changes as soon as the finger lifts, while the event waits until the page has slid
    // into place.
    EXPECT_EQ(1, pages->currentPageIndex());
    EXPECT_EQ(1, turns);
    runFrames(6); // 6 frames < 0.2 s
    EXPECT_EQ(1, turns);
    EXPECT_NE(0, pages->dragOffset());
    step(); // the seventh frame reaches 0.2 s
    EXPECT_EQ(2, turns);
    // With page 1 showing, page 2 stands one page width to its right: the view's left edge at 100
    // plus 600.
    EXPECT_FLOAT_EQ(100 + 600, pages->page(2)->convertToWorldSpace(Point(0, 0)).x);

    // No page beyond the last: a long drag left from the last page goes back.
    pages->scrollToPage(2);
    runSeconds(0.2);
    EXPECT_EQ(3, turns);
    tap(Point(0, 0)); // outside: nothing
    // A drag of 350 points is past the limit, so only the lack of a next page keeps the index at
    // 2.
    drag(Point(400, 250), Point(50, 250));
    EXPECT_EQ(2, pages->currentPageIndex());
    pages->scrollToPage(7); // outside the range: ignored
    EXPECT_EQ(2, pages->currentPageIndex());
}

TEST_F(WidgetsTest, ListenerMayRemoveTheWidgetAndItsGroup)
{
    Button* close = addButton(root, "btnClose", Point(480, 320), Size(100, 50));
    std::vector<WidgetTouchEvent> heard;
    // Replaces the recording listener from addButton, so this test keeps its own list and the
    // fixture's stays empty.
    close->onTouchEvent = [this, &heard](Widget* sender, WidgetTouchEvent e) {
        heard.push_back(e);
        if (e == WidgetTouchEvent::Began) {
            group->removeFromParent(); // the whole dialog goes, mid-touch
            EXPECT_EQ("btnClose", sender->getName()) << "still valid inside its own callback";
        }
    };
    // The cancel arrives inside touchDown, caused by the removal in the began callback. The move
    // and the release after it must not add anything, so the same list is expected again at the
    // end.
    const std::vector<WidgetTouchEvent> cancelled { WidgetTouchEvent::Began, WidgetTouchEvent::Cancelled };
    touchDown(1, Point(480, 320));
    EXPECT_EQ(cancelled, heard) << "the group lost its handler: the press is cancelled at once";
    touchMove(1, Point(481, 320)); // nothing more arrives
    touchUp(1, Point(481, 320));
    EXPECT_EQ(cancelled, heard);
}

TEST_F(WidgetsTest, FindingWidgetsAndDirectEvents)
{
    Button* ok = addButton(root, "btnOk", Point(100, 100), Size(10, 10));
    ok->setTag(5);
    Button* inner = addButton(ok, "btnInner", Point(0, 0), Size(4, 4));
    EXPECT_EQ(ok, group->findWidget("btnOk"));
    EXPECT_EQ(inner, group->findWidgetAs<Button>("btnInner"));
    EXPECT_EQ(nullptr, group->findWidget("nope"));
    EXPECT_EQ(root, group->findWidget("Panel"));
    EXPECT_EQ(ok, root->childByTag(5));
    // The name search on a widget does not go deeper, while findWidget on the group does and also
    // finds the root panel itself.
    EXPECT_EQ(nullptr, root->childByName("btnInner")) << "direct children only";
    EXPECT_EQ(ok, inner->parentWidget());
    EXPECT_EQ("Button", ok->description());

    fireWidgetEvent(ok, WidgetTouchEvent::Ended);
    // The event goes straight to the listener without a press, so the focus flag stays 0.
    EXPECT_EQ((std::vector<std::string> { "btnOk ended focused=0" }), events);

    ok->setVisible(false);
    EXPECT_NE(std::string::npos, whyNotTouchable(ok).find("hidden"));
    ok->setVisible(true);
    // The inner button sits on the centre of the outer one, so a tap there would reach the child
    // instead. The explanation names the widget in the way.
    EXPECT_NE(std::string::npos, whyNotTouchable(ok).find("covered by \"btnInner\"")) << whyNotTouchable(ok);

    // Rows of a list with one name: the first one shown is found, whatever the ones before it.
    Panel* rows = Panel::create(Size(100, 100));
    root->addChildWidget(rows);
    Button* first = addButton(rows, "imgBar", Point(0, 0), Size(4, 4));
    Button* second = addButton(rows, "imgBar", Point(10, 0), Size(4, 4));
    first->setVisible(false);
    // The plain search ignores visibility and returns the first match in order, here the hidden
    // row. The other one skips it and returns the second.
    EXPECT_EQ(first, engine::WidgetFinder::find(group, "imgBar"));
    EXPECT_EQ(second, engine::WidgetFinder::findShown(group, "imgBar"));
    rows->setVisible(false);
    EXPECT_EQ(nullptr, engine::WidgetFinder::findShown(group, "imgBar")) << "a hidden ancestor hides every row";
}

TEST_F(WidgetsTest, TextAreaWrapsAtItsWidthWithTheLabelMetric)
{
    // 20-point text: ASCII advances 10, a CJK character 20. 100 points fit ten ASCII characters.
    engine::TextArea* area = engine::TextArea::create(Size(100, 0), "abcdefghijkl", 20);
    EXPECT_EQ((std::vector<std::string> { "abcdefghij", "kl" }), area->lines());
    EXPECT_EQ(Size(100, 40), area->size());
    area->setText("\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0"); // six of 20 points
    // Five characters of 20 points fill the width of 100, so the sixth starts a second line.
    EXPECT_EQ(2u, area->lines().size());
    area->setSize(Size(100, 21)); // a fixed size stays
    EXPECT_EQ(Size(100, 21), area->size());

    engine::LabelWidget* label = engine::LabelWidget::create("ab\ncde", "Arial", 30);
    // At 30 points an ASCII letter advances 15, so the longer line "cde" is 45 wide, and two lines
    // of 30 make 60.
    EXPECT_EQ(Size(45, 60), label->size());
}


namespace {
// Returns the first direct child of the wanted type, or null if there is none. It goes through
// getChildren because the nodes a widget makes for its own pictures and text do not appear in
// nodes(). A subclass of T matches as well.
template <typename T>
T* rendererOf(const Widget* w)
{
    for (Node* n : w->getChildren()) {
        if (auto* r = dynamic_cast<T*>(n)) {
            return r;
        }
    }
    return nullptr;
}
} // namespace

TEST_F(WidgetsTest, PicturesAndTextShowThroughSpritesAndLabels)
{
    // Registered before any widget asks for them, and the sizes matter: the button takes 120 x 40
    // from its picture, and the bar's 200 is what the percentages below are taken from.
    registerPicture("ui/btn.png", Size(120, 40));
    registerPicture("ui/btn_on.png", Size(120, 40));
    registerPicture("ui/frame.png", Size(30, 30));
    registerPicture("ui/bar.png", Size(200, 10));
    Button* b = Button::create("ui/btn.png", "ui/btn_on.png");
    b->setName("btn");
    b->setPosition(Point(480, 320));
    b->setTitleText("OK");
    root->addChildWidget(b);
    EXPECT_EQ(Size(120, 40), b->size());
    ASSERT_NE(nullptr, rendererOf<engine::Sprite>(b));
    EXPECT_EQ("ui/btn.png", rendererOf<engine::Sprite>(b)->pictureName());
    EXPECT_EQ("OK", rendererOf<engine::Label>(b)->getString());
    EXPECT_TRUE(b->nodes().empty()) << "its own pictures are not plain nodes";
    touchDown(1, Point(480, 320));
    // The same sprite lookup gives another name while the button is held, and the normal picture
    // is back once it is released.
    EXPECT_EQ("ui/btn_on.png", rendererOf<engine::Sprite>(b)->pictureName());
    touchUp(1, Point(480, 320));
    EXPECT_EQ("ui/btn.png", rendererOf<engine::Sprite>(b)->pictureName());

    engine::ImageView* frame = engine::ImageView::create("ui/frame.png");
    frame->setNineSlice(true);
    frame->setSize(Size(300, 90));
    root->addChildWidget(frame);
    ASSERT_NE(nullptr, rendererOf<engine::NineSliceSprite>(frame));
    // The nine-slice sprite takes the widget's size instead of the 30 x 30 of its picture.
    EXPECT_EQ(Size(300, 90), rendererOf<engine::NineSliceSprite>(frame)->getPreferredSize());

    engine::LoadingBar* bar = engine::LoadingBar::create("ui/bar.png", 7);
    root->addChildWidget(bar);
    // The bar shows part of its picture by cutting the texture rectangle: 7 percent of 200 is 14.
    // A percentage above 100 is held at 100, so the whole width shows.
    EXPECT_FLOAT_EQ(14, rendererOf<engine::Sprite>(bar)->getTextureRect().size.width);
    bar->setPercent(150);
    EXPECT_EQ(100, bar->percent());
    EXPECT_FLOAT_EQ(200, rendererOf<engine::Sprite>(bar)->getTextureRect().size.width);
}

TEST_F(WidgetsTest, ChildrenRemovedByHandLeaveNothingDangling)
{
    registerPicture("ui/a.png", Size(10, 10));
    registerPicture("ui/b.png", Size(20, 20));
    Button* b = Button::create("ui/a.png");
    b->setTitleText("x");
    root->addChildWidget(b);
    // Removes the nodes the button made for itself behind its back. The calls after the frame must
    // build new ones rather than use the old pointers, and the new size of 20 x 20 shows that the
    // second picture was taken up.
    b->removeAllChildren(); // pictures and title too
    step();
    b->loadTextureNormal("ui/b.png");
    b->setTitleText("y");
    EXPECT_EQ(Size(20, 20), b->size());

    engine::PageView* pages = engine::PageView::create(Size(100, 100));
    pages->addPage(Panel::create());
    pages->addPage(Panel::create());
    root->addChildWidget(pages);
    // The page is taken out through the node interface, not through the page view. The scroll and
    // the frames after it make the view go through its pages again, where a pointer to the removed
    // one would be used.
    pages->page(1)->removeFromParent();
    step();
    pages->scrollToPage(0);
    runSeconds(0.2);
    EXPECT_EQ(1, pages->pageCount()) << "a page removed by other code is forgotten";
}
