#include "GuideFixture.h"
#include "engine/AtlasLabel.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/NotificationCenter.h"
#include "engine/ImageView.h"
#include "engine/Sprite.h"
#include "engine/WidgetFinder.h"
#include "engine/WidgetGroup.h"
#include "net/PlayerMessages.h"
#include "room/GuidePlayerLayer.h"
#include "room/GuideRoomLayer.h"
#include "room/GuideRoomScene.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using guidetest::expectNear;
using guidetest::expectRect;
using guidetest::worldRect;

class DiceTutorial : public guidetest::TutorialFixture<GuideRoomScene>
{
protected:
    DiceTutorial() : TutorialFixture({ "dice tutorial", 1006, 0, 100, 123 }) {}

    // From the start through the given step, the way a player goes.
    void playTo(int step)
    {
        while (layer() != nullptr && layer()->getStep() < step) {
            const int now = layer()->getStep();
            advanceFrom(now);
            ASSERT_GT(layer()->getStep(), now) << "step " << now << " did not move on";
        }
    }
    void advanceFrom(int step)
    {
        switch (step) {
        case 100:
            tapThrough("btnReady");
            break;
        case 103:
        case 109:
            tapThrough("btnDiceNum2");
            break;
        case 104:
        case 110:
            tapThrough("btnDicePoint4");
            break;
        case 105:
        case 111:
            tapThrough("btnCall");
            break;
        case 106:
        case 112:
            runSeconds(1.05);
            break;
        case 114:
            tapThrough("btnOpen");
            break;
        case 115:
            runSeconds(14.05);
            break;
        case 116:
            tapThrough("btnMission");
            break;
        case 117:
            tapThrough("btnTask");
            break;
        default:
            tapThrough("btnNext");
            break;
        }
    }

    using TutorialFixture::worldOf;
    engine::Point worldOf(const std::string& widget) const { return findWidget(widget)->worldPosition(); }
};

// One row per step: the text shown, the text box, what passes the filter and what the step points at.
struct StepRow
{
    int step;
    int text; // the step whose text shows
    bool boxShown;
    engine::Point box;
    const char* pass; // nullptr: nothing passes, the step ends by itself
    enum Pointer { None, Table, Number, Call, Open, Arrow } pointer;
    const char* pointedAt;
    engine::Point offset;
};

const StepRow kSteps[] = {
    { 100, 100, true, { 550, 110 }, "btnReady", StepRow::Table, "imgbg", { 0, 0 } },
    { 101, 101, true, { 600, 50 }, "btnNext", StepRow::None, nullptr, {} },
    { 102, 101, true, { 600, 50 }, "btnNext", StepRow::None, nullptr, {} }, // its text is left out
    { 103, 103, true, { 245, 350 }, "btnDiceNum2", StepRow::Number, "btnDiceNum2", { -2, 6 } },
    { 104, 104, true, { 340, 450 }, "btnDicePoint4", StepRow::Number, "btnDicePoint4", { -2, 2 } },
    { 105, 105, true, { 400, 50 }, "btnCall", StepRow::Call, "btnCall", { -40, 2 } },
    { 106, 106, false, { 400, 50 }, nullptr, StepRow::None, nullptr, {} },
    { 107, 107, true, { 500, 350 }, "btnNext", StepRow::None, nullptr, {} },
    { 108, 108, true, { 600, 50 }, "btnNext", StepRow::None, nullptr, {} },
    { 109, 109, false, { 600, 50 }, "btnDiceNum2", StepRow::Number, "btnDiceNum2", { -2, 6 } },
    { 110, 110, false, { 340, 450 }, "btnDicePoint4", StepRow::Number, "btnDicePoint4", { -2, 2 } },
    { 111, 111, false, { 340, 450 }, "btnCall", StepRow::Call, "btnCall", { -38, 2 } },
    { 112, 112, false, { 340, 450 }, nullptr, StepRow::None, nullptr, {} },
    { 113, 113, true, { 500, 350 }, "btnNext", StepRow::None, nullptr, {} },
    { 114, 114, true, { 230, 50 }, "btnOpen", StepRow::Open, "btnOpen", { 40, 2 } },
    { 115, 115, false, { 230, 50 }, nullptr, StepRow::None, nullptr, {} },
    { 116, 116, true, { 550, 380 }, "btnMission", StepRow::Table, "btnMission", { 0, 0 } },
    { 117, 117, false, { 550, 380 }, "btnTask", StepRow::Arrow, "btnTask", { 0, -20 } }, // + its height
    { 118, 118, true, { 100, 100 }, "btnNext", StepRow::None, nullptr, {} },
    { 119, 119, true, { 5, 100 }, "btnNext", StepRow::None, nullptr, {} },
    { 120, 119, true, { 50, 100 }, "btnNext", StepRow::None, nullptr, {} }, // its text is left out
    { 121, 121, true, { 140, 100 }, "btnNext", StepRow::None, nullptr, {} },
    { 122, 122, true, { 230, 100 }, "btnNext", StepRow::None, nullptr, {} },
    { 123, 123, true, { 230, 100 }, "btnNext", StepRow::None, nullptr, {} },
};

