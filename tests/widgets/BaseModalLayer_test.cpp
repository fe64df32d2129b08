/*
 * Checks where modal dialogs and tips place themselves, how they take touches and how they close,
 * by building them and sending taps through the engine. The fixture starts a scene with a Floor at
 * the bottom that counts the touches reaching it, so a test can tell whether a dialog kept a tap.
 * TestDialog picks the init form and opens up two setters for the inside area. Dialogs are
 * autoreleased: once a dialog is out of the scene, draining the pool destroys it, and weak
 * references show whether it has gone.
 */
#include "common/SwallowingDialog.h"
#include "common/ViewTestFixture.h"
#include "engine/Button.h"
#include "engine/ColorLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "engine/WeakRef.h"
#include "widgets/BaseModalLayer.h"
#include "widgets/BaseTipLayer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Layer;
using engine::Node;
using engine::Point;
using engine::Size;

namespace {

// A dialog made by one of the init forms.
class TestDialog : public SwallowingDialog
{
public:
    enum class Form { None, Color, Default, Bg };

    // rows matters only to the Default form and bg only to Bg. Returns null when the init form
    // fails; otherwise the dialog belongs to the autorelease pool until a parent takes it.
    static TestDialog* make(Form form, int rows = 0, const std::string& bg = "ui/dialog_bg.png")
    {
        auto* d = new TestDialog();
        bool ok = false;
        switch (form) {
        case Form::None:
            ok = d->initWithNone();
            break;
        case Form::Color:
            ok = d->initWithColor();
            break;
        case Form::Default:
            ok = d->initWithDefault(rows);
            break;
        case Form::Bg:
            ok = d->initWithBg(bg);
            break;
        }
        if (!ok) {
            delete d;
            return nullptr;
        }
        d->autorelease();
        return d;
    }

    using BaseModalLayer::setInsideNode;
    using BaseModalLayer::setInsideWidget;
};

// Takes every touch that reaches it, below the dialogs.
class Floor : public Layer
{
public:
    static Floor* make()
    {
        auto* f = new Floor();
        f->setTouchEnabled(true);
        f->autorelease();
        return f;
    }
    // Claims the touch by returning true, so the count goes up only for touches that nothing above
    // has swallowed.
    bool touchBegan(engine::Touch*) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

class BaseModalLayerTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        scene = engine::Scene::create();
        floor = Floor::make();
        // Added before any dialog, so it lies below those the tests add later.
        scene->addChild(floor);
        startScene(scene);
    }
    // The frame pieces (tag 1) that are pictures.
    static std::vector<engine::Sprite*> framePictures(BaseModalLayer* d)
    {
        std::vector<engine::Sprite*> out;
        for (Node* child : d->children()) {
            auto* s = dynamic_cast<engine::Sprite*>(child);
            // Both type and tag are needed: the close button or other children may be of another
            // type or carry another tag.
            if (s != nullptr && child->getTag() == BaseModalLayer::kFramePieceTag) {
                out.push_back(s);
            }
        }
        return out;
    }
    // Looks at the scene's direct children only, which is where a dialog hangs its mask even when
    // the dialog itself sits on a layer.
    std::vector<Node*> masks() const
    {
        std::vector<Node*> out;
        for (Node* child : scene->children()) {
            if (child->getTag() == BaseModalLayer::kMaskTag) {
                out.push_back(child);
            }
        }
        return out;
    }

    engine::Scene* scene = nullptr;
    Floor* floor = nullptr;
};

