/*
 * Runs the stage hall as a whole: it shows the hall through the view manager, taps widgets or
 * delivers encoded server answers, then reads the widgets, the store and the recorded requests.
 * The hall takes its first state from the store on entry, so a test sets props, tutorial progress
 * and stage level before showing it. Later changes come as answers through the dispatcher, and
 * several of them depend on whether the store says the player is in the hall. Tests that loop over
 * cases put back the shared state each round, since the store outlives the scene. The last test
 * repeats the main answers on a hall that has no layout.
 */
#include "HallFixture.h"

#include "cards/FastBuyCardLayer.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/StencilClipNode.h"
#include "lobby/HallBuyItemLayer.h"
#include "lobby/HallHornLayer.h"
#include "lobby/ShopLayer.h"
#include "widgets/PlayerGuideLayer.h"

#include <map>

using namespace halltest;
using wire::WireEncoder;

namespace {

// Adds encoders for the answers the hall listens to and short text forms of the prop slots, so
// that a table row can state a whole slot state in a few characters.
class StageHall : public HallFixture
{
protected:
    static WireEncoder roomList(const std::vector<int>& hallIds, int fee)
    {
        // The hall after the list is its first one, or 0 for an empty list, where front() must not
        // be called.
        return WireEncoder().ints32(hallIds).i32(hallIds.empty() ? 0 : hallIds.front()).str("Bar").str("").i32(fee).boolean(true).i32(0).i32(0);
    }
    static WireEncoder leaders(const std::map<int, std::vector<std::string>>& byStage)
    {
        std::vector<WireEncoder> heads;
        // The map keeps the stages in ascending order, so the records are written in that order
        // however a test lists them.
        for (const auto& [stage, names] : byStage) {
            heads.push_back(WireEncoder().i32(stage).strings32(names));
        }
        return WireEncoder().records32(heads);
    }
    static WireEncoder horn(int sender)
    {
        // The third field is the sender's id, which decides whether the hall treats the horn as
        // the player's own.
        return WireEncoder().byte(0).i32(1).i32(sender).str("Someone").str("hello");
    }

    // Owned props reach the store as the base data answer does it.
    void own(const std::map<int, int>& props)
    {
        // Cleared first, so that a prop from the previous case of a loop does not stay owned.
        store().propBag.clear();
        for (const auto& [id, count] : props) {
            store().propBag[id] = count;
        }
    }

