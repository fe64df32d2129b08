/*
 * Plays the card tutorial through its timed script and checks what each step shows, which touch it
 * lets through and when it moves on. The tests drive it with two things, passing time and taps on
 * the control that the current step allows. Times are mostly relative to the last tap, so changing
 * one wait shifts the checks behind it. After a full walk through the steps, further tests follow
 * card counts, the drink sound, the coin flight, a bar without the two cards and an early exit.
 */
#include "GuideFixture.h"
#include "engine/AtlasLabel.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/NotificationCenter.h"
#include "engine/ImageView.h"
#include "engine/RandomSource.h"
#include "engine/Sprite.h"
#include "engine/WidgetFinder.h"
#include "engine/WidgetGroup.h"
#include "net/PlayerMessages.h"
#include "room/GuideCardRoomLayer.h"
#include "room/GuideCardRoomScene.h"
#include "room/GuidePlayerLayer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using guidetest::expectNear;
using guidetest::expectRect;
using guidetest::worldRect;

class CardTutorial : public guidetest::TutorialFixture<GuideCardRoomScene>
{
protected:
    // 200 and 206 are the first and last steps, the same range that the table in the first test
    // walks through.
    CardTutorial() : TutorialFixture({ "card tutorial", 1007, 500, 200, 206 }) {}

    // The count a bar card shows.
    static std::string cardCount(GuideCardRoomLayer* guide, int cardType)
    {
        // A missing card and a card without a count give different marker texts. Neither can equal
        // a number, so a comparison with "5" fails with a readable reason.
        engine::Widget* card = guide->cardPicture(cardType);
        if (card == nullptr) {
            return "<no card>";
        }
        // The count is recognised by its tag and its type together; a tagged node of another type
        // is passed over and the search goes on.
        for (engine::Node* node : card->nodes()) {
            if (node->getTag() == GuideCardRoomLayer::kCardCountTag) {
                if (auto* count = dynamic_cast<engine::AtlasLabel*>(node)) {
                    return count->getString();
                }
            }
        }
        return "<no count>";
    }
    static std::string coins(GuidePlayerLayer* seat)
    {
        return dynamic_cast<engine::AtlasLabelWidget*>(engine::WidgetFinder::find(seat, "lblCoin"))
            ->stringValue();
    }
    int soundCount(engine::RecordingSoundSystem::Kind kind, const std::string& file) const
    {
        int count = 0;
        for (const engine::RecordingSoundSystem::Entry& e : sound().log()) {
            // An empty file name counts every entry of the kind. Otherwise part of the path is
            // enough, so "drink" matches whatever folder or extension surrounds it.
            if (e.kind == kind && (file.empty() || e.path.find(file) != std::string::npos)) {
                ++count;
            }
        }
        return count;
    }
    // The opponent's bid comes 2 s after the start and step 200 a second later.
    void waitForStep200()
    {
        // The time counts from the start, and the subtraction allows for the kShowSeconds already
        // used. The extra 0.05 s carries the clock past the 3 s mark.
        runSeconds(3.05 - kShowSeconds);
        ASSERT_EQ(layer()->getStep(), 200);
        // The step number alone does not prove that the step's action has run; the rectangle it
        // gives the touch filter does.
        ASSERT_EQ(layer()->touchFilter()->getTouchRects().size(), 1u) << "step 200 has not run";
    }
};

