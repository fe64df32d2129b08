/*
 * Plays the server for the hall's stage dialog: a tap or a delivered answer goes in, and the
 * requests sent, the widgets shown and the shared store are checked. Small builders encode the
 * answer bodies, and the fixture opens the dialog and finds its current tab again by tag whenever
 * asked. Order matters: the first task answer (129) chooses the tab, so tests deliver it before
 * they touch a tab, and a chart tab then waits for answer 99. Tests clear the recorded requests
 * just before the step whose requests they count.
 */
#include "HallFixture.h"

#include "engine/AtlasLabelWidget.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/Sprite.h"
#include "engine/SpriteMenuItem.h"
#include "framework/SpriteEx.h"
#include "lobby/CheckPointAchiveLayer.h"
#include "lobby/CheckPointLayer.h"
#include "lobby/CheckPointRankLayer.h"
#include "lobby/HallBuyCoinLayer.h"
#include "widgets/EListView.h"
#include "widgets/PlayerGuideLayer.h"

#include <vector>

using namespace halltest;
using wire::WireEncoder;

namespace {

// One reward of a task, written by task() as two 32-bit integers, kind before amount.
struct Prize
{
    int kind;
    int amount;
};

// Encodes one task record. State 1 can be claimed, 2 has been claimed, and the rows treat other
// values as still in progress. A negative made leaves the progress record out, which is different
// from a made of 0: the row test expects "0/1" for a missing record and "0/2" for made 0 of 2.
WireEncoder task(int id, int stage, int state, std::vector<Prize> prizes = {}, int made = -1, int needed = 0)
{
    WireEncoder t;
    // The body is read by position, so this order is the format. The id goes in twice, and the
    // stage comes just before the state; the dialog filters tasks by that stage number.
    t.i32(id).i32(id).str("Task").str("Win " + std::to_string(id)).i32(0).i32(stage).i32(state);
    // A count of progress records comes first: 1 followed by made and needed, or a bare 0.
    if (made >= 0) {
        t.i32(1).i32(made).i32(needed);
    } else {
        t.i32(0);
    }
    std::vector<WireEncoder> list;
    for (const Prize& p : prizes) {
        list.push_back(WireEncoder().i32(p.kind).i32(p.amount));
    }
    return t.records32(list);
}

// The body of a task list (answer 129) and of a claim's answer (128). An empty vector plays a
// stage without tasks.
WireEncoder tasks(const std::vector<WireEncoder>& list)
{
    return WireEncoder().records32(list);
}

// The body of chart answer 99, with ranks running from 1 to rows. The default ownRank of 0 matches
// no row, so the player is then absent from the chart.
WireEncoder chart(int rows, int ownRank = 0)
{
    WireEncoder body;
    body.i32(0).i32(rows).i32(0);
    for (int r = 1; r <= rows; ++r) {
        // chart(5, 4) gives the users 5001, 5002, 5003, kOwnId and 5005. The honour written below
        // is 100 times the rank, so a row can be recognised by its number.
        const int user = r == ownRank ? kOwnId : 5000 + r;
        body.i32(r).i32(user).str("p" + std::to_string(r) + ".png").str("Player " + std::to_string(r)).i32(3)
            .str("Tipsy").i32(0).i32(0).byte(r % 2).i32(0).i32(0).i32(0).i32(100 * r).f64(12.5);
    }
    return body;
}

// Holds on to the hall alone and looks up the dialog and its tabs on demand, so a closed dialog or
// a replaced tab is not kept as a stale pointer. After views().reset() the hall has to be shown
// again and m_hall set anew, which openStage() does.
class StageDialog : public HallFixture
{
protected:
    // At 100 coins a diamond, the 5000 coins of the coin dialog cost 50 diamonds; the
    // refused-fight tests build on that price.
    void SetUp() override
    {
        HallFixture::SetUp();
        store().coinsPerDiamond = 100;
    }