    // One character a slot: "12" means both buy marks show, "-2" only the second, "--" neither.
    // The widgets are used unchecked, so the hall must have been shown with its layout.
    std::string buyMarks() const
    {
        return std::string(findWidget("imgPropBuy1")->isVisible() ? "1" : "-")
            + (findWidget("imgPropBuy2")->isVisible() ? "2" : "-");
    }
    std::string picture(const std::string& name) const { return findWidgetAs<engine::ImageView>(name)->picture(); }
    std::string propCount(int slot) const
    {
        // The count label hangs under the slot's picture with the tag base plus the slot number;
        // without a label the result is "-".
        return digitsOf(findWidget("imgProp" + std::to_string(slot)), HallLayer::kPropCountTagBase + slot);
    }
};

// ------------------------------------------------------------------------------------------ reaching

TEST_F(StageHall, EnteringAsksForTheHallsTheCardBagAndTheLeaders)
{
    store().hallIds = { 3, 9 };
    ASSERT_NE(showHall(), nullptr);
    // Request 145 leads because the store already knows two halls; its body carries the number of
    // halls and then their ids.
    EXPECT_EQ(requests.ids(), (std::vector<int> { 145, 233, 101 }));
    wire::WireDecoder body = requests.last(145).read();
    EXPECT_EQ(body.i32(), 2);
    EXPECT_EQ(body.i32(), 3);
    EXPECT_EQ(body.i32(), 9);
    EXPECT_EQ(requests.last(233).read().i32(), kOwnId);
}

TEST_F(StageHall, AnEmptyHallListSendsNoEnterHall)
{
    ASSERT_NE(showHall(), nullptr);
    EXPECT_EQ(requests.ids(), (std::vector<int> { 233, 101 }));
}

TEST_F(StageHall, ANewRoomListEntersItsHallsAndTheEnterAnswerMarksTheHall)
{
    ASSERT_NE(showHall(), nullptr);
    // Drops the 233 and 101 sent on entering, so that only the reaction to the room list is left
    // to compare.
    requests.clear();
    deliver(147, roomList({ 7 }, 1000));
    ASSERT_EQ(requests.ids(), (std::vector<int> { 145 }));
    wire::WireDecoder body = requests.last().read();
    EXPECT_EQ(body.i32(), 1);
    EXPECT_EQ(body.i32(), 7);
    // Asking to enter is not enough: the flag stays false until the answer to 145 arrives.
    EXPECT_FALSE(store().inHall);
    deliver(145, WireEncoder().records32({}));
    EXPECT_TRUE(store().inHall);
    EXPECT_EQ(views().getCurrentViewType(), kViewHall);
}

// ------------------------------------------------------------------------------------------ prop slots

TEST_F(StageHall, PropSlotsShowWhatIsOwnedOnceTheTutorialIsDone)
{
    // An empty picture name stands for the one the layout put there, and counts holds both slots
    // with a space between, so "2 -" is two in slot one and no label in slot two.
    struct Case
    {
        const char* name;
        int progress;
        std::map<int, int> owned;
        const char* buyMarks;
        const char* slotOnePicture;
        const char* slotTwoPicture;
        const char* counts;
    };
    const std::string laidOne = "item/DJ_xingjiu02.png";
    const std::string laidTwo = "item/DJ_laba02.png";
    const Case cases[] = {
        { "done, nothing owned", 123, {}, "12", "", "", "- -" },
        { "done, slot one", 123, { { 14001, 2 } }, "-2", "item/prop_xingjiu.png", "", "2 -" },
        { "done, both", 123, { { 14001, 2 }, { 15001, 3 } }, "--", "item/prop_xingjiu.png", "item/prop_laba.png", "2 3" },
        { "done, a prop of no slot", 123, { { 301, 4 } }, "12", "", "", "- -" },
        { "done, none left", 123, { { 15001, 0 } }, "12", "", "", "- -" },
        { "dice tutorial due, owned", 0, { { 14001, 2 } }, "--", "", "", "- -" },
        { "card tutorial due, nothing owned", 500, {}, "12", "", "", "- -" },
        { "card tutorial due, owned", 500, { { 15001, 1 } }, "--", "", "", "- -" },
    };
    // With a tutorial due, owning a prop hides both buy marks, even that of the slot whose prop is
    // missing, while the pictures and counts stay as laid out. In the last case only prop 15001 is
    // owned, yet the marks read "--".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setProgress(c.progress);
        own(c.owned);
        views().reset();
        ASSERT_NE(showHall(), nullptr);
        EXPECT_EQ(buyMarks(), c.buyMarks);
        EXPECT_EQ(picture("imgProp1"), *c.slotOnePicture ? std::string(c.slotOnePicture) : laidOne);
        EXPECT_EQ(picture("imgProp2"), *c.slotTwoPicture ? std::string(c.slotTwoPicture) : laidTwo);
        EXPECT_EQ(propCount(1) + " " + propCount(2), c.counts);
        // Leaves for the home screen, so that the next round enters the hall again with its own
        // props and progress.
        views().showViewbyName(kViewHome);
        runFrames(2);
    }
}