// One row per step: the bubble picture, this step's nudges of the text and the next button (they add
// up), whether the next button and the tail show, and where the tail stands from the bubble.
struct BoxRow
{
    int step;
    const char* bubble;
    engine::Point textBy;
    engine::Point nextBy;
    bool nextShown;
    bool tailShown;
    engine::Point tail;
};

const char* const kUp = "pic/xin_shang.png";
const char* const kLeft = "pic/xin_zuo.png";
const char* const kDown = "pic/xin_xia.png";
const char* const kRight = "pic/xin_you.png";

const BoxRow kBoxes[] = {
    { 100, kUp, {}, {}, false, false, {} },
    { 101, kLeft, { 5, 10 }, { 5, 15 }, true, true, { 13, 0 } },
    { 102, kLeft, {}, {}, true, true, { 13, 0 } },
    { 103, kDown, { -5, 15 }, {}, false, false, {} },
    { 104, kDown, {}, {}, false, false, {} },
    { 105, kRight, { -10, -10 }, {}, false, false, {} },
    { 106, kRight, {}, {}, false, false, {} },
    { 107, kUp, { 10, -15 }, { -5, -15 }, true, true, { 0, -15 } },
    { 108, kLeft, { 5, 10 }, { 5, 15 }, true, true, { 13, 0 } },
    { 109, kLeft, {}, {}, false, false, {} },
    { 110, kLeft, {}, {}, false, false, {} },
    { 111, kLeft, {}, {}, false, false, {} },
    { 112, kLeft, {}, {}, false, false, {} },
    { 113, kUp, { -5, -10 }, { -5, -15 }, true, true, { 0, -15 } },
    { 114, kLeft, { 5, 10 }, {}, false, false, {} },
    { 115, kLeft, {}, {}, false, false, {} },
    { 116, kRight, { -10, 5 }, {}, false, false, {} },
    { 117, kRight, {}, {}, false, false, {} },
    // Four cards in the bar: five points up per card.
    { 118, kDown, { 0, 20 }, { 0, 20 }, true, true, { 2, 10 } },
    { 119, kDown, {}, {}, true, true, { 2, 10 } },
    { 120, kDown, {}, {}, true, true, { 2, 10 } },
    { 121, kDown, {}, {}, true, true, { 2, 10 } },
    { 122, kDown, {}, {}, true, true, { 2, 10 } },
    { 123, kDown, {}, {}, true, true, { 2, 10 } },
};