TEST_F(CardTutorial, EveryStepPassesOnlyItsControlAndTheHallOpensWithBothTutorialsDone)
{
    // A message for a table in the queue: the tutorial never takes it. The stores' own observers are
    // there before the tutorial.
    DataManager::GetInstance()->pushRoomMessage(ResponsePtr(new PingResponse()));
    // Fetched before the count below, so that observers belonging to this manager are part of the
    // base figure and are not taken for the tutorial's.
    GameResManager::getInstance();
    const size_t observersBefore = engine::NotificationCenter::shared().observerCount();
    start();
    GuideCardRoomLayer* guide = layer();
    // Until step 200 the filter has no rectangle: nothing can be touched.
    EXPECT_TRUE(guide->touchFilter()->getTouchRects().empty());
    // A touch the filter takes does not reach the button under it, so true means blocked here.
    EXPECT_TRUE(filterTakes(widgetCentre(findWidget("btnConfig"))));
    EXPECT_TRUE(filterTakes(widgetCentre(findWidget("btnReady"))));
    EXPECT_FALSE(guide->readyPrompt()->isVisible()) << "the game starts without the ready prompt";
    // The opponent bids six fours 2 s after the start; step 200 comes 1 s later.
    GuidePlayerLayer* opponent = guide->seatAt(1);
    // The looks at 1.85 s and 2.15 s bracket the bid at 2 s. Those at 2.8 s and 3.1 s do the same
    // for step 200 at 3 s.
    runSeconds(1.85 - kShowSeconds);
    EXPECT_EQ(bidBubble(opponent), "");
    runSeconds(0.3);
    EXPECT_EQ(bidBubble(opponent), "6 x ui/room_dice4.png");
    EXPECT_TRUE(filterTakes(widgetCentre(findWidget("btnConfig"))));
    runSeconds(0.65);
    EXPECT_TRUE(guide->touchFilter()->getTouchRects().empty()) << "step 200 comes 3 s after the start";
    EXPECT_FALSE(guide->controls()->isVisible());
    runSeconds(0.3);
    ASSERT_EQ(guide->getStep(), 200);
    EXPECT_EQ(guide->touchFilter()->getTouchRects().size(), 1u);

    // One row per step: the text box, the nudges of the text and the next button (they add up), the
    // tail from the bubble, what passes the filter.
    struct Row
    {
        int step;
        bool boxShown;
        const char* bubble; // with the box shown
        engine::Point textBy;
        engine::Point nextBy;
        engine::Point tail; // from the bubble, with the box shown
        const char* pass; // nullptr: nothing passes, the step ends by itself after `seconds`
        double seconds;
    };
    const char* const right = "pic/xin_you.png";
    const char* const down = "pic/xin_xia.png";
    // A row with a control ends by a tap and leaves its seconds at 0; a row with nullptr ends by
    // time. The sums make step 203 last 5.6 s and step 205 last 11 s.
    const Row rows[] = {
        { 200, false, nullptr, {}, {}, {}, "btnOpen", 0 },
        { 201, false, nullptr, {}, {}, {}, nullptr, 7.0 },
        { 202, true, right, { 5, 10 }, { 0, 15 }, { -12, 3 }, "btnNext", 0 },
        { 203, false, nullptr, {}, {}, {}, nullptr, 0.6 + 2 + 2 + 1 },
        { 204, true, right, { 5, 10 }, { 0, 15 }, { -12, 3 }, "btnNext", 0 },
        { 205, false, nullptr, {}, {}, {}, nullptr, 2 + 1 + 8 },
        { 206, true, down, { -8, 15 }, { -5, -15 }, { 2, 10 }, "btnNext", 0 },
    };
    const int flushesBefore = userDefaults().flushCount();
    // The reference is taken once, since the nudges add up over the steps. By step 206 the text
    // has moved by 5 + 5 - 8 = 2 and 10 + 10 + 15 = 35, and the next button by -5 and 15.
    // expectNudged() therefore runs for every row, with the box hidden or shown.
    Nudges nudges = nudgesFromHere();
    for (const Row& row : rows) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        ASSERT_NE(layer(), nullptr);
        ASSERT_EQ(guide->getStep(), row.step);
        // Every step sets its text, even while the box is hidden (200's is never seen).
        EXPECT_EQ(labelText("taGuideText"), text(row.step));
        EXPECT_EQ(guide->textBox()->isVisible(), row.boxShown);
        expectNudged(nudges, row.textBy, row.nextBy);
        // The next button's touch state is left open for steps 200 and 201; from 202 on it must
        // follow the box.
        if (row.step >= 202) {
            EXPECT_EQ(findWidget("btnNext")->isTouchEnabled(), row.boxShown) << "the next button's touch";
        }
        if (row.boxShown) {
            EXPECT_EQ(findWidgetAs<engine::ImageView>("imgGuideBg")->picture(), row.bubble);
            EXPECT_TRUE(shown("btnNext"));
            EXPECT_TRUE(guide->textTail()->isVisible());
            expectTailAt(guide->textTail(), row.tail);
            EXPECT_FALSE(findWidget("btnCall")->isTouchEnabled());
        }
        if (row.step == 202 || row.step == 204) {
            expectNear(guide->textBox()->getPosition(), engine::Point(50, 100), "text box");
        }
        if (row.step == 206) {
            // The box is placed by its corner, so half the bubble is taken off the middle point
            // 480, 320, and y gets 30 more. A bubble of 200 by 100 would put it at 380, 300.
            const engine::Size bubble = findWidget("imgGuideBg")->size();
            expectNear(guide->textBox()->getPosition(),
                engine::Point(480 - bubble.width / 2, 320 - bubble.height / 2 + 30), "text box, centred");
        }
        if (row.step == 200) {
            ASSERT_NE(guide->openPointer(), nullptr);
            const engine::Point open = findWidget("btnOpen")->worldPosition();
            const engine::Node* pointer = guide->openPointer();
            EXPECT_TRUE(pointer->isVisible());
            EXPECT_EQ(pointer->getZOrder(), findWidget("btnOpen")->getZOrder());
            expectNear(worldOf(pointer),
                engine::Point(open.x + 40, open.y + 2), "open pointer");
            EXPECT_TRUE(guide->controls()->isVisible());
        } else {
            // The pointer belongs to step 200 alone and has to be gone afterwards, not just
            // hidden.
            EXPECT_EQ(guide->openPointer(), nullptr);
        }

        // The filter's one rectangle is the taught control's, or there is none.
        const std::vector<engine::Rect>& rects = guide->touchFilter()->getTouchRects();
        if (row.pass == nullptr) {
            EXPECT_TRUE(rects.empty());
        } else {
            const engine::Widget* control = findWidget(row.pass);
            ASSERT_EQ(rects.size(), 1u);
            expectRect(rects.front(), worldRect(control));
            // A touch 3 points beyond the right edge is still blocked, so the opening is no wider
            // than the control.
            EXPECT_TRUE(filterTakes(engine::Point(rects.front().maxX() + 3, control->worldPosition().y)));
        }
        EXPECT_EQ(engine::NotificationCenter::shared().observerCount(), observersBefore)
            << "the tutorial observes a notification";

        // Kept to show that the blocked touches below neither raise the click count nor move the
        // step.
        const int clicks = clickCount();
        EXPECT_TRUE(filterTakes(widgetCentre(findWidget("btnConfig"))));
        EXPECT_TRUE(filterTakes(widgetCentre(findWidget("btnMission"))));
        // These two are tried only in timed steps, because in the other steps one of them is the
        // control that passes.
        if (row.pass == nullptr) {
            EXPECT_TRUE(filterTakes(widgetCentre(findWidget("btnNext"))));
            EXPECT_TRUE(filterTakes(widgetCentre(findWidget("btnOpen"))));
        }
        EXPECT_EQ(guide->getStep(), row.step);
        EXPECT_EQ(clickCount(), clicks);

        if (row.pass != nullptr) {
            tapThrough(row.pass);
        } else {
            // Stops 0.1 s before the step is due and then runs to 0.1 s after it, so a change that
            // is too early or too late fails.
            runSeconds(row.seconds - 0.1);
            EXPECT_EQ(guide->getStep(), row.step) << "too early";
            runSeconds(0.2);
        }
        // The tap in step 206 ends the tutorial, so there is no next step to compare and
        // expectEnded() takes over.
        if (row.step < 206) {
            EXPECT_EQ(guide->getStep(), row.step + 1);
        }
    }
    expectEnded(123, flushesBefore);
}