    // The hall at tutorial progress 123 with the stage dialog of a stage open.
    CheckPointLayer* openStage(int stage = 1)
    {
        // Raised before the hall is shown, so that it is built with the stage reached. The maximum
        // keeps a higher level that a test has already set.
        store().self.stageLevel = std::max(stage, store().self.stageLevel);
        m_hall = showHall();
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and null is returned for the caller to assert on.
        EXPECT_NE(m_hall, nullptr);
        if (m_hall == nullptr) {
            return nullptr;
        }
        // Drops what the hall itself asked for, so that the list starts with the dialog's own
        // requests.
        requests.clear();
        tapWidget("btnGq" + std::to_string(stage));
        return dialog();
    }
    // The first stage's dialog with the entry fee at 1000 and the own coins as given, 60 diamonds, and
    // the fight refused by the server.
    CheckPointLayer* fightRefused(int32_t coins)
    {
        // The refusal carries just a flag and a text. Whether coins are offered is decided from
        // these stored values, so they must be in place before the answer arrives: 999 coins
        // against a fee of 1000 bring the offer, 1000 do not.
        store().hallInfo.entryFee = 1000;
        store().self.coins = coins;
        store().self.diamonds = 60;
        CheckPointLayer* stage = openStage();
        if (stage != nullptr) {
            deliver(152, WireEncoder().boolean(false).str("too poor"));
        }
        return stage;
    }
    // Null before a dialog is opened and again once it is closed, which the tests use to check
    // closing.
    CheckPointLayer* dialog() const
    {
        return m_hall != nullptr ? dynamic_cast<CheckPointLayer*>(m_hall->getChildByTag(HallLayer::kStageDialogTag))
                                 : nullptr;
    }
    // Both kinds of tab sit under the same tag, so the cast tells which one is shown: while the
    // chart is up this returns null, and chartTab() does so while the tasks are up.
    CheckPointAchiveLayer* tasksTab() const
    {
        return dialog() != nullptr
            ? dynamic_cast<CheckPointAchiveLayer*>(dialog()->getTouchGroup()->getChildByTag(CheckPointLayer::kTabTag))
            : nullptr;
    }
    CheckPointRankLayer* chartTab() const
    {
        return dialog() != nullptr
            ? dynamic_cast<CheckPointRankLayer*>(dialog()->getTouchGroup()->getChildByTag(CheckPointLayer::kTabTag))
            : nullptr;
    }
    // Picks the rows out of the list's container by tag, for tasks and chart alike. They come in
    // child order, which the tests use as row order; a null list gives no rows.
    static std::vector<engine::Node*> itemsOf(EListView* list)
    {
        std::vector<engine::Node*> items;
        if (list != nullptr) {
            for (engine::Node* child : list->getContainer()->getChildren()) {
                if (child->getTag() == CheckPointAchiveLayer::kItemTag) {
                    items.push_back(child);
                }
            }
        }
        return items;
    }
    bool busy() const { return views().getCurrentView()->getIsLoad(); }