TEST_F(DiceTutorial, EveryStepPassesOnlyItsControlShowsItsTextAndPointsAtItThenTheHallOpensAt500)
{
    // A message for a table in the queue: the tutorial never takes it.
    DataManager::GetInstance()->pushRoomMessage(ResponsePtr(new PingResponse()));
    // The stores' own observers are there before the tutorial.
    GameResManager::getInstance();
    const size_t observersBefore = engine::NotificationCenter::shared().observerCount();
    start(4, { 102, 120 });
    const int flushesBefore = userDefaults().flushCount();
    Nudges nudges = nudgesFromHere();
    ASSERT_EQ(std::size(kBoxes), std::size(kSteps));
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        const StepRow& row = kSteps[i];
        const BoxRow& look = kBoxes[i];
        SCOPED_TRACE("step " + std::to_string(row.step));
        ASSERT_EQ(look.step, row.step);
        GuideRoomLayer* guide = layer();
        ASSERT_NE(guide, nullptr);
        ASSERT_EQ(guide->getStep(), row.step);

        EXPECT_EQ(labelText("taGuideText"), text(row.text));
        EXPECT_EQ(guide->textBox()->isVisible(), row.boxShown);
        if (row.boxShown) {
            expectNear(guide->textBox()->getPosition(), row.box, "text box");
            EXPECT_EQ(findWidgetAs<engine::ImageView>("imgGuideBg")->picture(), look.bubble);
        }
        expectNudged(nudges, look.textBy, look.nextBy);
        EXPECT_EQ(findWidget("btnNext")->isVisibleWithAncestors(), look.nextShown);
        EXPECT_EQ(guide->textTail()->isVisible() && guide->textBox()->isVisible(), look.tailShown);
        if (look.tailShown) {
            expectTailAt(guide->textTail(), look.tail);
        }

        // The filter's one rectangle: the taught control's (the ready prompt's background at the
        // prompt; the count button from a quarter of its height below its centre at 109), or none.
        const std::vector<engine::Rect>& rects = guide->touchFilter()->getTouchRects();
        if (row.pass == nullptr) {
            EXPECT_TRUE(rects.empty());
        } else {
            const engine::Widget* control = findWidget(row.step == 100 ? "imgbg" : row.pass);
            engine::Rect expected = worldRect(control);
            if (row.step == 109) {
                expected.origin.y = control->worldPosition().y - expected.size.height / 4;
            }
            ASSERT_EQ(rects.size(), 1u);
            expectRect(rects.front(), expected);
            // Just outside it, on its right and below it, a touch goes nowhere; at 109 the one below
            // still lies on the count button.
            EXPECT_TRUE(filterTakes(engine::Point(expected.maxX() + 3, expected.midY())));
            EXPECT_TRUE(filterTakes(engine::Point(expected.midX(), expected.minY() - 3)));
        }
        EXPECT_EQ(engine::NotificationCenter::shared().observerCount(), observersBefore)
            << "the tutorial observes a notification";

        const engine::Node* pointer = nullptr;
        switch (row.pointer) {
        case StepRow::Table:
            pointer = guide->getChildByTag(GuideTableLayer::kPointerTag);
            break;
        case StepRow::Number:
            pointer = guide->numberPointer();
            break;
        case StepRow::Call:
            pointer = guide->callPointer();
            break;
        case StepRow::Open:
            pointer = guide->openPointer();
            break;
        case StepRow::Arrow:
            pointer = guide->missionArrow();
            break;
        case StepRow::None:
            break;
        }
        if (row.pointer != StepRow::None) {
            ASSERT_NE(pointer, nullptr);
            EXPECT_TRUE(pointer->isVisible());
            const engine::Point at = worldOf(row.pointedAt);
            const float above = row.pointer == StepRow::Arrow ? findWidget(row.pointedAt)->size().height : 0;
            expectNear(worldOf(pointer), engine::Point(at.x + row.offset.x, at.y + row.offset.y + above), "pointer");
        }
        if (row.pointer != StepRow::Table) {
            EXPECT_EQ(guide->getChildByTag(GuideTableLayer::kPointerTag), nullptr) << "a pointer left behind";
        }
        if (row.pointer != StepRow::Arrow) {
            EXPECT_EQ(guide->missionArrow(), nullptr);
        }
        // The mission badge shows one finished mission at 116; at 117 the mission box takes over.
        EXPECT_EQ(shown("imgFinishedNumBg"), row.step == 116);
        if (row.step == 116) {
            EXPECT_EQ(labelText("lbFinishedNum"), "1");
        }
        EXPECT_EQ(guide->missionBox()->isVisible(), row.step == 117);
        // Only one pointer of the controls shows at a time, and none while nothing passes.
        const int controlPointersShown = static_cast<int>(guide->numberPointer()->isVisible())
            + static_cast<int>(guide->callPointer()->isVisible())
            + static_cast<int>(guide->openPointer()->isVisible());
        EXPECT_EQ(controlPointersShown,
            row.pointer == StepRow::Number || row.pointer == StepRow::Call || row.pointer == StepRow::Open
                ? 1
                : 0);

        // A touchable button outside the step's rectangle goes nowhere; with nothing to pass, not
        // even the step's own controls do.
        const int clicks = clickCount();
        EXPECT_TRUE(filterTakes(widgetCentre(findWidget("btnConfig"))));
        EXPECT_TRUE(filterTakes(engine::Point(950, 5)));
        if (row.pass == nullptr) {
            EXPECT_TRUE(filterTakes(widgetCentre(findWidget("btnOpen"))));
            EXPECT_TRUE(filterTakes(widgetCentre(findWidget("btnNext"))));
        }
        EXPECT_EQ(guide->getStep(), row.step);
        EXPECT_EQ(clickCount(), clicks);

        // A step that ends by itself does not end early: the opponent bids 1 s after the player, the
        // open's timeline lasts 14 s.
        if (row.pass == nullptr) {
            runSeconds((row.step == 115 ? 14.0 : 1.0) - 0.1);
            EXPECT_EQ(guide->getStep(), row.step) << "too early";
        }
        advanceFrom(row.step);
        if (row.step < 123) {
            ASSERT_NE(layer(), nullptr);
            EXPECT_EQ(layer()->getStep(), row.step + 1);
        }
    }
    // Step 124 ended the tutorial.
    expectEnded(500, flushesBefore);
}