// The window frame is 212 + 20 x rows high and centred on (480, 320): its lower left at
// (126, (428 - 20 x rows) / 2); a negative count is a frame without middle rows.
TEST_F(BaseModalLayerTest, WindowFrameGeometry)
{
    // position is the dialog's lower left in the scene, while close is in the dialog's own
    // coordinates.
    struct Case
    {
        int rows;
        Point position;
        float height;
        size_t middles;
        Point close;
    };
    // Three rows give a height of 212 + 60 = 272, y = (428 - 60) / 2 = 184 and a close button 60
    // higher, at 139 + 60 = 199. The row with -2 expects the same values as 0.
    const Case cases[] = {
        { 0, Point(126, 214), 212, 0, Point(634, 139) },
        { 3, Point(126, 184), 272, 3, Point(634, 199) },
        { 13, Point(126, 84), 472, 13, Point(634, 399) },
        { -2, Point(126, 214), 212, 0, Point(634, 139) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        TestDialog* d = TestDialog::make(TestDialog::Form::Default, c.rows);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getPosition(), c.position);
        EXPECT_EQ(d->getInitialPosition(), c.position);
        float top = 0;
        const std::vector<engine::Sprite*> pictures = framePictures(d);
        for (engine::Sprite* s : pictures) {
            EXPECT_EQ(s->getAnchorPoint(), Point(0, 0));
            EXPECT_FLOAT_EQ(s->getContentSize().width, BaseModalLayer::kFrameWidth);
            // The pieces are anchored at their lower left, so the highest upper edge among them is
            // the height of the whole frame.
            top = std::max(top, s->getPositionY() + s->getContentSize().height);
        }
        EXPECT_FLOAT_EQ(top, c.height);
        EXPECT_EQ(pictures.size(), c.middles + 2) << "bottom, middle rows, top";
        ASSERT_NE(d->getCloseButton(), nullptr);
        EXPECT_EQ(d->getCloseButton()->getPosition(), c.close);
        EXPECT_EQ(d->getCloseButton()->getParent(), nullptr) << "in no menu until the dialog puts it in one";
        // The mask lies on the scene, not on the dialog.
        ASSERT_NE(d->getMask(), nullptr);
        EXPECT_EQ(d->getMask()->getParent(), scene);
        EXPECT_EQ(d->getMask()->getZOrder(), BaseModalLayer::kMaskZ);
        EXPECT_EQ(d->getMask()->getContentSize(), Size(960, 640));
        // The dialog was never added to a parent, so only the pool still holds it. Draining in
        // each round also keeps the next round's mask check to its own dialog.
        drainPool(); // the unused dialog goes, and with it its mask
        EXPECT_TRUE(masks().empty());
    }
}

TEST_F(BaseModalLayerTest, BackgroundDialogIsCentred)
{
    // The picture's size decides the expected values: (960 - 600) / 2 = 180 and (640 - 400) / 2 =
    // 120.
    registerPicture("ui/dialog_bg.png", Size(600, 400));
    TestDialog* d = TestDialog::make(TestDialog::Form::Bg);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getPosition(), Point(180, 120));
    ASSERT_NE(d->getBackground(), nullptr);
    EXPECT_EQ(d->getBackground()->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(d->getBackground()->getPosition(), Point(0, 0));
    ASSERT_NE(d->getCloseButton(), nullptr);
    // 70 in from the right and top edges of the 600 x 400 picture.
    EXPECT_EQ(d->getCloseButton()->getPosition(), Point(530, 330));
    // Unlike the window frame, this form makes no mask.
    EXPECT_EQ(d->getMask(), nullptr);

    markPictureMissing("ui/missing_bg.png");
    // Without its picture the init form fails, and make turns that into null.
    EXPECT_EQ(TestDialog::make(TestDialog::Form::Bg, 0, "ui/missing_bg.png"), nullptr);
}