    // Not owned. Null until openStage() or a test stores the hall, which the lookups above allow
    // for.
    HallLayer* m_hall = nullptr;
};

// ------------------------------------------------------------------------------------------ opening

TEST_F(StageDialog, AStageTapOpensTheDialogWhichAsksForRankAndTasks)
{
    // Two different numbers, so that a mix-up of the stage's own value and the player's total
    // would show in the two labels below.
    store().stageValues[2] = 17;
    store().self.charm = 640;
    CheckPointLayer* stage = openStage(2);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(store().selectedStageId, 2);
    // Request 100 asks for the rank and is answered under the same number; 98 asks for the tasks
    // and is answered as 129.
    EXPECT_EQ(requests.ids(), (std::vector<int> { 100, 98 }));
    EXPECT_EQ(requests.last(100).read().i32(), 2);
    EXPECT_EQ(requests.last(98).read().i32(), 2);
    EXPECT_TRUE(busy());
    EXPECT_EQ(widget<engine::LabelWidget>("lbTitle")->text(), "Second Stage");
    EXPECT_EQ(stage->getDescription()->getString(), "NULL") << "the gate subject, as the table holds it";
    EXPECT_EQ(widget<engine::AtlasLabelWidget>("lbTotalHonorValue")->stringValue(), "640");
    EXPECT_EQ(widget<engine::AtlasLabelWidget>("lbBarHonorValue")->stringValue(), "17");
    EXPECT_EQ(stage->getDialogPriority(), CheckPointLayer::kTouchPriority);
    EXPECT_FALSE(stage->isMaskAndPopIn());

    // Two answers are needed: the first chooses the empty tasks tab, which asks again, and the
    // second ends that wait before the close button is tapped.
    deliver(129, tasks({}));
    deliver(129, tasks({}));
    tapWidget("btnClose");
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(StageDialog, TheRankAnswerShowsTheRankOrNotInRank)
{
    ASSERT_NE(openStage(), nullptr);
    deliver(100, WireEncoder().i32(4));
    EXPECT_TRUE(widget("lbRank")->isVisible());
    EXPECT_EQ(widget<engine::AtlasLabelWidget>("lbRank")->stringValue(), "4");

    // Zero and negative ranks both mean unranked: the number is hidden and a text label is added
    // beside it, under the same parent.
    deliver(100, WireEncoder().i32(0));
    EXPECT_FALSE(widget("lbRank")->isVisible());
    auto* notInRank = dynamic_cast<engine::Label*>(
        widget("lbRank")->parentWidget()->getChildByTag(CheckPointLayer::kNotInRankTag));
    ASSERT_NE(notInRank, nullptr);
    EXPECT_EQ(notInRank->getColor(), engine::Color3B(255, 215, 0));
    deliver(100, WireEncoder().i32(-1));
    // A second unranked answer in a row must not stack another label on the first.
    int labels = 0;
    for (engine::Node* child : widget("lbRank")->parentWidget()->getChildren()) {
        labels += child->getTag() == CheckPointLayer::kNotInRankTag ? 1 : 0;
    }
    EXPECT_EQ(labels, 1);
}

TEST_F(StageDialog, TheFirstTaskAnswerChoosesTheTabOnce)
{
    // The chart is chosen when there are tasks and all of them are claimed. One unclaimed task, or
    // no task at all, leads to the tasks tab.
    struct Case
    {
        const char* name;
        std::vector<WireEncoder> list;
        CheckPointLayer::Tab tab;
    };
    const std::vector<Case> cases = {
        { "no tasks", {}, CheckPointLayer::Tab::Tasks },
        { "all claimed", { task(1, 1, 2), task(2, 1, 2) }, CheckPointLayer::Tab::Chart },
        { "mixed", { task(1, 1, 2), task(2, 1, 0) }, CheckPointLayer::Tab::Tasks },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The choice is made once per dialog, so each case needs a fresh one.
        views().reset();
        CheckPointLayer* stage = openStage();
        ASSERT_NE(stage, nullptr);
        requests.clear();
        // Counted after the stage tap, whose own click would otherwise spoil the comparison at the
        // end.
        const int clicks = clickCount();
        deliver(129, tasks(c.list));
        EXPECT_EQ(stage->getTab(), c.tab);
        const bool onTasks = c.tab == CheckPointLayer::Tab::Tasks;
        EXPECT_EQ(findWidget("btnChanllenge")->isVisible(), onTasks);
        EXPECT_EQ(findWidget("btnFightRank")->isVisible(), !onTasks);
        // The chosen tab's item is disabled and its parent drawn at the front; the other item
        // stays enabled to switch over.
        EXPECT_EQ((onTasks ? stage->getTasksItem() : stage->getChartItem())->isEnabled(), false);
        EXPECT_EQ((onTasks ? stage->getChartItem() : stage->getTasksItem())->isEnabled(), true);
        EXPECT_EQ((onTasks ? stage->getTasksItem() : stage->getChartItem())->getParent()->getZOrder(),
            CheckPointLayer::kChosenTabZ);
        if (c.list.empty()) {
            EXPECT_EQ(requests.ids(), (std::vector<int> { 98 })) << "the empty tab asks once more";
            EXPECT_TRUE(busy());
            deliver(129, tasks({}));
            EXPECT_FALSE(busy()) << "an empty answer still ends the wait";
            EXPECT_EQ(tasksTab()->getListView(), nullptr);
        }
        // A fully claimed list would choose the chart if it came first, so it would expose a
        // second choice in the cases that are on the tasks tab.
        deliver(129, tasks({ task(7, 1, 2) }));
        EXPECT_EQ(stage->getTab(), c.tab) << "later answers switch nothing";
        EXPECT_EQ(clickCount(), clicks) << "choosing a tab plays nothing";
    }
}

TEST_F(StageDialog, TabItemsSwitchTabs)
{
    CheckPointLayer* stage = openStage();
    ASSERT_NE(stage, nullptr);
    // A task that is not yet claimed makes the dialog start on the tasks tab, so the tap below is
    // a real switch.
    deliver(129, tasks({ task(1, 1, 1) }));
    ASSERT_NE(tasksTab(), nullptr);
    EXPECT_EQ(tasksTab()->getPosition(), engine::Point(59, 135));
    tapNode(stage->getChartItem());
    ASSERT_EQ(stage->getTab(), CheckPointLayer::Tab::Chart);
    ASSERT_NE(chartTab(), nullptr);
    EXPECT_EQ(chartTab()->getPosition(), engine::Point(55, 133));
    // Opening the chart tab asks for its rows at once; the answer has to come before the tab is
    // used further.
    EXPECT_EQ(requests.last().id, 99);
    deliver(99, chart(3));
    EXPECT_TRUE(findWidget("btnFightRank")->isVisible());
    EXPECT_EQ(stage->getChartItem()->getParent()->getZOrder(), CheckPointLayer::kChosenTabZ);
    EXPECT_EQ(stage->getTasksItem()->getParent()->getZOrder(), CheckPointLayer::kOtherTabZ);
    tapNode(stage->getTasksItem());
    EXPECT_EQ(stage->getTab(), CheckPointLayer::Tab::Tasks);
    EXPECT_NE(tasksTab(), nullptr);
}

// ------------------------------------------------------------------------------------------ tasks

TEST_F(StageDialog, TaskRowsShowTheirStateAndProgress)
{
    struct Case
    {
        int state;
        int made;
        int needed;
        bool claimItem;
        bool stamp;
        bool bar;
        const char* progress;
    };
    // State alone decides between claim item, stamp and bar: 3 of 3 made shows no bar in state 1,
    // and the unknown state 7 is treated like 0. Without a progress record the text falls back to
    // "0/1".
    const Case cases[] = {
        { 1, 3, 3, true, false, false, nullptr },
        { 2, -1, 0, false, true, false, nullptr },
        { 0, 1, 3, false, false, true, "1/3" },
        { 0, -1, 0, false, false, true, "0/1" },
        { 7, 0, 2, false, false, true, "0/2" },
    };
    std::vector<WireEncoder> list;
    int id = 1;
    for (const Case& c : cases) {
        list.push_back(task(id++, 1, c.state, { { 0, 300 } }, c.made, c.needed));
    }
    ASSERT_NE(openStage(), nullptr);
    deliver(129, tasks(list));
    ASSERT_NE(tasksTab(), nullptr);
    EListView* view = tasksTab()->getListView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(busy());
    const std::vector<engine::Node*> items = itemsOf(view);
    ASSERT_EQ(items.size(), 5u);
    // Items are 180 wide and set 1.09 widths apart, so the second starts at 196.2 and five take up
    // 981.
    const float w = 180;
    EXPECT_FLOAT_EQ(items[1]->getPositionX(), w * 1.09f);
    EXPECT_FLOAT_EQ(view->getContentSize().width, 5 * w * 1.09f) << "wider than the view";
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        // The claim item is present in each row and merely hidden when there is nothing to claim,
        // so finding it proves nothing; its visibility does.
        engine::SpriteMenuItem* claim = findKind<engine::SpriteMenuItem>(items[i]);
        ASSERT_NE(claim, nullptr);
        EXPECT_EQ(claim->isVisible(), c.claimItem);
        EXPECT_EQ(findByName("imgRewarded", items[i])->isVisible(), c.stamp);
        EXPECT_EQ(findByName("imgProcessBarBg", items[i])->isVisible(), c.bar);
        EXPECT_EQ(findByName("lbAciveProcess", items[i])->isVisible(), c.bar);
        if (c.progress != nullptr) {
            EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(findByName("lbAciveProcess", items[i]))->text(), c.progress);
        }
        EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(findByName("lbRewardNum", items[i]))->text(), "300");
        // The layout's own button stays disabled in these rows, whatever their state; claiming
        // goes through the menu item.
        EXPECT_FALSE(dynamic_cast<engine::Widget*>(findByName("btnLQ", items[i]))->isEnabled());
    }
}

