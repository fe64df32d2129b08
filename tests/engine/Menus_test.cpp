/*
 * Drives a menu with synthetic touches in a running scene and checks which item reacts. Items
 * built by the fixture name a recorder as target; when the menu activates one, the recorder stores
 * its tag and then runs an optional hook, so most checks read the tag list afterwards. The order
 * matters: items are created first, startMenu puts them in a running scene, and touches come last,
 * because a menu registers with the touch dispatcher when it enters. The picture test also checks
 * which image an item shows in each state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineTestFixture.h"
#include "common/PictureProbes.h"
#include "engine/ImageMenuItem.h"
#include "engine/ImageRegistry.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteMenuItem.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

namespace {

// Records activations by item tag.
class Clicks : public Ref
{
public:
    std::vector<int> tags;
    // Optional hook, run after the tag is stored, so a test can change the tree from inside a menu
    // callback.
    std::function<void(MenuItem*)> then;
    void clicked(Ref* sender)
    {
        // The cast is unchecked, so this method may be used as the selector of menu items and of
        // nothing else.
        MenuItem* item = static_cast<MenuItem*>(sender);
        tags.push_back(item->getTag());
        if (then) {
            then(item);
        }
    }
};

class MenuFixture : public EngineTestFixture
{
protected:
    Setup setup() const override
    {
        Setup s;
        // DICE_TEST_FIXTURES is set by the build; picture names such as ui/button.png are relative
        // to this folder.
        s.packageRoot = std::string(DICE_TEST_FIXTURES) + "/pictures";
        return s;
    }
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        // The fixture owns this reference and gives it back in TearDown.
        clicks = new Clicks();
    }
    void TearDown() override
    {
        clicks->release();
        EngineTestFixture::TearDown();
    }
    // A 100 x 40 plain item centred at (x, y) in the menu's space.
    MenuItem* item(int tag, float x, float y)
    {
        // Centred at (200, 100), the item covers x 150 to 250 and y 80 to 120; the touch points in
        // the tests are chosen from such ranges.
        MenuItem* i = MenuItem::create(Size(100, 40), clicks, menu_selector(Clicks::clicked));
        i->setTag(tag);
        i->setPosition(x, y);
        return i;
    }
    // A menu at (0, 0) in a layer of the running scene.
    Menu* startMenu(const std::vector<MenuItem*>& items, int priority = Menu::kDefaultPriority)
    {
        Menu* menu = Menu::create(items, priority);
        // A new menu sits at the centre of the visible area, (480, 320) here. Moving it to the
        // origin makes item positions equal touch positions.
        menu->setPosition(0, 0);
        host = Layer::create();
        host->addChild(menu);
        // Entering the scene registers the menu for touches, so a tap before this call would not
        // reach it.
        startSceneWith(host);
        return menu;
    }
    Clicks* clicks = nullptr;
    // Not owned. It is valid while the scene keeps the layer, and each startMenu call replaces it.
    Layer* host = nullptr;
};

} // namespace

TEST_F(MenuFixture, DefaultsAndOwnRegistrationAtItsPriority)
{
    Menu* menu = Menu::create({ item(1, 0, 0) });
    EXPECT_EQ(menu->getPosition(), Point(480, 320)) << "the centre of the visible area";
    EXPECT_EQ(menu->getContentSize(), Size(960, 640));
    EXPECT_EQ(menu->items().size(), 1u);
    EXPECT_FALSE(TouchDispatcher::shared().hasHandler(menu)) << "not before enter";
    menu->setPosition(0, 0);
    Layer* layer = Layer::create();
    layer->addChild(menu);
    startSceneWith(layer);
    EXPECT_EQ(TouchDispatcher::shared().priorityOf(menu), -128);
    // Changing the priority of a running menu must also move its existing registration, not just
    // the stored value.
    menu->setHandlerPriority(-300);
    EXPECT_EQ(TouchDispatcher::shared().priorityOf(menu), -300);
    menu->removeFromParent();
    EXPECT_FALSE(TouchDispatcher::shared().hasHandler(menu)) << "removed on exit";
    EXPECT_EQ(Menu::create({}, -203)->getHandlerPriority(), -203);
}

TEST_F(MenuFixture, ClaimsOnlyWhenWaitingEnabledShownAndAVisibleEnabledItemIsHit)
{
    struct Case {
        const char* what;
        // Run after the menu has entered the scene, so each change acts on a live menu.
        std::function<void(Menu*, MenuItem*)> arrange;
        Point at;
        bool claimed;
    };
    // The item covers x 150 to 250 and y 80 to 120, and (250, 120) is its very corner, so edges
    // count as inside. At scale 2 the half width is 100 and x reaches 300, so 290 hits. At scale
    // 0.5 it is 25 and x ends at 225, so 240 misses.
    const std::vector<Case> cases = {
        { "inside the item", [](Menu*, MenuItem*) {}, { 200, 100 }, true },
        { "on its edge", [](Menu*, MenuItem*) {}, { 250, 120 }, true },
        { "outside every item", [](Menu*, MenuItem*) {}, { 400, 400 }, false },
        { "menu disabled", [](Menu* m, MenuItem*) { m->setEnabled(false); }, { 200, 100 }, false },
        { "menu hidden", [](Menu* m, MenuItem*) { m->setVisible(false); }, { 200, 100 }, false },
        { "an ancestor hidden", [this](Menu*, MenuItem*) { host->setVisible(false); }, { 200, 100 }, false },
        { "item disabled", [](Menu*, MenuItem* i) { i->setEnabled(false); }, { 200, 100 }, false },
        { "item hidden", [](Menu*, MenuItem* i) { i->setVisible(false); }, { 200, 100 }, false },
        { "item scaled up reaches further", [](Menu*, MenuItem* i) { i->setScale(2); }, { 290, 100 }, true },
        { "item scaled down misses", [](Menu*, MenuItem* i) { i->setScale(0.5f); }, { 240, 100 }, false },
        { "item at scale 0", [](Menu*, MenuItem* i) { i->setScale(0); }, { 200, 100 }, false },
    };
    for (const Case& c : cases) {
        // The first case uses the SetUp that the test framework already ran, and the framework's
        // TearDown closes the last one, so the calls stay paired. Each round also gets a new
        // recorder, which is why the tag count can be compared with 0 or 1.
        if (&c != &cases.front()) { // a fresh engine for every case
            TearDown();
            SetUp();
        }
        MenuItem* target = item(7, 200, 100);
        Menu* menu = startMenu({ target });
        c.arrange(menu, target);
        const TouchReport r = tap(c.at);
        EXPECT_EQ(r.claimedBy(menu), c.claimed) << c.what;
        EXPECT_EQ(clicks->tags.size(), c.claimed ? 1u : 0u) << c.what;
    }
}

TEST_F(MenuFixture, OverlappingItemsTheTopMostInDrawingOrderWins)
{
    MenuItem* first = item(1, 200, 100);
    MenuItem* second = item(2, 220, 100);
    Menu* menu = startMenu({ first, second });
    // Added last but with z -1, so it lies behind the other two. The three items span x 150 to
    // 250, 170 to 270 and 160 to 260, and all contain x 210.
    menu->addChild(item(3, 210, 100), -1);
    tap(Point(210, 100));
    EXPECT_EQ(clicks->tags, std::vector<int> { 2 }) << "same z: the later added";
    first->setZOrder(5);
    tap(Point(210, 100));
    EXPECT_EQ(clicks->tags.back(), 1) << "higher z first";
    first->setEnabled(false);
    second->setEnabled(false);
    tap(Point(210, 100));
    EXPECT_EQ(clicks->tags.back(), 3) << "the item behind is reached while the ones above are disabled";
}

TEST_F(MenuFixture, TrackingSelectsWhatIsUnderTheTouchAndActivatesOnRelease)
{
    MenuItem* a = item(1, 100, 100);
    MenuItem* b = item(2, 300, 100);
    Menu* menu = startMenu({ a, b });

    touchDown(1, Point(100, 100));
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Tracking);
    // The second touch lies on an enabled item, so it is the tracking state that turns it away.
    EXPECT_FALSE(touchDown(2, Point(300, 100)).claimedBy(menu)) << "one touch at a time";
    touchMove(1, Point(300, 100));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // Moving off every item clears the selection but does not end the tracking: the next move
    // selects the first item again.
    touchMove(1, Point(500, 500));
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    touchMove(1, Point(100, 100));
    touchUp(1, Point(100, 100));
    EXPECT_EQ(clicks->tags, std::vector<int> { 1 });
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);

    // Starts on an item and ends off it. The tag count stays at 1 from the earlier activation.
    drag(Point(100, 100), Point(500, 500));
    EXPECT_EQ(clicks->tags.size(), 1u) << "released off every item: nothing activates";
    touchDown(3, Point(300, 100));
    touchCancel(3);
    EXPECT_EQ(clicks->tags.size(), 1u) << "cancelled: nothing activates";
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(MenuFixture, ACallbackMayRemoveItsItemMenuOrDialog)
{
    MenuItem* close = item(1, 100, 100);
    Menu* menu = startMenu({ close });
    clicks->then = [this](MenuItem* sender) {
        // Runs while the menu is still delivering the touch, so the menu and the item must outlive
        // their own removal until the callback returns.
        host->removeFromParent(); // the whole dialog
        EXPECT_EQ(sender->getTag(), 1) << "the sender stays valid";
        // Writes to the removed sender as well as reading it. The recorded tag stays 1 because it
        // was stored before the hook ran.
        sender->setTag(9);
    };
    tap(Point(100, 100));
    EXPECT_EQ(clicks->tags, std::vector<int> { 1 });
    EXPECT_TRUE(runningScene()->children().empty());
    EXPECT_FALSE(TouchDispatcher::shared().hasHandler(menu));
    // A frame drains the release pool, so the last tap meets a tree from which the dialog is
    // really gone.
    step();
    EXPECT_TRUE(tap(Point(100, 100)).claimers.empty());
}

TEST_F(MenuFixture, LeavingTheSceneMidTouchReturnsToWaiting)
{
    MenuItem* a = item(1, 100, 100);
    Menu* menu = startMenu({ a });
    // Removal drops the parent's reference; this one keeps the menu alive until it is added back.
    menu->retain();
    touchDown(1, Point(100, 100));
    menu->removeFromParent(false);
    // The touch ends after the menu has left, so it must neither activate the item nor leave it
    // selected.
    touchUp(1, Point(100, 100));
    EXPECT_TRUE(clicks->tags.empty());
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    host->addChild(menu);
    tap(Point(100, 100));
    EXPECT_EQ(clicks->tags, std::vector<int> { 1 }) << "it works again once back";
    menu->release();
}

TEST_F(MenuFixture, ADestroyedTargetIsForgotten)
{
    Clicks* gone = new Clicks();
    MenuItem* a = MenuItem::create(Size(100, 40), gone, menu_selector(Clicks::clicked));
    a->setPosition(100, 100);
    int called = 0;
    a->setCallback([&called](MenuItem*) { ++called; });
    startMenu({ a });
    // Drops the sole reference. The item does not keep its target alive, and getTarget must then
    // give null rather than a dangling pointer.
    gone->release();
    tap(Point(100, 100));
    EXPECT_EQ(a->getTarget(), nullptr);
    // The callback is independent of the target and still runs once.
    EXPECT_EQ(called, 1);
}

TEST_F(MenuFixture, PictureItemsShowTheirStateAndPassColourToPicturesOnly)
{
    ImageRegistry::shared().addMissing("ui/missing.png");
    // Without its normal picture an item cannot be made, even though the selected one exists.
    EXPECT_EQ(ImageMenuItem::create("ui/missing.png", "ui/dice.png"), nullptr);
    ImageMenuItem* buy = ImageMenuItem::create("ui/button.png", "ui/dice.png", "cards.png", clicks,
        menu_selector(Clicks::clicked));
    ASSERT_NE(buy, nullptr);
    // The item takes its size from the normal picture.
    EXPECT_EQ(buy->getContentSize(), Size(120, 48));
    Label* caption = Label::create("Buy", "Arial", 20);
    buy->addChild(caption);
    buy->setPosition(200, 200);
    Menu* menu = startMenu({ buy });

    EXPECT_EQ(menuItemState(buy).shown, "ui/button.png");
    touchDown(1, Point(200, 200));
    EXPECT_EQ(menuItemState(buy).shown, "ui/dice.png");
    touchUp(1, Point(200, 200));
    EXPECT_EQ(menuItemState(buy).shown, "ui/button.png");
    buy->setEnabled(false);
    EXPECT_EQ(menuItemState(buy).shown, "cards.png");
    EXPECT_EQ(dumpMenu(menu), "ImageMenuItem tag=-1 disabled normal=ui/button.png shown=cards.png\n");

    buy->setColor(Color3B(128, 128, 128));
    buy->setOpacity(100);
    // The normal picture is not the one shown now, since the item is disabled, yet the colour must
    // reach it too.
    EXPECT_EQ(buy->getNormalPicture()->getDisplayedColor(), Color3B(128, 128, 128));
    EXPECT_EQ(buy->getDisabledPicture()->getDisplayedOpacity(), 100);
    EXPECT_EQ(caption->getDisplayedColor(), Color3B()) << "a caption keeps its own colour";
    EXPECT_EQ(caption->getDisplayedOpacity(), 255);

    // Pictures replaced after creation.
    EXPECT_TRUE(buy->setNormalPictureFile("ui/dice.png"));
    EXPECT_EQ(buy->getContentSize(), Size(50, 60));
    // A failed replacement leaves the earlier picture in place, as the check of the shown picture
    // below confirms.
    EXPECT_FALSE(buy->setNormalPictureFile("ui/missing.png"));
    EXPECT_TRUE(buy->setDisabledPictureFile(""));
    EXPECT_EQ(menuItemState(buy).shown, "ui/dice.png") << "no disabled picture: the normal one stands in";
    // The selected sprite may be null, the normal one may not.
    SpriteMenuItem* sprites = SpriteMenuItem::create(Sprite::create("cards.png"), nullptr);
    EXPECT_EQ(menuItemState(sprites).normal, "cards.png");
    EXPECT_EQ(SpriteMenuItem::create(nullptr, nullptr), nullptr);
}