TEST_F(CardTutorial, TheOpenCountsTwoFoursThenTheDrinkCardIsSpentAndTheDrinkLoopStopsAfterTwoSeconds)
{
    start();
    waitForStep200();
    EXPECT_EQ(cardCount(layer(), 12), "5");
    EXPECT_EQ(cardCount(layer(), 11), "5");
    EXPECT_EQ(findWidgetAs<engine::ImageView>("imgCard3")->picture(), "card/card_FJKlv1_room.png");
    EXPECT_FALSE(findWidget("imgCardBuy3")->isVisible()) << "the tutorials sell nothing";
    tapThrough("btnOpen");
    // This is 1.75 s after the tap, when one four has been counted. At 2.15 s both have, and at
    // 3.15 s the number must not have grown further.
    runSeconds(1.0 + 0.6 + 0.15);
    EXPECT_EQ(countedDice(), "1");
    runSeconds(0.4);
    EXPECT_EQ(countedDice(), "2");
    runSeconds(1.0);
    EXPECT_EQ(countedDice(), "2") << "only the opponent's two fours";
    // 6 s after the open the drink card is spent: its count drops with the stars, the bounce follows.
    runSeconds(6.0 - 3.15 - 0.1);
    EXPECT_EQ(cardCount(layer(), 12), "5");
    // 5.9 s have passed since the tap, so these 0.2 s cross the 6 s mark at which the card is
    // spent.
    runSeconds(0.2);
    EXPECT_EQ(cardCount(layer(), 12), "4");
    EXPECT_EQ(layer()->getStep(), 201);
    runSeconds(1.0);
    EXPECT_EQ(layer()->getStep(), 202) << "7 s after the open";

    tapThrough("btnNext");
    EXPECT_EQ(layer()->getStep(), 203);
    runSeconds(0.65); // the bottle has flown: the drinking frames and the looped drink sound
    EXPECT_EQ(soundCount(engine::RecordingSoundSystem::Kind::EffectPlay, "drink"), 1);
    EXPECT_NE(layer()->drinkSound(), 0u);
    EXPECT_EQ(soundCount(engine::RecordingSoundSystem::Kind::EffectStop, ""), 0);
    runSeconds(1.9);
    EXPECT_EQ(soundCount(engine::RecordingSoundSystem::Kind::EffectStop, ""), 0);
    // The loop began 0.6 s after the tap. At 2.55 s it was still playing, and this takes the clock
    // to 2.75 s, past its end at 2.6 s.
    runSeconds(0.2);
    EXPECT_EQ(soundCount(engine::RecordingSoundSystem::Kind::EffectStop, ""), 1)
        << "the loop stops after 2 s";
    // The two start out different, so the comparison after the loop cannot pass when neither a
    // play nor a stop was logged.
    unsigned int played = 0;
    unsigned int stopped = 1;
    for (const engine::RecordingSoundSystem::Entry& e : sound().log()) {
        if (e.kind == engine::RecordingSoundSystem::Kind::EffectPlay
            && e.path.find("drink") != std::string::npos) {
            EXPECT_TRUE(e.loop);
            played = e.handle;
        } else if (e.kind == engine::RecordingSoundSystem::Kind::EffectStop) {
            stopped = e.handle;
        }
    }
    EXPECT_EQ(stopped, played) << "the drink's own loop";
    EXPECT_EQ(layer()->seatAt(1)->drunkBarPercent(), 16);
    // This reaches 4.75 s into step 203, when the gold card is spent too. The 1.1 s after it pass
    // the step's end at 5.6 s.
    runSeconds(2.0);
    EXPECT_EQ(cardCount(layer(), 11), "4") << "then the gold card";
    runSeconds(1.1);
    EXPECT_EQ(layer()->getStep(), 204);
}