TEST_F(StageDialog, AClaimWithAPrizePlaysItsAnimationThenAsksForThePrize)
{
    ASSERT_NE(openStage(), nullptr);
    // Both tasks are claimable by state, but the second has no prizes, which is enough to make its
    // claim do nothing.
    deliver(129, tasks({ task(31, 1, 1, { { 0, 500 } }), task(32, 1, 1) }));
    ASSERT_NE(tasksTab(), nullptr);
    std::vector<engine::Node*> items = itemsOf(tasksTab()->getListView());
    ASSERT_EQ(items.size(), 2u);
    auto claimOf = [this](engine::Node* item) { return findKind<engine::SpriteMenuItem>(item); };
    requests.clear();

    tapNode(claimOf(items[1]));
    EXPECT_EQ(requests.count(128), 0u) << "a task without prizes claims nothing";

    tapNode(claimOf(items[0]));
    EXPECT_EQ(tasksTab()->getClaimedTaskId(), 31);
    EXPECT_FALSE(tasksTab()->getListView()->isTouchEnabled());
    // A second tap during the animation must not lead to a second claim; the count of exactly one
    // below checks it.
    tapNode(claimOf(items[0]));
    // The animation has 26 frames of 0.05 s, 1.3 s in all. The checks fall at 1.2 s and 1.4 s,
    // just before and just after its end.
    runSeconds(26 * 0.05 - 0.1);
    EXPECT_EQ(requests.count(128), 0u) << "the coin frames are still running";
    runSeconds(0.2);
    ASSERT_EQ(requests.count(128), 1u);
    EXPECT_EQ(requests.last(128).read().i32(), 31);
    EXPECT_TRUE(tasksTab()->getListView()->isTouchEnabled());

    // The answer holds task 31 alone, yet two rows are expected: it updates the known task and
    // leaves task 32 in the list. The rows are fetched again because the old ones are gone with
    // the rebuild.
    deliver(128, tasks({ task(31, 1, 2, { { 0, 500 } }) }));
    items = itemsOf(tasksTab()->getListView());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(findByName("imgRewarded", items[0])->isVisible()) << "the answer rebuilds the list";
}