TEST_F(DiceTutorial, TheCountButtonGivesThreeThenFiveAndTheBidsAreTheScriptsWhateverFaceIsTapped)
{
    start();
    playTo(103);
    tapThrough("btnDiceNum2");
    EXPECT_EQ(layer()->chosenCount(), 3);
    // The filter passes only the four; a face reached any other way still bids the script's fours.
    fireWidgetEvent(findWidget("btnDicePoint6"), engine::WidgetTouchEvent::Ended);
    EXPECT_EQ(layer()->chosenFace(), 6);
    tapThrough("btnCall");
    GuidePlayerLayer* player = layer()->seatAt(3);
    GuidePlayerLayer* opponent = layer()->seatAt(1);
    EXPECT_EQ(bidBubble(player), "3 x ui/room_dice4.png");
    EXPECT_EQ(bidBubble(opponent), "");
    runSeconds(1.05);
    EXPECT_EQ(bidBubble(player), "");
    EXPECT_EQ(bidBubble(opponent), "4 x ui/room_dice4.png");
    EXPECT_EQ(layer()->getStep(), 107);
    // The opponent's four fours; the player's turn comes back with the count buttons from 4.
    EXPECT_EQ(layer()->lastBid().count, 4);
    EXPECT_EQ(layer()->lastBid().face, 4);
    EXPECT_EQ(labelText("lblDiceNum1"), "4");

    playTo(109);
    tapThrough("btnDiceNum2");
    EXPECT_EQ(layer()->chosenCount(), 5);
    fireWidgetEvent(findWidget("btnDicePoint1"), engine::WidgetTouchEvent::Ended);
    tapThrough("btnCall");
    EXPECT_EQ(bidBubble(player), "5 x ui/room_dice4.png");
    EXPECT_EQ(layer()->scriptCount(), 6);
    runSeconds(1.05);
    EXPECT_EQ(layer()->getStep(), 113);
    EXPECT_EQ(layer()->lastBid().count, 6);
    EXPECT_EQ(layer()->scriptCount(), 7) << "bids 3, 4, 5 and 6 fours";

    EXPECT_EQ(bidBubble(opponent), "6 x ui/room_dice4.png");
    EXPECT_TRUE(requests.ids().empty());
}