TEST_F(StageHall, APurchaseAnswerAddsFiveToTheBoughtSlotAndClosesTheDialog)
{
    struct Case
    {
        int shopItem;
        const char* counts;
        const char* buyMarks;
    };
    // Each round starts with 2 of prop 14001. Item 321 turns them into 2 + 5 = 7, item 341 gives
    // slot two 0 + 5 = 5 and removes its buy mark, and item 500 belongs to neither slot, so the
    // counts stay.
    const Case cases[] = { { 321, "7 -", "-2" }, { 341, "2 5", "--" }, { 500, "2 -", "-2" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shopItem);
        own({ { 14001, 2 } });
        views().reset();
        HallLayer* hall = showHall();
        ASSERT_NE(hall, nullptr);
        // A plain node under the dialog's tag is enough here, because the hall finds the dialog to
        // close by that tag.
        hall->addChild(engine::Node::create(), HallLayer::kDialogZ, HallLayer::kBuyDialogTag);
        // The busy indicator is started by hand, as no Buy button was tapped, so that the check
        // below can see the answer end it.
        views().loadStart(true, 5);
        // Set here because no purchase dialog was opened to note the pending item.
        store().pendingShopItemId = c.shopItem;
        deliver(224, WireEncoder().i32(1).records32({ WireEncoder().i32(c.shopItem).i32(1) }));
        EXPECT_EQ(propCount(1) + " " + propCount(2), c.counts);
        EXPECT_EQ(buyMarks(), c.buyMarks);
        EXPECT_EQ(hall->getChildByTag(HallLayer::kBuyDialogTag), nullptr);
        EXPECT_FALSE(views().getCurrentView()->getIsLoad());
        EXPECT_NE(views().getCurrentView()->getChildByTag(BaseScene::kNoticeTag), nullptr) << "item bought";
        views().showViewbyName(kViewHome);
        runFrames(2);
    }
}

TEST_F(StageHall, TheOwnHornAnswerCountsDownToTheBuyPictureAndNoFurther)
{
    // A single horn, so that one answer reaches zero and the next one tests the lower limit.
    own({ { 15001, 1 } });
    HallLayer* hall = showHall();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(propCount(2), "1");

    deliver(133, horn(kOwnId + 1));
    EXPECT_EQ(propCount(2), "1") << "another player's horn changes nothing";
    EXPECT_EQ(hall->getItemPosInfo().at(15001).count, 1);

    deliver(133, horn(kOwnId));
    // The count drops when the answer with the own id comes back; the test itself never sends a
    // horn.
    EXPECT_EQ(hall->getItemPosInfo().at(15001).count, 0);
    EXPECT_EQ(buyMarks(), "12");
    EXPECT_EQ(picture("imgProp2"), "item/DJ_laba02.png");
    EXPECT_EQ(propCount(2), "-");
    // At zero the cross mark has to go together with the count, or the slot would still look
    // owned.
    EXPECT_EQ(findWidget("imgProp2")->getChildByTag(HallLayer::kPropCrossTagBase + 2), nullptr);
    EXPECT_NE(hall->getChildByTag(HallLayer::kHornUseTag), nullptr) << "the rising -1";
    // Just over two seconds, enough for the rising mark to finish and remove itself.
    runSeconds(2.1);
    EXPECT_EQ(hall->getChildByTag(HallLayer::kHornUseTag), nullptr);

    // A second own horn at zero must not take the count to -1 or disturb the buy marks.
    deliver(133, horn(kOwnId));
    EXPECT_EQ(hall->getItemPosInfo().at(15001).count, 0);
    EXPECT_EQ(buyMarks(), "12");

    // Without horns the slot sells them instead of opening the horn dialog.
    tapWidget("imgProp2");
    auto* purchase = dynamic_cast<HallBuyItemLayer*>(hall->getChildByTag(HallLayer::kBuyDialogTag));
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->getPrice(), HallBuyItemLayer::kHornPrice);
    EXPECT_EQ(findKind<HallHornLayer>(), nullptr);
}

TEST_F(StageHall, ThePropSlotsPressedMarkFollowsTheTouch)
{
    own({ { 15001, 1 } });
    ASSERT_NE(showHall(), nullptr);
    engine::Widget* mark = findWidget("imgPropBack2");
    const engine::Point at = widgetCentre(findWidget("imgProp2"));
    touchDown(1, at);
    EXPECT_TRUE(mark->isVisible());
    // A cancelled touch hides the mark too, but it is no tap: the click count of 1 at the end
    // comes from the second, completed touch.
    touchCancel(1);
    EXPECT_FALSE(mark->isVisible());
    touchDown(1, at);
    touchUp(1, at);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(clickCount(), 1);
}