TEST_F(StageDialog, AStageWithoutTasksShowsNoneOfAnotherStage)
{
    ASSERT_NE(openStage(1), nullptr);
    deliver(129, tasks({ task(1, 1, 1, { { 0, 5 } }), task(2, 1, 0) }));
    ASSERT_EQ(itemsOf(tasksTab()->getListView()).size(), 2u);
    tapWidget("btnClose");

    store().self.stageLevel = 2;
    views().reset();
    ASSERT_NE(openStage(2), nullptr);
    // Opening stage 2 empties the stored list before any answer arrives, so the tasks of stage 1
    // cannot show through meanwhile.
    EXPECT_TRUE(store().stageTasks.empty());
    deliver(129, tasks({}));
    EXPECT_EQ(dialog()->getTab(), CheckPointLayer::Tab::Tasks);
    EXPECT_EQ(tasksTab()->getListView(), nullptr);
    deliver(129, tasks({ task(1, 1, 1, { { 0, 5 } }) }));
    EXPECT_EQ(tasksTab()->getListView(), nullptr) << "tasks of stage 1 stay out of stage 2";
}

// ------------------------------------------------------------------------------------------ chart

TEST_F(StageDialog, PullingPastTheChartsEndAsksForTenRowsMoreAndKeepsThePlace)
{
    CheckPointLayer* stage = openStage();
    ASSERT_NE(stage, nullptr);
    // A fully claimed list leads straight to the chart tab, which sends the first request for
    // rows.
    deliver(129, tasks({ task(1, 1, 2) }));
    ASSERT_NE(chartTab(), nullptr);
    // Gives the last chart request as "stage,first row,rows". The first two values are read into
    // locals because the operands of one expression have no fixed order, and the reads must follow
    // the body.
    auto rowsAsked = [this] {
        wire::WireDecoder body = requests.last(99).read();
        const int stageId = body.i32();
        const int first = body.i32();
        return std::to_string(stageId) + "," + std::to_string(first) + "," + std::to_string(body.i32());
    };
    EXPECT_EQ(rowsAsked(), "1,1,10");
    deliver(99, chart(10, 4));
    EListView* list = chartTab()->getListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(itemsOf(list).size(), 10u);
    EXPECT_EQ(store().pageCounter, 1);
    EXPECT_FALSE(busy());

    // Strokes to the left until the list is pulled more than 100 points past its end.
    auto pullPastTheEnd = [this] {
        // Counts from the present number of requests, so the helper can be used again for the next
        // page. It stops at the first stroke that brings a request and returns false if eight
        // strokes bring none.
        const size_t before = requests.count(99);
        for (int stroke = 0; stroke < 8 && requests.count(99) == before; ++stroke) {
            drag(engine::Point(900, 250), engine::Point(60, 250), 8);
            runFrames(2);
        }
        return requests.count(99) > before;
    };
    ASSERT_TRUE(pullPastTheEnd());
    // The first row stays 1 and the number grows by ten: a longer chart replaces the shorter one
    // instead of being appended to it.
    EXPECT_EQ(rowsAsked(), "1,1,20");
    EXPECT_TRUE(chartTab()->isListBusy());
    // Copied before the answer, since the answer builds a new list and this is the offset that
    // list must take over.
    const engine::Point remembered = chartTab()->getRememberedOffset();
    EXPECT_LT(remembered.x, 0);

    deliver(99, chart(20, 4));
    list = chartTab()->getListView();
    ASSERT_EQ(itemsOf(list).size(), 20u);
    EXPECT_EQ(list->getContentOffset(), remembered) << "the longer chart keeps the place";
    EXPECT_EQ(store().pageCounter, 2);

    runSeconds(0.5);
    ASSERT_TRUE(pullPastTheEnd());
    EXPECT_EQ(rowsAsked(), "1,1,30");
}