TEST_F(CardTutorial, ElevenTicksOfFourCoinsFillTheBagAndMoveTheOpponentsCoinsToThePlayer)
{
    start();
    waitForStep200();
    tapThrough("btnOpen");
    // The waits of 7.05 s here and 5.7 s after the next tap are the lengths of steps 201 and 203
    // with a small margin.
    runSeconds(7.05);
    tapThrough("btnNext");
    runSeconds(5.7);
    ASSERT_EQ(layer()->getStep(), 204);
    EXPECT_EQ(coins(layer()->seatAt(1)), "10000");
    EXPECT_EQ(coins(layer()->seatAt(3)), "0");
    // Every draw 0.5: the coins start 27.5 points left of the opponent's point, the fourth right of it.
    scriptRandom({ 0x80000000u });
    // The random draws are scripted before this tap because the coins fly in the step that it
    // opens.
    tapThrough("btnNext");
    runSeconds(2.05);
    engine::Node* bag = layer()->getChildByTag(GuideCardRoomLayer::kBagTag);
    ASSERT_NE(bag, nullptr);
    expectNear(bag->getPosition(), engine::Point(438, 139), "the bag");
    expectNear(layer()->bagOffset(), engine::Point(5, 60), "the bag's mouth");
    // Earlier plays of this effect are subtracted later, so only the ticks of this flight are
    // counted.
    const int flightsBefore = effectPlays(33);
    std::vector<engine::Point> starts;
    // Advances one frame at a time and stops at the first frame with coins, since their starting
    // points can be read only before they have flown far. The limit of 70 frames keeps the loop
    // finite if no coin appears.
    for (int frame = 0; frame < 70 && starts.empty(); ++frame) {
        step();
        for (engine::Node* child : layer()->getChildren()) {
            if (child->getZOrder() == GuideTableLayer::kCoinZ && std::string(child->kindName()) == "Node") {
                starts.push_back(child->getPosition());
            }
        }
    }
    ASSERT_EQ(starts.size(), 4u) << "the first tick's four coins";
    // At most a frame into their flights.
    EXPECT_NEAR(starts[0].x, 505 - 27.5, 5);
    EXPECT_NEAR(starts[0].y, 504 - 75, 5);
    // The row of four coins is 55 points wide, from 477.5 to 532.5.
    EXPECT_NEAR(starts[3].x, 505 + 27.5, 5);
    // Eleven ticks, 0.15 s apart, take 1.65 s. The layer's own tick count and the number of sounds
    // have to agree on 11.
    runSeconds(11 * 0.15);
    EXPECT_EQ(layer()->coinTicks(), 11);
    EXPECT_EQ(effectPlays(33) - flightsBefore, 11);
    runSeconds(1.2);
    EXPECT_EQ(layer()->getChildByTag(GuideCardRoomLayer::kBagTag), nullptr) << "the bag goes with effect 18";
    EXPECT_EQ(effectPlays(18), 1);
    // Eleven ticks of four make 44 coins, yet 10000 changes seats, so the labels do not follow the
    // number of coins drawn.
    EXPECT_EQ(coins(layer()->seatAt(1)), "0");
    EXPECT_EQ(coins(layer()->seatAt(3)), "10000");
    runSeconds(8.0);
    EXPECT_EQ(layer()->getStep(), 206);
    // The whole exchange is staged by the tutorial, so no request may have gone out by now.
    EXPECT_TRUE(requests.ids().empty());
}