// Inside widget and inside node: a tap outside the widget closes the dialog; a tap inside it still
// closes the dialog when it falls outside the node. Every tap is the dialog's alone.
TEST_F(BaseModalLayerTest, TapsOutsideTheInsideAreaClose)
{
    // widget and node say which of the two inside areas the dialog is given; closes is the
    // expected result of the tap.
    struct Case
    {
        bool widget, node;
        Point tap;
        bool closes;
    };
    // Widget: 400 x 300 centred on (480, 320); node: 100 x 100 centred on (480, 320).
    const Case cases[] = {
        { true, true, Point(480, 320), false },
        { true, true, Point(600, 320), true },
        { true, true, Point(900, 600), true },
        { true, false, Point(600, 320), false },
        { true, false, Point(900, 600), true },
        { false, true, Point(500, 340), false },
        { false, true, Point(600, 320), true },
        { false, false, Point(900, 600), false },
        { false, false, Point(480, 320), false },
    };
    // The widget covers x 280 to 680 and y 170 to 470, the node 430 to 530 and 270 to 370. So
    // (600, 320) is inside the widget but outside the node, (500, 340) is inside both and (900,
    // 600) is outside both. With neither area set, no tap closes the dialog.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.widget << c.node << " at " << c.tap.x << "," << c.tap.y);
        TestDialog* d = TestDialog::make(TestDialog::Form::None);
        if (c.widget) {
            engine::Widget* w = engine::Widget::create();
            w->setSize(Size(400, 300));
            w->setPosition(Point(480, 320));
            d->getPanel()->addWidget(w);
            d->setInsideWidget(w);
        }
        if (c.node) {
            Node* n = Node::create();
            n->setContentSize(Size(100, 100));
            n->setPosition(Point(480, 320));
            d->addChild(n);
            d->setInsideNode(n);
        }
        scene->addChild(d);
        // A closing tap destroys the dialog, so from here on the test asks the weak reference and
        // does not touch d.
        engine::WeakRef<TestDialog> alive(d);
        // Converted to the handler type so that it can be compared with the claimers, which are
        // listed as TouchHandler pointers.
        engine::TouchHandler* handler = d;
        const int clicks = clickCount();
        // Both counters run on through the loop, so each case compares with the value just before
        // its tap.
        const int below = floor->touches;

        TouchReport r = tap(c.tap);
        // Exactly one claimer: the tap is the dialog's whether or not it closes it.
        EXPECT_EQ(r.claimers, (std::vector<engine::TouchHandler*> { handler }));
        EXPECT_EQ(floor->touches, below) << "nothing below the dialog sees the tap";
        // A closed dialog is gone once the event is over.
        EXPECT_EQ(!alive, c.closes);
        EXPECT_EQ(clickCount() - clicks, c.closes ? 1 : 0);
        // A dialog that stayed open must leave the scene, or it would still be there to take the
        // next case's tap.
        if (alive) {
            alive->removeFromParent();
        }
        drainPool();
    }
}

// Touches the dialog takes go on to its panel and its menu; the frame's close button closes the
// dialog when it is activated from a menu.
TEST_F(BaseModalLayerTest, TouchesReachThePanelAndTheMenu)
{
    registerPicture("ui/btn.png", Size(100, 50));
    TestDialog* d = TestDialog::make(TestDialog::Form::None);
    engine::Button* button = engine::Button::create("ui/btn.png");
    button->setPosition(Point(300, 300));
    d->getPanel()->addWidget(button);
    std::vector<engine::WidgetTouchEvent> heard;
    // Records the events in order, so the check below also fails on an extra or repeated event.
    button->onTouchEvent = [&heard](engine::Widget*, engine::WidgetTouchEvent e) { heard.push_back(e); };
    int activated = 0;
    engine::MenuItem* item = engine::MenuItem::create(Size(80, 80));
    item->setPosition(Point(700, 300));
    item->setCallback([&activated](engine::MenuItem*) { ++activated; });
    d->getMenu()->addChild(item);
    scene->addChild(d);
    // While the pop-in runs the dialog is scaled, and its children are not yet at the positions
    // tapped below.
    runSeconds(0.2); // the pop-in has run

    tap(Point(300, 300));
    EXPECT_EQ(heard,
        (std::vector<engine::WidgetTouchEvent> {
            engine::WidgetTouchEvent::Began, engine::WidgetTouchEvent::Ended }));
    tap(Point(700, 300));
    EXPECT_EQ(activated, 1);
    // Neither tap closed the dialog: it has no inside area, so touches only go on to its children.
    EXPECT_EQ(d->getParent(), scene);

    TestDialog* framed = TestDialog::make(TestDialog::Form::Default, 0);
    // The frame makes its close button but puts it in no menu, and it gets touches only through
    // one.
    framed->getMenu()->addChild(framed->getCloseButton());
    // Above the first dialog, which is still open and would otherwise compete for the tap.
    scene->addChild(framed, 1);
    runSeconds(0.2);
    // Read after the pop-in, when the button has its final place on the screen. The offset moves
    // the tap from the button's lower left corner to a point inside it.
    const Point closeAt = framed->getCloseButton()->worldBoundingBox().origin + Point(30, 35);
    engine::WeakRef<TestDialog> framedAlive(framed);
    tap(closeAt);
    // The tap travels from dialog to menu to close button, and closing also takes the mask off the
    // scene.
    EXPECT_FALSE(framedAlive);
    EXPECT_TRUE(masks().empty());
}

