/*
 * Checks who owns a touch when handlers are lost, re-registered or compete for the same point. The
 * fixture's touch helpers send events through the shared dispatcher to real menus, widget groups
 * and scrolling views placed under a holder layer. Each test then compares the reported claimers
 * with what the callbacks counted. Scenes must be built before the touch, since handlers register
 * when their node enters the running scene.
 */
#include "common/EngineTestFixture.h"
#include "engine/Button.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/WidgetGroup.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A menu item that can act while it is being selected (inside the menu's began).
class HookItem : public MenuItem
{
public:
    static HookItem* make(const Size& size)
    {
        auto* item = new HookItem();
        item->setContentSize(size);
        item->autorelease();
        return item;
    }
    // The base runs first, so the item already counts as selected when the hook takes its menu's
    // handler away.
    void select() override
    {
        MenuItem::select();
        // The hook is moved to a local and the member cleared before the call, so it runs once: a
        // moved-from std::function has no guaranteed content, and a later selection must not
        // repeat the loss.
        if (auto hook = std::move(onSelect)) {
            onSelect = nullptr;
            hook();
        }
    }
    std::function<void()> onSelect;
};

// Rows of 850 x 190; each tap on a cell is counted.
struct Rows : TableViewDataSource, TableViewDelegate {
    std::function<void(TableViewCell*)> decorate;
    std::vector<unsigned int> touched;
    unsigned int numberOfCells(TableView*) override { return 20; }
    Size cellSize(TableView*) override { return Size(850, 190); }
    // Decoration is done once, when a cell is created. A reused cell keeps its children while its
    // row changes, so whatever decorate installs must ask the cell for its index at tap time.
    TableViewCell* cellAtIndex(TableView* table, unsigned int) override
    {
        if (TableViewCell* cell = table->dequeueCell()) {
            return cell;
        }
        TableViewCell* cell = TableViewCell::create();
        if (decorate) {
            decorate(cell);
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override {}
};

class TouchOwnersTest : public EngineTestFixture
{
protected:
    // The fixture has to be set up before a scene can start, and the holder must be in a running
    // scene for its children to register.
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        holder = Layer::create();
        startSceneWith(holder);
    }
    TouchDispatcher& dispatcher() { return TouchDispatcher::shared(); }

    Layer* holder = nullptr;
};

// Whatever takes an owner's handler away while it holds touch 1 cancels that touch for it: nothing stays
// pressed or selected, nothing fires, and the next touch with id 1 is served.
TEST_F(TouchOwnersTest, AnOwnerThatLosesItsHandlerMidTouchForgetsTheTouch)
{
    enum class Kind { Menu, WidgetGroup, ScrollView, TableView };
    enum class Loss { Exit, SwitchedOff, Removed };
    struct Case
    {
        Kind kind;
        Loss loss;
        bool inBegan; // lost from inside the owner's own began, else between down and up
    };
    // Three losses times four kinds, plus two in-began cases per loss, make 18 cases.
    std::vector<Case> cases;
    for (Loss loss : { Loss::Exit, Loss::SwitchedOff, Loss::Removed }) {
        for (Kind kind : { Kind::Menu, Kind::WidgetGroup, Kind::ScrollView, Kind::TableView }) {
            cases.push_back({ kind, loss, false });
        }
        // Menus and widget groups call out during began (selecting the item, the widget's listener).
        cases.push_back({ Kind::Menu, loss, true });
        cases.push_back({ Kind::WidgetGroup, loss, true });
    }
    const char* kinds[] = { "menu", "widget group", "scroll view", "table view" };
    const char* losses[] = { "exit", "switched off", "removed" };

    for (const Case& c : cases) {
        const std::string name = std::string(kinds[int(c.kind)]) + ", " + losses[int(c.loss)]
            + (c.inBegan ? ", in began" : ", mid-touch");
        // Cases share the engine's singletons, so each begins with a reset and a new holder; the
        // one from SetUp or the case before is replaced.
        resetEngine();
        holder = Layer::create();
        startSceneWith(holder);

        const Point at(300, 300);
        Layer* owner = nullptr;
        // These closures give the four kinds one interface, so the steps after the switch need not
        // know which owner they drive. The hook stays null for the kinds that have no in-began
        // case.
        std::function<void(bool)> setTouch;
        std::function<bool()> pressed;
        std::function<int()> fired;
        std::function<void()>* hook = nullptr;
        int fires = 0;
        Rows rows;

        switch (c.kind) {
        case Kind::Menu: {
            HookItem* item = HookItem::make(Size(100, 100));
            item->setPosition(at);
            item->setCallback([&fires](MenuItem*) { ++fires; });
            Menu* menu = Menu::create({ item });
            // With the menu at the origin, the item's position is also its place in the holder, so
            // the touch point hits it.
            menu->setPosition(Point(0, 0));
            owner = menu;
            setTouch = [menu](bool on) { menu->setTouchEnabled(on); };
            pressed = [menu, item] { return menu->getSelectedItem() != nullptr || item->isSelected(); };
            fired = [&fires] { return fires; };
            hook = &item->onSelect;
            break;
        }
        case Kind::WidgetGroup: {
            WidgetGroup* group = WidgetGroup::create();
            Button* button = Button::create();
            button->setSize(Size(100, 100));
            button->setPosition(at);
            group->addWidget(button);
            // The listener needs a slot that can be filled after it is installed. A shared pointer
            // gives the slot a fixed address, reachable from both the listener and the hook.
            auto onBegan = std::make_shared<std::function<void()>>();
            button->onTouchEvent = [&fires, onBegan](Widget*, WidgetTouchEvent e) {
                if (e == WidgetTouchEvent::Ended) {
                    ++fires;
                }
                if (e == WidgetTouchEvent::Began && *onBegan) {
                    // Emptied before the call, as in the menu item, so the tap that ends the case
                    // does not lose the handler again.
                    auto once = std::move(*onBegan);
                    *onBegan = nullptr;
                    once();
                }
            };
            owner = group;
            setTouch = [group](bool on) { group->setTouchEnabled(on); };
            // Both sides are asked: the group's record of touch 1 and the button's own pressed
            // look. Either one left behind would count as still held.
            pressed = [group, button] { return group->widgetHoldingTouch(1) != nullptr || button->isFocused(); };
            fired = [&fires] { return fires; };
            hook = onBegan.get(); // kept by the listener, which lives as long as the button
            break;
        }
        case Kind::ScrollView:
        case Kind::TableView: {
            ScrollView* view = nullptr;
            if (c.kind == Kind::TableView) {
                TableView* table = TableView::create(&rows, Size(850, 400));
                table->setTableDelegate(&rows);
                // A table reports a tap through its delegate, so the touched rows serve as the
                // counter here.
                fired = [&rows] { return int(rows.touched.size()); };
                view = table;
            } else {
                Node* content = Node::create();
                content->setContentSize(Size(400, 1000));
                view = ScrollView::create(Size(400, 400), content);
                fired = [] { return 0; }; // nothing to fire: being served is enough
            }
            // The position is the lower left corner, so the window covers y 100 to 500 and, in the
            // narrower scroll view, x 50 to 450. The touch at 300, 300 falls inside both kinds.
            view->setPosition(Point(50, 100));
            view->setDirection(ScrollDirection::Vertical);
            owner = view;
            setTouch = [view](bool on) { view->setTouchEnabled(on); };
            pressed = [view] { return view->isDragging(); };
            break;
        }
        }
        holder->addChild(owner);
        const int firesOnTap = c.kind == Kind::ScrollView ? 0 : 1;

        // Takes the handler away; the returned step puts it back.
        auto lose = [&]() -> std::function<void()> {
            switch (c.loss) {
            case Loss::Exit:
                // Removal gives up the parent's reference, so this one keeps the holder alive
                // until the restoring step has added it back and releases it.
                holder->retain();
                holder->removeFromParent(false);
                return [this] {
                    runningScene()->addChild(holder);
                    holder->release();
                };
            case Loss::SwitchedOff:
                setTouch(false);
                return [&setTouch] { setTouch(true); };
            case Loss::Removed:
                // The same hold as for the holder: without it the owner could be destroyed between
                // removal and restoration.
                owner->retain();
                owner->removeFromParent(false);
                return [&] {
                    holder->addChild(owner);
                    owner->release();
                };
            }
            return [] {};
        };

        // Stays empty until the loss has happened, so the assertion below also proves that an
        // in-began hook really ran.
        std::function<void()> restore;
        if (c.inBegan) {
            *hook = [&] { restore = lose(); };
        }
        const TouchReport down = touchDown(1, at);
        // Holds for the in-began cases too: the report names the owner as a claimer although its
        // handler went away during that very call.
        EXPECT_TRUE(down.claimedBy(owner)) << name;
        if (!c.inBegan) {
            EXPECT_TRUE(pressed()) << name << ": held before the loss";
            restore = lose();
        }
        ASSERT_TRUE(restore) << name;
        // Checked before restoring, so the cleanup must come from the loss itself and not from
        // registering again.
        EXPECT_FALSE(pressed()) << name << ": let go at once";
        EXPECT_TRUE(dispatcher().claimersOf(1).empty()) << name;
        // The owner is back before the finger moves and lifts. Had it or the dispatcher kept touch
        // 1, these two events would reach it and could fire the item.
        restore();
        touchMove(1, at + Point(0, 5));
        touchUp(1, at + Point(0, 5));
        EXPECT_EQ(0, fired()) << name << ": the lost touch fires nothing";
        EXPECT_FALSE(pressed()) << name;

        // Reuses id 1 on purpose: a leftover record of the lost touch would make the owner refuse
        // or misread this one.
        const TouchReport next = tap(at, 1);
        EXPECT_TRUE(next.claimedBy(owner)) << name << ": the next touch 1 is served";
        // The counter was never cleared, so exactly one means that the lost touch added nothing
        // and the tap fired once.
        EXPECT_EQ(firesOnTap, fired()) << name;
        EXPECT_FALSE(pressed()) << name;
    }
}

// A handler that re-registers itself in its began (a priority raise, a swallowing change, adding it
// again) keeps that touch: its moves and its end still arrive, and a dialog that closes on its end
// closes.
TEST_F(TouchOwnersTest, ReRegisteringInBeganKeepsTheTouch)
{
    class Dialog : public Layer
    {
    public:
        std::function<void(Dialog*)> onBegan;
        std::vector<std::string> heard;
        bool touchBegan(Touch*) override
        {
            heard.push_back("began");
            // The registration changes while began is still running, before the dispatcher has
            // learned from the return value that the dialog claims the touch.
            onBegan(this);
            return true;
        }
        void touchMoved(Touch*) override { heard.push_back("moved"); }
        void touchEnded(Touch*) override
        {
            heard.push_back("ended");
            // Closing hangs on the end event, so a touch dropped by the re-registration would
            // leave the dialog open.
            removeFromParent();
        }
        void touchCancelled(Touch*) override { heard.push_back("cancelled"); }
    };
    // The four ways cover the layer's own setters and direct calls on the dispatcher. The test's
    // dialog behaves the same in each case; the hook alone differs.
    struct Case
    {
        const char* name;
        std::function<void(Dialog*)> reRegister;
    } cases[] = {
        { "priority raised", [](Dialog* d) { d->setTouchPriority(-500); } },
        { "priority raised on the dispatcher", [](Dialog* d) { TouchDispatcher::shared().setPriority(d, -500); } },
        { "swallowing switched", [](Dialog* d) { d->setSwallowsTouches(false); } },
        { "added again", [](Dialog* d) { TouchDispatcher::shared().addHandler(d, -500, true); } },
    };
    for (const Case& c : cases) {
        auto* dialog = new Dialog();
        dialog->autorelease();
        dialog->onBegan = c.reRegister;
        // Enabled before it is added, so the dialog registers as it enters the scene.
        dialog->setTouchEnabled(true);
        // The dialog removes itself when the touch ends. This reference keeps it readable for the
        // checks below and is released after them.
        dialog->retain();
        holder->addChild(dialog);
        touchDown(1, Point(10, 10));
        touchMove(1, Point(12, 10));
        touchUp(1, Point(12, 10));
        // The exact list also rules out a cancelled entry and a second began caused by the new
        // registration.
        EXPECT_EQ((std::vector<std::string> { "began", "moved", "ended" }), dialog->heard) << c.name;
        EXPECT_EQ(nullptr, dialog->getParent()) << c.name << ": closed";
        EXPECT_FALSE(TouchDispatcher::shared().hasHandler(dialog)) << c.name;
        dialog->release();
    }
}

// A widget group registers before the children it holds, as a layer does: a dialog's own menu at the
// group's priority is served before the full-screen panel under it.
TEST_F(TouchOwnersTest, AGroupsOwnMenuIsServedBeforeItsFullScreenPanel)
{
    WidgetGroup* dialog = WidgetGroup::create();
    Panel* panel = Panel::create(Size(960, 640));
    panel->setTouchEnabled(true);
    int panelTouches = 0;
    panel->onTouchEvent = [&panelTouches](Widget*, WidgetTouchEvent e) {
        // Counts began alone, so one tap adds one however many events follow it.
        panelTouches += e == WidgetTouchEvent::Began ? 1 : 0;
    };
    dialog->addWidget(panel);
    int fired = 0;
    MenuItem* close = MenuItem::create(Size(80, 80));
    close->setPosition(Point(800, 500));
    close->setCallback([&fired](MenuItem*) { ++fired; });
    // An equal priority leaves the decision to registration order, where the latest is served
    // first. The menu enters after its group and so goes ahead of it.
    Menu* menu = Menu::create({ close }, dialog->getTouchPriority());
    menu->setPosition(Point(0, 0));
    dialog->addChild(menu, 1);
    holder->addChild(dialog);

    // The point lies on both the close item and the 960 x 640 panel. The zero panel count shows
    // that the menu's claim kept the touch from the group behind it.
    EXPECT_TRUE(tap(Point(800, 500)).claimedBy(menu));
    EXPECT_EQ(1, fired);
    EXPECT_EQ(0, panelTouches);
    EXPECT_TRUE(tap(Point(100, 100)).claimedBy(dialog)) << "the panel still takes what the menu does not";
    EXPECT_EQ(1, panelTouches);
}

// Menu items in table cells honour the table's window: an item scrolled out of it takes no tap.
TEST_F(TouchOwnersTest, AMenuItemOutsideItsTablesWindowTakesNoTap)
{
    Rows rows;
    std::vector<unsigned int> fired;
    rows.decorate = [&fired](TableViewCell* cell) {
        // A button near the bottom of every row.
        MenuItem* item = MenuItem::create(Size(100, 40));
        // In cell coordinates the button spans x 10 to 110 and y 10 to 50. With the table at x 50,
        // its centre lies at x 110 on the screen.
        item->setPosition(Point(60, 30));
        // The index is read when the item fires, because the cell may by then show another row
        // than the one it was created for.
        item->setCallback([cell, &fired](MenuItem*) { fired.push_back(cell->getIdx()); });
        Menu* menu = Menu::create({ item });
        menu->setPosition(Point(0, 0));
        cell->addChild(menu);
    };
    // The window is y 200..600: rows 0 and 1 show whole, row 2 shows its top 20 points, so its
    // button (y 40..80) lies outside.
    TableView* table = TableView::create(&rows, Size(850, 400));
    table->setTableDelegate(&rows);
    table->setPosition(Point(50, 200));
    holder->addChild(table);

    // Row 1 starts at y 220, so its button is centred at 250; row 2 starts at y 30, which puts its
    // button at 60, below the window's edge at 200. Scrolling one row lifts row 2 into row 1's
    // place and row 3 into row 2's.
    const struct
    {
        const char* name;
        int rowsScrolled;
        Point at;
        std::vector<unsigned int> fired;
    } cases[] = {
        { "row 1's button, inside", 0, Point(110, 250), { 1 } },
        { "row 2's button, clipped away", 0, Point(110, 60), {} },
        { "row 2's button, scrolled in", 1, Point(110, 250), { 2 } },
        { "row 3's button, clipped away", 1, Point(110, 60), {} },
        { "row 1's button, scrolled back", 0, Point(110, 250), { 1 } },
    };
    const Point top = table->contentOffset();
    for (const auto& c : cases) {
        // Each offset is taken from the starting one, not from the last case, so the final case
        // with 0 rows really scrolls back by 190.
        table->setContentOffset(top + Point(0, 190.0f * c.rowsScrolled));
        // Cleared for each case, so an empty expected list means that this tap reached no button.
        fired.clear();
        tap(c.at);
        EXPECT_EQ(c.fired, fired) << c.name;
    }
}

} // namespace