// ------------------------------------------------------------------------------------------ stage map

TEST_F(StageHall, AtStageLevelOneOnlyTheFirstStageIsOpenAndRinged)
{
    ASSERT_NE(showHall(), nullptr);
    auto* first = widget<engine::Button>("btnGq1");
    EXPECT_TRUE(first->isBright());
    EXPECT_TRUE(first->isPressedZoom());
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_FALSE(widget("btnGq2")->isBright());
    EXPECT_FALSE(widget("scLine1")->isVisible());
    EXPECT_EQ(findWidget("btnGq3"), nullptr) << "stage 3 of the table has no button: nothing to lay out";
    engine::Node* content = widget<engine::ScrollPanel>("scGuanqia")->innerContainer();
    engine::Node* ring = content->getChildByTag(HallLayer::kRingTag);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getPosition(), first->getPosition());
    // The map only scrolls when the stage lies beyond the middle of the view, so for stage 1 it
    // stays at its left end.
    EXPECT_EQ(widget<engine::ScrollPanel>("scGuanqia")->innerOffset().x, 0) << "stage 1 lies left of the middle";

    requests.clear();
    tapWidget("btnGq2");
    // Stage 1 was selected before the tap and must still be selected after it.
    EXPECT_EQ(store().selectedStageId, 1) << "a locked stage does nothing";
}

TEST_F(StageHall, AHigherStageScrollsTheMapToIt)
{
    store().self.stageLevel = 2;
    ASSERT_NE(showHall(), nullptr);
    // Gives the scroll to the stage time to finish before the offset is read.
    runSeconds(0.2);
    auto* map = widget<engine::ScrollPanel>("scGuanqia");
    // Stage 2 at x 760 of a 1060 wide map in a 960 wide view: (760 - 480) / 100, held at 100 per cent.
    EXPECT_FLOAT_EQ(map->innerOffset().x, 960 - 1060);
    EXPECT_TRUE(widget("scLine1")->isVisible());
    for (const char* open : { "btnGq1", "btnGq2" }) {
        EXPECT_TRUE(widget(open)->isBright()) << open;
    }
}

TEST_F(StageHall, ALevelUpGrowsTheLineIntoTheNextStageThenOpensIt)
{
    HallLayer* hall = showHall();
    ASSERT_NE(hall, nullptr);
    // Placed under the stage dialog's tag so the level-up has something to close.
    hall->addChild(engine::Node::create(), HallLayer::kStageDialogZ, HallLayer::kStageDialogTag);
    auto* line = widget<engine::ScrollPanel>("scLine1");
    // The inner width is the full length of the line; the outer width is the part that shows and
    // grows, so the two are compared at the end.
    const float full = line->innerSize().width;
    ASSERT_EQ(full, 410);

    // The hall still shows level 1, so a base data answer with level 2 counts as a level-up and
    // starts the growth.
    deliver(3, baseData(2));
    EXPECT_EQ(hall->getChildByTag(HallLayer::kStageDialogTag), nullptr) << "the stage dialog closes";
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->size().width, 20);
    engine::Node* content = widget<engine::ScrollPanel>("scGuanqia")->innerContainer();
    // The ring is taken away while the line grows and comes back on the new stage only once that
    // has opened.
    EXPECT_EQ(content->getChildByTag(HallLayer::kRingTag), nullptr);

    std::vector<float> widths;
    // The first steps add 10 points each. At that pace 20 to 410 takes 39 steps, so the limit of
    // 40 is just enough and keeps a line that stops growing from looping forever.
    for (int tick = 0; tick < 40 && !widget("btnGq2")->isBright(); ++tick) {
        runSeconds(HallLayer::kLineInterval);
        widths.push_back(line->size().width);
    }
    ASSERT_GE(widths.size(), 3u);
    EXPECT_EQ(widths[0], 30);
    EXPECT_EQ(widths[1], 40);
    EXPECT_EQ(widths.back(), full) << "the line reaches the stage whole";
    EXPECT_TRUE(widget("btnGq2")->isBright());
    EXPECT_EQ(hall->getShownStageLevel(), 2);
    ASSERT_NE(content->getChildByTag(HallLayer::kRingTag), nullptr);
    EXPECT_EQ(content->getChildByTag(HallLayer::kRingTag)->getPosition(), widget("btnGq2")->getPosition());
}