TEST_F(CardTutorial, ABarWithoutTheDrinkAndGoldCardsKeepsTheScriptsTimes)
{
    // With 0 the bar has no drink card, so there is no picture whose count could drop. Steps 201
    // and 203 must still last 7 s and 5.6 s, which the looks at 6.9 s and 7.1 s and at 5.5 s and
    // 5.7 s bracket.
    start(0);
    waitForStep200();
    EXPECT_EQ(layer()->cardPicture(12), nullptr);
    tapThrough("btnOpen");
    runSeconds(6.9);
    EXPECT_EQ(layer()->getStep(), 201);
    runSeconds(0.2);
    EXPECT_EQ(layer()->getStep(), 202);
    tapThrough("btnNext");
    runSeconds(5.5);
    EXPECT_EQ(layer()->getStep(), 203);
    runSeconds(0.2);
    EXPECT_EQ(layer()->getStep(), 204);
}

TEST_F(CardTutorial, AShakeNeverReadiesAndLeavingEarlyKeepsTheProgress)
{
    start();
    // The readings go from rest to three strong ones and back, which makes up the shake. It comes
    // before step 200, and the request list is checked only after that step, so a delayed ready
    // request would be caught as well.
    accelerate(0, 0, 1);
    accelerate(2, 2, 2);
    accelerate(2, 2, 2);
    accelerate(2, 2, 2);
    accelerate(0, 0, 1);
    EXPECT_FALSE(layer()->readyPrompt()->isVisible());
    waitForStep200();
    EXPECT_TRUE(requests.ids().empty());
    leaveEarly();
}

} // namespace