TEST_F(DiceTutorial, TheOpenCountsOnesAndFoursOneByOneThenTheCoinsAndTheDrinkMove)
{
    start();
    playTo(114);
    tapThrough("btnOpen");
    EXPECT_EQ(effectPlays(14), 1) << "the open stamp";
    runSeconds(1.0);
    // The count starts 1 s after the open: the opponent's three fours from 0.6 s, the player's four
    // at 1.8 s, each counted when it reaches the centre 0.1 s later.
    const double dice[] = { 0.6, 1.0, 1.4, 1.8 };
    double now = 0;
    for (int k = 1; k <= 4; ++k) {
        runSeconds(dice[k - 1] - 0.05 - now);
        now = dice[k - 1] - 0.05;
        EXPECT_EQ(countedDice(), std::to_string(k - 1)) << "before die " << k;
        runSeconds(0.2);
        now += 0.2;
        EXPECT_EQ(countedDice(), std::to_string(k)) << "after die " << k;
    }
    EXPECT_EQ(effectPlays(13), 4);
    runSeconds(4.0 - now + 0.05); // the result stamps
    EXPECT_FALSE(layer()->countPanel()->isVisible());
    EXPECT_EQ(effectPlays(16), 1);
    GuidePlayerLayer* opponent = layer()->seatAt(1);
    EXPECT_EQ(opponent->drunkBarPercent(), 0);
    runSeconds(2.0); // the drink
    EXPECT_EQ(opponent->drunkBarPercent(), 16) << "one drink of six";
    runSeconds(2.0 + 8 * 0.15 + 0.2); // eight ticks of two coins
    EXPECT_EQ(layer()->coinTicks(), 8);
    EXPECT_EQ(effectPlays(33), 8);
    runSeconds(1.0);
    auto coins = [](GuidePlayerLayer* seat) {
        return dynamic_cast<engine::AtlasLabelWidget*>(engine::WidgetFinder::find(seat, "lblCoin"))
            ->stringValue();
    };
    EXPECT_EQ(coins(layer()->seatAt(3)), "2000");
    EXPECT_EQ(coins(opponent), "0");
    EXPECT_EQ(layer()->getStep(), 115);
    runSeconds(14.0 - (1.0 + 4.0 + 2.0 + 2.0 + 1.4 + 1.0) + 0.1);
    EXPECT_EQ(layer()->getStep(), 116) << "the open's timeline ends 14 s after the open";
}

TEST_F(DiceTutorial, AShakeAtTheReadyPromptStartsTheGameLikeTheButtonAndLaterOnesDoNothing)
{
    start();
    accelerate(0, 0, 1);
    accelerate(0.05, -0.05, 1.08);
    EXPECT_EQ(layer()->getStep(), 100) << "within 0.1 of the first sample on every axis";
    accelerate(0.05, 0.2, 1);
    EXPECT_EQ(layer()->getStep(), 101);
    EXPECT_FALSE(layer()->isReady());
    EXPECT_FALSE(layer()->readyPrompt()->isVisible());
    EXPECT_TRUE(layer()->controls()->isVisible());
    EXPECT_EQ(labelText("lblDiceNum1"), "2");
    EXPECT_EQ(labelText("lblDiceNum5"), "6");
    EXPECT_EQ(layer()->seatAt(3)->getDiceLayer()->childWidgets().size(), 5u);
    EXPECT_EQ(effectPlays(11), 1);

    accelerate(0, 0, 1);
    accelerate(2, 2, 2);
    accelerate(-2, 0, 1);
    EXPECT_EQ(layer()->getStep(), 101);
    EXPECT_EQ(effectPlays(11), 1);

    // The button at a new table starts it the same way.
    tapThrough("btnNext");
    EXPECT_EQ(layer()->getStep(), 102);
}