TEST_F(StageDialog, ChartRowsShowRankPortraitAndHonour)
{
    ASSERT_NE(openStage(), nullptr);
    deliver(129, tasks({ task(1, 1, 2) }));
    deliver(99, chart(5, 4));
    ASSERT_NE(chartTab(), nullptr);
    const std::vector<engine::Node*> rows = itemsOf(chartTab()->getListView());
    ASSERT_EQ(rows.size(), 5u);
    // Counts visible sprites with the given picture that are direct children of the row, so
    // pictures nested inside the portrait are left out.
    auto sprites = [this](engine::Node* row, const std::string& picture) {
        return findAll([&](const engine::Node* n) {
            auto* s = dynamic_cast<const engine::Sprite*>(n);
            return s != nullptr && s->isVisible() && s->pictureName() == picture && n->getParent() == row;
        }, row).size();
    };
    EXPECT_EQ(sprites(rows[0], "ui/hall_jin.png"), 1u);
    EXPECT_EQ(sprites(rows[0], "ui/hall_biao.png"), 0u);
    EXPECT_EQ(sprites(rows[2], "ui/hall_tong.png"), 1u);
    EXPECT_EQ(sprites(rows[4], "ui/hall_biao.png"), 1u);
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(findByName("imgItemBg", rows[3]))->picture(), "ui/hall_huadong03.png")
        << "the own row";
    auto* portrait = findKind<SpriteEx>(rows[3]);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getTag(), kOwnId);
    EXPECT_NE(portrait->getVipSprite(), nullptr) << "the own row carries the badge";
    // Found by its digit picture and its parent, as other labels may lie in the row. Index 1 is
    // rank 2, so chart() gave it 200.
    auto* honour = dynamic_cast<engine::AtlasLabel*>(findNode([&rows](const engine::Node* n) {
        auto* a = dynamic_cast<const engine::AtlasLabel*>(n);
        return a != nullptr && a->getCharacterMap() == "ui/GY_jinbeiSZ.png" && n->getParent() == rows[1];
    }, rows[1]));
    ASSERT_NE(honour, nullptr);
    EXPECT_EQ(honour->getString(), "200") << "the honour is the charm";
}