TEST_F(StageHall, LeadersOfTheLatestAnswerReplaceTheOnesShown)
{
    ASSERT_NE(showHall(), nullptr);
    deliver(101, leaders({ { 1, { "a.png", "b.png", "c.png" } }, { 2, { "d.png" } } }));
    engine::Widget* stageOne = widget("btnGq1");
    engine::Widget* holder = widget("imgHide1");
    EXPECT_TRUE(holder->isVisible());
    // Counts the children whose tag lies from base up to, but not including, base + kMaxLeaders,
    // so other children of the same widget are left out.
    auto countTagged = [](engine::Node* node, int base) {
        int n = 0;
        for (engine::Node* child : node->getChildren()) {
            n += child->getTag() >= base && child->getTag() < base + HallLayer::kMaxLeaders ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(countTagged(stageOne, HallLayer::kMedalTagBase), 3);
    EXPECT_EQ(countTagged(holder, HallLayer::kLeaderTagBase), 3);
    // Tags count from zero, so base + 1 is the second leader; the same holds for the medal below.
    auto* clip = dynamic_cast<engine::StencilClipNode*>(holder->getChildByTag(HallLayer::kLeaderTagBase + 1));
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_EQ(clip->getAlphaThreshold(), 0);
    auto* medal = dynamic_cast<engine::Sprite*>(stageOne->getChildByTag(HallLayer::kMedalTagBase + 1));
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->pictureName(), "ui/hall_j.png");

    // The new answer names one leader of stage 1 and does not mention stage 2. Stage 1 must drop
    // from three to one, and stage 2 must lose its medal although no record speaks of it.
    deliver(101, leaders({ { 1, { "e.png" } } }));
    EXPECT_EQ(countTagged(stageOne, HallLayer::kMedalTagBase), 1);
    EXPECT_EQ(countTagged(holder, HallLayer::kLeaderTagBase), 1);
    EXPECT_EQ(countTagged(widget("btnGq2"), HallLayer::kMedalTagBase), 0);
}

// ------------------------------------------------------------------------------------------ guide

TEST_F(StageHall, TheDiceTutorialGuideLetsOnlyTheFirstStageThrough)
{
    // Has to come before the hall is shown: the fixture sets the progress to 123, at which the
    // tutorial is done.
    setProgress(0);
    HallLayer* hall = showHall();
    ASSERT_NE(hall, nullptr);
    PlayerGuideLayer* guide = hall->getGuideLayer();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide, hall->getChildByTag(HallLayer::kGuideFilterTag));
    // The inner width is cut to that of the view, which leaves nothing to scroll, so the stage
    // cannot slide away from the gap in the guide. The hall still reports the map's real width of
    // 1060.
    EXPECT_EQ(widget<engine::ScrollPanel>("scGuanqia")->innerSize().width, 960) << "the map no longer scrolls";
    EXPECT_EQ(hall->getMapWidth(), 1060u);
    engine::Widget* first = widget("btnGq1");
    // The single rectangle is the gap in the guide: touches inside it reach the first stage, and
    // the guide claims those elsewhere.
    ASSERT_EQ(guide->getTouchRects().size(), 1u);
    const engine::Rect rect = guide->getTouchRects().front();
    EXPECT_EQ(rect.midX(), first->worldPosition().x);
    EXPECT_EQ(rect.size.width, first->size().width);
    engine::Node* pointer = hall->getChildByTag(HallLayer::kStagePointerTag);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getPosition().y, first->worldPosition().y + 8);

    EXPECT_TRUE(touchDown(1, widgetCentre(findWidget("btnBack"))).claimedBy(guide)) << "the back button is covered";
    touchUp(1, widgetCentre(findWidget("btnBack")));
    // Request 146 is what the back button sends, so a count of zero shows the touch never got
    // through to it.
    EXPECT_EQ(requests.count(146), 0u);

    tapWidget("btnGq1");
    // The tap on the stage passes through the gap, moves the guide to its dialog step and removes
    // the pointer.
    EXPECT_EQ(hall->getGuideStep(), HallLayer::kGuideDialogStep);
    EXPECT_EQ(hall->getChildByTag(HallLayer::kStagePointerTag), nullptr);
}