TEST_F(BaseModalLayerTest, CloseWinActsOnTheEndedEventOnly)
{
    struct Case
    {
        engine::WidgetTouchEvent event;
        bool viaMove;
        bool closes;
    };
    // closeWin ignores Began, Moved and Cancelled. The last row goes through closeWinMove, which
    // closes on the same Began event that closeWin ignores.
    const Case cases[] = {
        { engine::WidgetTouchEvent::Began, false, false },
        { engine::WidgetTouchEvent::Moved, false, false },
        { engine::WidgetTouchEvent::Cancelled, false, false },
        { engine::WidgetTouchEvent::Ended, false, true },
        { engine::WidgetTouchEvent::Began, true, true },
    };
    for (const Case& c : cases) {
        TestDialog* d = TestDialog::make(TestDialog::Form::None);
        scene->addChild(d);
        const int clicks = clickCount();
        if (c.viaMove) {
            d->closeWinMove(nullptr, c.event);
        } else {
            d->closeWin(nullptr, c.event);
        }
        // d can still be read after closing because the autorelease pool keeps its reference until
        // it is drained, which this loop does not do.
        EXPECT_EQ(d->getParent() == nullptr, c.closes);
        // Closing counts as one click; an ignored event must not count.
        EXPECT_EQ(clickCount() - clicks, c.closes ? 1 : 0);
        if (d->getParent() != nullptr) {
            // Takes away a dialog that stayed open, so each case starts with none in the scene.
            d->removeFromParent();
        }
    }
}

// Each dialog takes away exactly the mask it made: two masked dialogs never remove each other's, and a
// dialog added to a layer leaves no mask behind.
TEST_F(BaseModalLayerTest, EachDialogRemovesItsOwnMask)
{
    TestDialog* first = TestDialog::make(TestDialog::Form::Default, 2);
    scene->addChild(first);
    TestDialog* second = TestDialog::make(TestDialog::Form::Default, 4);
    scene->addChild(second);
    ASSERT_EQ(masks().size(), 2u);
    // Remembered before anything closes, to tell which of the two masks is left.
    Node* secondMask = second->getMask();

    // The older dialog closes first: removing by tag or taking the newest mask could hit the wrong
    // one, and a bare count would not show it.
    first->closeWin(nullptr, engine::WidgetTouchEvent::Ended);
    EXPECT_EQ(masks(), (std::vector<Node*> { secondMask }));
    second->closeWin(nullptr, engine::WidgetTouchEvent::Ended);
    EXPECT_TRUE(masks().empty());

    Layer* content = Layer::create();
    scene->addChild(content);
    TestDialog* onLayer = TestDialog::make(TestDialog::Form::Default, 0);
    content->addChild(onLayer);
    // The dialog is a child of content, yet its mask is found on the scene, so removing it cannot
    // depend on the dialog's parent.
    EXPECT_EQ(masks().size(), 1u);
    onLayer->closeWin(nullptr, engine::WidgetTouchEvent::Ended);
    EXPECT_TRUE(masks().empty());
}