// ------------------------------------------------------------------------------------------ fights

TEST_F(StageDialog, TheFightButtonFollowsTheTutorialProgress)
{
    struct Case
    {
        int progress;
        int view;
    };
    for (const Case& c : { Case { 0, kViewDiceTutorial }, Case { 500, kViewCardTutorial } }) {
        SCOPED_TRACE(c.progress);
        setProgress(c.progress);
        views().reset();
        m_hall = showHall();
        ASSERT_NE(m_hall, nullptr);
        // At progress 0 the player has to tap the stage; at 500 the hall opens the dialog by
        // itself.
        if (c.progress == 0) {
            tapWidget("btnGq1");
        }
        ASSERT_NE(dialog(), nullptr) << "guide step 2001 opens the dialog";
        PlayerGuideLayer* guide = m_hall->getGuideLayer();
        ASSERT_NE(guide, nullptr);
        ASSERT_EQ(guide->getTouchRects().size(), 1u);
        EXPECT_EQ(guide->getTouchRects().front(), dialog()->getGuideRect());
        EXPECT_NE(m_hall->getChildByTag(HallLayer::kDialogPointerTag), nullptr);
        EXPECT_EQ(m_hall->getChildByTag(HallLayer::kGuideTextTag) != nullptr, c.progress == 500);
        deliver(129, tasks({}));
        deliver(129, tasks({}));
        requests.clear();
        tapWidget("btnChanllenge");
        EXPECT_EQ(m_hall->getChildByTag(HallLayer::kGuideFilterTag), nullptr) << "the filter goes first";
        EXPECT_EQ(views().getCurrentViewType(), c.view);
        // Both tutorials start on the client, so no fight request goes out.
        EXPECT_TRUE(requests.sent().empty());
        runSeconds(1);
    }
}

TEST_F(StageDialog, TwoFightTapsSendOneStageFight)
{
    CheckPointLayer* stage = openStage();
    ASSERT_NE(stage, nullptr);
    // The rank fight button is visible with the chart tab alone, so the claimed list brings the
    // chart up and the next answer fills it.
    deliver(129, tasks({ task(1, 1, 2) }));
    deliver(99, chart(2));
    requests.clear();
    tapWidget("btnFightRank");
    tapWidget("btnFightRank");
    ASSERT_EQ(requests.ids(), (std::vector<int> { 193 }));
    EXPECT_EQ(requests.last().read().byte(), 5);
    EXPECT_TRUE(stage->isFightSent());
    // The second tap still clicks; what is held back is its request.
    EXPECT_EQ(clickCount(), 3) << "the stage tap and both fight taps";
}

TEST_F(StageDialog, AFightRefusedForCoinsOffersThemAndFightsOnceBought)
{
    CheckPointLayer* stage = fightRefused(999);
    ASSERT_NE(stage, nullptr);
    auto* coins = dynamic_cast<HallBuyCoinLayer*>(stage->getChildByTag(CheckPointLayer::kCoinDialogTag));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getZOrder(), CheckPointLayer::kCoinDialogZ);
    // 5000 coins at 100 a diamond cost 50, which the 60 diamonds cover, so the buy button sends
    // the request.
    EXPECT_EQ(coins->getCoins(), 5000);
    EXPECT_EQ(coins->getPrice(), 50u);
    requests.clear();
    tapWidget("btnBuy");
    ASSERT_EQ(requests.ids(), (std::vector<int> { 231 }));
    EXPECT_EQ(requests.last().read().i32(), 5000);
    // Kind 0 marks the coins as meant for a fight. The purchase answer looks at this mark to
    // choose what follows, then sets it back to -1 for nothing pending.
    EXPECT_EQ(store().pendingPurchaseKind, 0);

    deliver(231, WireEncoder().i32(1));
    EXPECT_EQ(requests.ids(), (std::vector<int> { 231, 193 }));
    EXPECT_EQ(stage->getChildByTag(CheckPointLayer::kCoinDialogTag), nullptr);
    EXPECT_EQ(store().pendingPurchaseKind, -1);
    EXPECT_FALSE(busy());

    // A prop waiting for its coins is bought once they are there.
    store().pendingPurchaseKind = 1;
    // With kind 1 the same answer buys this item, one line with flag 0, and sends no fight.
    store().pendingShopItemId = 321;
    requests.clear();
    deliver(231, WireEncoder().i32(1));
    ASSERT_EQ(requests.ids(), (std::vector<int> { 224 }));
    wire::WireDecoder body = requests.last().read();
    EXPECT_EQ(body.byte(), 0);
    EXPECT_EQ(body.i32(), 1);
    EXPECT_EQ(body.i32(), 321);
    EXPECT_EQ(store().pendingPurchaseKind, -1);

    // With enough coins a refusal opens nothing.
    store().self.coins = 1000;
    deliver(152, WireEncoder().boolean(false).str("full"));
    EXPECT_EQ(stage->getChildByTag(CheckPointLayer::kCoinDialogTag), nullptr);
}