// ------------------------------------------------------------------------------------------ leaving

TEST_F(StageHall, NavigationNotificationsSwitchTheSceneAtOnce)
{
    // The two flags tell apart notifications that lead to the same view: both card factory names
    // open kViewCardFactory, but only the one for producing sets the warehouse tab flag.
    struct Case
    {
        const char* name;
        int view;
        bool warehouseTab;
        bool diamondPage;
    };
    const Case cases[] = {
        { "GOTO_CARD_FACTORY", kViewCardFactory, false, false },
        { "GOTO_CARD_FACTORY_PRODUCE", kViewCardFactory, true, false },
        { "GOTO_CARD_WAREHOUSE", kViewWarehouse, true, false },
        { "GOTO_SHOP_BUY_DIAMOND", kViewShop, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        views().reset();
        store().warehouseUpgradeTab = false;
        // A static member, so it outlives the scenes; left alone, a value set by one round would
        // spoil the next one's check.
        ShopLayer::m_bToBuyDiamond = false;
        ASSERT_NE(showHall(), nullptr);
        engine::NotificationCenter::shared().post(c.name);
        // No frame runs between the post and this check, so the switch must happen inside the post
        // itself.
        EXPECT_EQ(views().getCurrentViewType(), c.view);
        EXPECT_EQ(store().warehouseUpgradeTab, c.warehouseTab);
        EXPECT_EQ(ShopLayer::m_bToBuyDiamond, c.diamondPage);
        runFrames(2);
    }
}

TEST_F(StageHall, BackLeavesTheHallOnlyWhenTheServerLetsGo)
{
    store().inHall = true;
    ASSERT_NE(showHall(), nullptr);
    requests.clear();
    tapWidget("btnBack");
    EXPECT_EQ(requests.ids(), (std::vector<int> { 146 }));
    EXPECT_TRUE(views().getCurrentView()->getIsLoad());
    EXPECT_EQ(clickCount(), 1);

    // A refusal changes neither the view nor the flag, and the hall does not ask again by itself.
    deliver(146, WireEncoder().boolean(false));
    EXPECT_EQ(views().getCurrentViewType(), kViewHall);
    EXPECT_TRUE(store().inHall);
    EXPECT_EQ(requests.ids(), (std::vector<int> { 146 }));

    // Nothing was tapped again: the hall leaves on the answer alone, whenever it says yes.
    deliver(146, WireEncoder().boolean(true));
    EXPECT_EQ(views().getCurrentViewType(), kViewHome);
    EXPECT_FALSE(store().inHall);
    // Then the home page, entering, asks for the rating state.
    EXPECT_EQ(requests.ids(), (std::vector<int> { 146, 233, 58, 136 }));
}

// ------------------------------------------------------------------------------------------ card bar

TEST_F(StageHall, TheCardBagFillsTheCardBarInTheHall)
{
    HallLayer* hall = showHall();
    ASSERT_NE(hall, nullptr);
    // Card kinds in card type order: 11 (gold), 1 (basic), 12 (drink), 2 (peek).
    EXPECT_EQ(picture("imgCard1"), "card/card_XJlv0_room.png");
    EXPECT_EQ(widget("imgCard2")->getTag(), HallLayer::kCardTagBase + 2);
    EXPECT_FALSE(widget("imgCardBuy1")->isVisible()) << "no factory: every card is locked";

    // Each record is card kind, count and level. Kind 1 at level 12 is card 112 and kind 2 at
    // level 1 is card 201, which fits kind times 100 plus level. The slots follow the card type
    // order, so kind 1 lands in slot 2 and kind 2 in slot 4.
    const WireEncoder bag = WireEncoder().records32(
        { WireEncoder().i32(1).i32(3).i32(12), WireEncoder().i32(2).i32(0).i32(1) });
    deliver(233, bag);
    // The same bag is delivered twice with only the flag changed, which shows that the flag alone
    // decides whether the bar is filled.
    EXPECT_EQ(digitsOf(widget("imgCard2"), HallLayer::kCardCountTag), "-") << "outside the hall the bar waits";

    store().inHall = true;
    deliver(233, bag);
    EXPECT_EQ(picture("imgCard2"), "card/card_QKlv12_room.png");
    EXPECT_EQ(digitsOf(widget("imgCard2"), HallLayer::kCardCountTag), "3");
    EXPECT_EQ(hall->getCardTipsInfo().at(2).cardId, 112);
    EXPECT_EQ(hall->getCardTipsInfo().at(2).count, 3);
    EXPECT_EQ(hall->getCardTipsInfo().at(4).cardId, 201) << "a card of count 0 only names its card";
    EXPECT_EQ(digitsOf(widget("imgCard4"), HallLayer::kCardCountTag), "-");

    deliver(233, bag);
    // Counted by hand, because a lookup by tag returns one child and would not reveal a second
    // label with the same tag.
    int counts = 0;
    for (engine::Node* child : widget("imgCard2")->getChildren()) {
        counts += child->getTag() == HallLayer::kCardCountTag ? 1 : 0;
    }
    EXPECT_EQ(counts, 1) << "a second answer replaces the count";
}

TEST_F(StageHall, ACardTapOpensTheQuickPurchaseOfItsCard)
{
    HallLayer* hall = showHall();
    ASSERT_NE(hall, nullptr);
    tapWidget("imgCard2");
    auto* purchase = dynamic_cast<FastBuyCardLayer*>(findNode(
        [](const engine::Node* n) { return dynamic_cast<const FastBuyCardLayer*>(n) != nullptr; }));
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->getParent(), hall);
    // The kind list counts from zero, so index 1 is the card of slot 2.
    EXPECT_EQ(purchase->getCardInfo().getCardId(), GameResManager::getInstance()->getCardKindList()[1]->getCardId())
        << "the card kind of slot 2";
    EXPECT_EQ(purchase->getCardPos(), findWidget("imgCard2")->worldPosition());
}

} // namespace