// The pop-in runs from 0.8 to 1.0 in 0.1 s unless the dialog slides in, is a full-screen window or has
// its pop-in switched off.
TEST_F(BaseModalLayerTest, PopInUnlessSwitchedOff)
{
    struct Case
    {
        bool openMove, maskAndPopIn, openAnimation;
        bool popIn;
    };
    // The first row is the one combination that pops in; each other row changes a single flag from
    // it, so every flag is shown to stop the pop-in by itself.
    const Case cases[] = {
        { false, true, true, true },
        { true, true, true, false },
        { false, false, true, false },
        { false, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.openMove << c.maskAndPopIn << c.openAnimation);
        TestDialog* d = TestDialog::make(TestDialog::Form::Color);
        // The flags are set after the init form, which clears the slide-in flag, and before
        // addChild, because entering the scene starts the pop-in.
        d->setOpenMove(c.openMove);
        d->setMaskAndPopIn(c.maskAndPopIn);
        d->setOpenAnimation(c.openAnimation);
        scene->addChild(d);
        // Checked before any time passes: a dialog that pops in is already at its starting scale,
        // the others are at full size with no action running.
        EXPECT_FLOAT_EQ(d->getScale(), c.popIn ? 0.8f : 1.0f);
        EXPECT_EQ(d->numberOfRunningActions(), c.popIn ? 1u : 0u);
        runSeconds(0.1);
        EXPECT_FLOAT_EQ(d->getScale(), 1.0f);
        // The action must have ended and not merely reached the final scale.
        EXPECT_EQ(d->numberOfRunningActions(), 0u);
        d->removeFromParent();
    }
}

// Every init form clears the slide-in flag; a priority change reaches a registered handler.
TEST_F(BaseModalLayerTest, InitClearsSlideInAndPriorityFollows)
{
    // Built by hand because make runs the init form at once, and here the flag has to be set
    // before it.
    auto* d = new TestDialog();
    d->autorelease();
    d->setOpenMove(true);
    ASSERT_TRUE(d->initWithNone());
    EXPECT_FALSE(d->isOpenMove());
    scene->addChild(d);
    EXPECT_EQ(engine::TouchDispatcher::shared().priorityOf(d), BaseModalLayer::kDefaultPriority);
    // Called while the dialog is registered, so the dispatcher itself must learn the new value,
    // not only the dialog.
    d->changePriorityWithMenu(-203);
    EXPECT_EQ(engine::TouchDispatcher::shared().priorityOf(d), -203);
    d->removeFromParent();
    EXPECT_FALSE(engine::TouchDispatcher::shared().hasHandler(d));
}

// A dialog has a touch handler of its own only when it asks for one: registered, swallowing, at its
// priority while it is in the scene, gone when it leaves.
TEST_F(BaseModalLayerTest, OwnTouchHandlerOnlyWhenAsked)
{
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    for (bool asked : { false, true }) {
        SCOPED_TRACE(asked);
        // The plain class and not TestDialog, so that nothing SwallowingDialog adds plays a part
        // in the result.
        auto* d = new BaseModalLayer();
        d->autorelease();
        ASSERT_TRUE(d->initWithNone());
        // Set before there is a handler; the priority must be kept and used when the dialog enters
        // the scene.
        d->changePriorityWithMenu(-140);
        d->setDialogTouch(asked);
        // Asking for a handler is not enough: it is registered only on entering the scene.
        EXPECT_FALSE(touches.hasHandler(d));
        scene->addChild(d);
        ASSERT_EQ(touches.hasHandler(d), asked);
        if (asked) {
            EXPECT_EQ(touches.priorityOf(d), -140);
            EXPECT_TRUE(tap(Point(5, 5)).claimedBy(d)) << "it swallows what begins anywhere";
        }
        d->removeFromParent();
        EXPECT_FALSE(touches.hasHandler(d));
    }
}