TEST_F(DiceTutorial, TheCardBarStepRaisesTheTextAndNextButtonFivePointsPerCard)
{
    // Without any card type the step still shows its box and lets its next button through.
    for (int types : { 4, 2, 0 }) {
        SCOPED_TRACE(std::to_string(types) + " card types");
        start(types);
        playTo(117);
        const engine::Point textBefore = findWidget("taGuideText")->getPosition();
        const engine::Point nextBefore = findWidget("btnNext")->getPosition();
        tapThrough("btnTask");
        ASSERT_EQ(layer()->getStep(), 118);
        EXPECT_TRUE(layer()->textBox()->isVisible());
        EXPECT_NEAR(findWidget("taGuideText")->getPositionY() - textBefore.y, 5.0 * types, 0.01);
        EXPECT_NEAR(findWidget("btnNext")->getPositionY() - nextBefore.y, 5.0 * types, 0.01);
        EXPECT_EQ(findWidget("btnNext")->getPositionX(), nextBefore.x);
        // The bar's cards at level 1, five of each.
        if (types >= 2) {
            EXPECT_EQ(findWidgetAs<engine::ImageView>("imgCard1")->picture(), "card/card_XJlv1_1_room.png");
            EXPECT_EQ(findWidgetAs<engine::ImageView>("imgCard2")->picture(), "card/card_QKlv1_room.png");
        }
        int counts = 0;
        for (int slot = 1; slot <= 4; ++slot) {
            if (slot <= types) {
                // The tutorials sell nothing: no buy mark on a kind's slot.
                EXPECT_FALSE(findWidget("imgCardBuy" + std::to_string(slot))->isVisible()) << slot;
            }
            const engine::Node* cross = nullptr;
            const engine::AtlasLabel* count = nullptr;
            for (engine::Node* node : findWidget("imgCard" + std::to_string(slot))->nodes()) {
                auto* sprite = dynamic_cast<engine::Sprite*>(node);
                if (sprite != nullptr && sprite->pictureName() == "ui/Card_X.png") {
                    cross = sprite;
                }
                if (auto* atlas = dynamic_cast<engine::AtlasLabel*>(node)) {
                    count = atlas;
                }
            }
            if (count == nullptr) {
                continue;
            }
            ++counts;
            EXPECT_EQ(count->getString(), "5");
            // The count is centred 5 points right of the cross's width from its x, level with it.
            ASSERT_NE(cross, nullptr);
            const engine::Size size = count->getContentSize();
            const engine::Point anchor = count->getAnchorPoint();
            expectNear(engine::Point(count->getPositionX() + (0.5f - anchor.x) * size.width,
                           count->getPositionY() + (0.5f - anchor.y) * size.height),
                engine::Point(cross->getPositionX() + cross->getContentSize().width + 5, cross->getPositionY()),
                "the count's centre");
        }
        EXPECT_EQ(counts, types);
        tapThrough("btnNext");
        EXPECT_EQ(layer()->getStep(), 119);
        views().showViewbyName(1002);
        runSeconds(1.1);
        resetStores();
        DataManager::GetInstance()->self.userId = guidetest::kOwnId;
    }
}

TEST_F(DiceTutorial, LeavingEarlyKeepsTheProgressAndTurnsTheAccelerometerOff)
{
    start();
    playTo(104);
    EXPECT_TRUE(layer()->isAccelerometerEnabled());
    EXPECT_TRUE(requests.ids().empty());
    leaveEarly();
}

} // namespace