TEST_F(StageDialog, ARefusedCoinPurchaseClosesTheCoinDialogWithoutAFight)
{
    CheckPointLayer* stage = fightRefused(0);
    ASSERT_NE(stage, nullptr);
    tapWidget("btnBuy");
    // Cleared after the tap, so that the purchase request is not taken for a reaction to the
    // refusal.
    requests.clear();
    deliver(231, WireEncoder().i32(0));
    EXPECT_TRUE(requests.sent().empty());
    EXPECT_EQ(stage->getChildByTag(CheckPointLayer::kCoinDialogTag), nullptr);
    EXPECT_EQ(store().pendingPurchaseKind, -1);
}

TEST_F(StageDialog, TheStageCoinPriceFollowsTheRate)
{
    struct Case
    {
        int rate;
        int diamonds;
        bool priced;
        unsigned price;
        bool red;
    };
    // The price is rounded up: 5000 coins at 300 a diamond come to 16.67, so 17, and 16 diamonds
    // are one too few, which turns the price red. A rate of zero or less gives no price, and
    // neither of these cases sends a purchase.
    const Case cases[] = {
        { 100, 50, true, 50, false },
        { 300, 16, true, 17, true },
        { 0, 100, false, 0, false },
        { -1, 100, false, 0, false },
    };
    store().hallInfo.entryFee = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        store().coinsPerDiamond = c.rate;
        store().self.diamonds = c.diamonds;
        HallBuyCoinLayer* coins = HallBuyCoinLayer::create();
        ASSERT_NE(coins, nullptr);
        // The coin dialog stands alone in a scene here, without a stage dialog behind it.
        startSceneWith(coins);
        EXPECT_EQ(coins->hasPrice(), c.priced);
        EXPECT_EQ(coins->getPrice(), c.price);
        auto* price = findWidgetAs<engine::AtlasLabelWidget>("lblPrice");
        EXPECT_EQ(price->stringValue(), c.priced ? std::to_string(c.price) : "");
        if (c.priced) {
            EXPECT_EQ(price->getColor(), c.red ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
        }
        requests.clear();
        tapWidget("btnBuy");
        const bool sends = c.priced && !c.red;
        EXPECT_EQ(requests.count(231), sends ? 1u : 0u);
    }
}

// ------------------------------------------------------------------------------------------ reaching

TEST_F(StageDialog, ComingBackFromARoomReopensTheStageDialog)
{
    store().self.userId = kOwnId;
    views().showViewbyName(kViewRoom);
    runFrames(2);
    // Message 197 with the player's own id takes the player from the room back to the hall.
    deliver(197, WireEncoder().i32(kOwnId));
    runFrames(3);
    ASSERT_EQ(views().getCurrentViewType(), kViewHall);
    // This test does not go through openStage(), so m_hall is unset and the dialog is looked up
    // from the current scene.
    auto* scene = dynamic_cast<HallScene*>(views().getCurrentView());
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->getContentLayer()->getChildByTag(HallLayer::kStageDialogTag), nullptr);
    // The flag works once: reopening the dialog clears it, so a later visit to the hall does not
    // open it again.
    EXPECT_FALSE(store().reopenStageDialog);
}

} // namespace