// A tip as the screens make them: its items in the tip's menu, its own swallowing handler.
class TestTip : public BaseTipLayer
{
public:
    // The item's callback holds a plain pointer to the tip, which fits because the item lives in
    // the tip's own menu.
    static TestTip* make()
    {
        auto* t = new TestTip();
        t->init();
        t->item = engine::MenuItem::create(Size(100, 50));
        t->item->setPosition(Point(480, 320));
        t->item->setCallback([t](engine::MenuItem*) { ++t->activated; });
        t->getMenu()->addChild(t->item);
        t->autorelease();
        return t;
    }
    // Registers as swallowing, which holds back only the touches the tip claims. exit undoes both
    // steps in the opposite order.
    void enter() override
    {
        BaseTipLayer::enter();
        engine::TouchDispatcher::shared().addHandler(this, -133, true);
    }
    void exit() override
    {
        engine::TouchDispatcher::shared().removeHandler(this);
        BaseTipLayer::exit();
    }
    engine::MenuItem* item = nullptr;
    int activated = 0;
};

TEST_F(BaseModalLayerTest, TipKeepsTouchesOnItsMenuAndLetsOthersGoBelow)
{
    TestTip* tip = TestTip::make();
    scene->addChild(tip);
    ASSERT_EQ(tip->getMenu()->getTag(), BaseTipLayer::kMenuTag);
    EXPECT_EQ(tip->getMenu()->getZOrder(), BaseTipLayer::kMenuZ);

    // On the menu item: the tip claims the touch, runs the callback and stays open.
    tap(Point(480, 320));
    EXPECT_EQ(tip->activated, 1);
    EXPECT_EQ(tip->getParent(), scene);

    engine::WeakRef<TestTip> tipAlive(tip);
    // Off the item: the tip closes and does not claim the touch, so it goes on to the floor.
    TouchReport r = tap(Point(100, 100));
    EXPECT_FALSE(tipAlive);
    EXPECT_TRUE(r.claimedBy(floor)) << "the touch goes on below the tip";
    // One and not two: the earlier tap on the item never got through to the floor.
    EXPECT_EQ(floor->touches, 1);
}

} // namespace

// A dialog that raises its priority in began (above a dialog opened over it, say) still gets that
// touch's end: its close button closes it.
TEST_F(BaseModalLayerTest, PriorityRaisedInBeganKeepsTheTouch)
{
    // Changes its priority while the dispatcher is still delivering the began event, which must
    // not make the dispatcher lose track of who claimed the touch.
    class RaisingDialog : public SwallowingDialog
    {
    public:
        bool touchBegan(engine::Touch* touch) override
        {
            // A lower number comes first, so subtracting 100 raises the dialog. The change is made
            // before the base class handles the touch.
            changePriorityWithMenu(getDialogPriority() - 100);
            return SwallowingDialog::touchBegan(touch);
        }
    };
    auto* d = new RaisingDialog();
    ASSERT_TRUE(d->initWithDefault(0));
    d->autorelease();
    d->getMenu()->addChild(d->getCloseButton());
    scene->addChild(d);
    runSeconds(0.2);
    engine::WeakRef<RaisingDialog> alive(d);
    // A tap is a began and an end. The button closes the dialog on the end, so the dialog goes
    // only if the end still reaches it after the change.
    tap(d->getCloseButton()->worldBoundingBox().origin + Point(30, 35));
    EXPECT_FALSE(alive);
    // The floor must see nothing of the tap, although the handler was reordered in the middle of
    // it.
    EXPECT_EQ(0, floor->touches);
}