namespace {

// A package without the hall's layout.
class HallWithoutLayout : public HallFixture
{
protected:
    // Replaces the fixture's setup with a default one, so showing the hall finds no widgets to
    // build on.
    Setup setup() const override { return Setup(); }
};

TEST_F(HallWithoutLayout, StaysAnEmptyHallThatStillTakesItsAnswers)
{
    // These three settings turn on the paths that would touch missing widgets: the tutorial asks
    // for a guide, the horn can be counted down, and the card bag is only used in the hall.
    setProgress(0);
    store().propBag[HallLayer::kHornProp] = 1;
    store().inHall = true;
    HallLayer* hall = showHall();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(views().getCurrentViewType(), kViewHall);
    EXPECT_EQ(hall->getGuideLayer(), nullptr) << "no guide over an empty hall";
    deliver(101, WireEncoder().records32({ WireEncoder().i32(1).strings32({ "a.png" }) }));
    deliver(133, WireEncoder().byte(0).i32(1).i32(kOwnId).str("Me").str("hi"));
    deliver(233, WireEncoder().records32({ WireEncoder().i32(1).i32(3).i32(12) }));
    // A level-up with no line to grow and no button to open; the second that follows gives any
    // timer it started the chance to run.
    deliver(3, baseData(2));
    runSeconds(1);
    deliver(146, WireEncoder().boolean(true));
    // Leaving still works, so a player is not stuck in a hall that has no back button.
    EXPECT_EQ(views().getCurrentViewType(), kViewHome);
}

} // namespace
