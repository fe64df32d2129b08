/*
 * Checks what actions do to a node step by step: moves, turns, scaling, fades, callbacks and their
 * combinations. The fixture starts a scene with one child node; a test gives nodes actions with
 * runAction, advances with step or runFrames, and compares the result with values worked out in
 * frames. Durations are multiples of kDt, the length of one step, so one such as 1.5 * kDt ends in
 * the middle of a step and shows where the leftover time goes. Callbacks from logCall write to one
 * log that shows the order in which a sequence reaches them.
 */
#include "common/EngineTestFixture.h"
#include "engine/ActionManager.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/Delay.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/Hide.h"
#include "engine/JumpBy.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Place.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleBy.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Spawn.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 35.0f;

class ActionsTest : public EngineTestFixture
{
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        scene = startScene(Scene::create());
        node = Node::create();
        scene->addChild(node);
    }
    // Makes an instant step that appends text to the log. The lambda owns a copy of the text but
    // only points to the fixture, so it must not run after the test ends.
    CallFunc* logCall(const std::string& text)
    {
        return CallFunc::create([this, text] { log.push_back(text); });
    }

public:
    // Public because callbacks reach these through an ActionsTest pointer; a TEST_F body is a
    // derived class and could not use protected members that way.
    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<std::string> log;
};

::testing::AssertionResult Near(const Point& actual, const Point& expected)
{
    if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
        << "(" << actual.x << "," << actual.y << ") is not (" << expected.x << "," << expected.y << ")";
}

// An action first advances in the step after runAction, with that step's dt; a duration of 0 finishes
// in its first step.
TEST_F(ActionsTest, ActionsFirstAdvanceInTheNextStepWithItsDt)
{
    // In the last case the first step covers 1 / 1.5 of the way, 66.6667; the second has time to
    // spare but stops at 100.
    struct Case
    {
        float duration;
        std::vector<float> xAfterSteps; // x after steps 0 (right after runAction), 1, 2 ...
    } cases[] = {
        { 4 * kDt, { 0, 25, 50, 75, 100, 100 } },
        { 0, { 0, 100, 100 } },
        { 1.5f * kDt, { 0, 66.6667f, 100 } },
    };
    for (const Case& c : cases) {
        // The cases share one node and a by-move adds to the current position, so each starts
        // again from the origin.
        node->setPosition(0, 0);
        node->runAction(MoveBy::create(c.duration, Point(100, 0)));
        for (size_t i = 0; i < c.xAfterSteps.size(); ++i) {
            if (i > 0) {
                step();
            }
            EXPECT_NEAR(node->getPositionX(), c.xAfterSteps[i], 1e-3)
                << "duration " << c.duration << " step " << i;
        }
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

// Time left over when a step finishes mid-frame starts the next step in the same frame: sequences,
// repeats and spawns alike.
TEST_F(ActionsTest, SequencesAndRepeatsHandLeftoverTimeOnWithinTheStep)
{
    // The first step does 1 of 1.5 frames, 20 of 30. The second needs half a frame to end that
    // move and gives the other half to the next one, 5 of 10.
    node->runAction(
        Sequence::create({ MoveBy::create(1.5f * kDt, Point(30, 0)), MoveBy::create(kDt, Point(0, 10)) }));
    step();
    EXPECT_TRUE(Near(node->getPosition(), Point(20, 0)));
    step();
    EXPECT_TRUE(Near(node->getPosition(), Point(30, 5))) << "half a frame went on to the second move";
    step();
    EXPECT_TRUE(Near(node->getPosition(), Point(30, 10)));

    Node* other = Node::create();
    scene->addChild(other);
    // Two steps cover one round of 1.5 frames and a third of the next: 30 + 10 = 40.
    other->runAction(Repeat::create(MoveBy::create(1.5f * kDt, Point(30, 0)), 2));
    step();
    step();
    EXPECT_TRUE(Near(other->getPosition(), Point(40, 0)));
    step();
    EXPECT_TRUE(Near(other->getPosition(), Point(60, 0)));
    EXPECT_EQ(other->numberOfRunningActions(), 0u) << "two rounds of 1.5 frames end in the third step";

    Node* third = Node::create();
    scene->addChild(third);
    // The spawn lasts as long as its rotation, 1.5 frames, though its move ends earlier. The
    // following move gets the half frame left in the second step: 10 + 50 = 60.
    third->runAction(Sequence::create(
        { Spawn::create({ MoveBy::create(0.5f * kDt, Point(10, 0)), RotateBy::create(1.5f * kDt, 30) }),
            MoveBy::create(kDt, Point(100, 0)) }));
    step();
    step();
    EXPECT_TRUE(Near(third->getPosition(), Point(60, 0)))
        << "the spawn hands on what its longest member left";
    EXPECT_FLOAT_EQ(third->getRotation(), 30);
}

TEST_F(ActionsTest, InstantStepsRunWhenTheyAreReached)
{
    // The second step ends the two-frame delay with no time to spare, yet the instant steps up to
    // the next delay all run in it. Show has to wait for the third step.
    node->runAction(Sequence::create({ logCall("a"), Delay::create(2 * kDt), logCall("b"),
        Place::create(Point(7, 8)), Hide::create(), logCall("c"), Delay::create(kDt), Show::create() }));
    step();
    EXPECT_EQ(log, (std::vector<std::string> { "a" }));
    step();
    EXPECT_EQ(log, (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(node->getPosition(), Point(7, 8));
    EXPECT_FALSE(node->isVisible());
    step();
    EXPECT_TRUE(node->isVisible());
}

// A step that removes its own node with clean-up: the instant steps right after it still run, in
// order; the next step that needs time does not start, and nothing after it runs.
TEST_F(ActionsTest, ASequenceThatRemovesItsOwnNodeFinishesItsInstantTail)
{
    struct Case
    {
        const char* name;
        // Builds the removing step. The last case reads the fixture's node only when its callback
        // runs, which is why the loop stores each new node there and not in a local.
        std::function<Action*(ActionsTest*)> remover;
    } cases[] = {
        { "RemoveSelf", [](ActionsTest*) { return RemoveSelf::create(); } },
        { "callback removing the node",
            [](ActionsTest*) { return CallFuncN::create([](Node* n) { n->removeFromParent(); }); } },
        { "callback removing the parent",
            [](ActionsTest* t) {
                return CallFunc::create([t] { t->node->getParent()->removeFromParent(); });
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Node* holder = Node::create();
        // In the last case the callback takes the holder out of the scene, and the lines at the
        // end of the loop still use it.
        holder->retain();
        scene->addChild(holder);
        node = Node::create();
        holder->addChild(node);
        node->runAction(Sequence::create({ MoveBy::create(kDt, Point(10, 0)), c.remover(this),
            logCall("after 1"), logCall("after 2"), MoveBy::create(kDt, Point(0, 50)), logCall("never") }));
        Node* watched = node;
        // Removal drops the parent's hold on the node, so the test needs its own to read the node
        // afterwards.
        watched->retain();
        step();
        EXPECT_EQ(log, (std::vector<std::string> { "after 1", "after 2" }));
        EXPECT_TRUE(Near(watched->getPosition(), Point(10, 0))) << "the move after the removal never started";
        EXPECT_EQ(watched->numberOfRunningActions(), 0u);
        step();
        EXPECT_EQ(log.size(), 2u);
        watched->release();
        holder->removeFromParent();
        holder->release();
    }
}

TEST_F(ActionsTest, StoppingLeavesTheNodeWhereItIs)
{
    Action* move = node->runAction(MoveTo::create(10 * kDt, Point(100, 0)));
    node->runAction(RotateBy::create(10 * kDt, 90))->setTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    runFrames(3);
    node->stopAction(move);
    node->stopActionByTag(7);
    runFrames(3);
    EXPECT_TRUE(Near(node->getPosition(), Point(30, 0)));
    EXPECT_NEAR(node->getRotation(), 27, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Actions and timers are separate: stopping a node's actions leaves its timers running.
class Counter : public Node
{
public:
    int ticks = 0;
    void tick(float) { ++ticks; }
};

TEST_F(ActionsTest, StoppingActionsLeavesTimersRunning)
{
    auto* counter = new Counter();
    counter->autorelease();
    scene->addChild(counter);
    // Interval 0 gives one tick per step, so three steps make three ticks while the rotation stays
    // at the first step's one degree.
    counter->schedule(schedule_selector(Counter::tick), 0);
    counter->runAction(RepeatForever::create(RotateBy::create(kDt, 1)));
    step();
    counter->stopAllActions();
    runFrames(2);
    EXPECT_EQ(counter->ticks, 3);
    EXPECT_NEAR(counter->getRotation(), 1, 1e-3);
}

// Timers and actions on a node out of the running scene start paused and begin when it enters.
TEST_F(ActionsTest, ActionsOfANodeNotRunningWaitForItsEnter)
{
    auto* counter = new Counter();
    counter->autorelease();
    // Steps drain the autorelease pool, so a node without a parent needs this hold to outlive the
    // three frames. It is given up once the scene holds the node.
    counter->retain();
    counter->schedule(schedule_selector(Counter::tick), 0);
    counter->runAction(MoveBy::create(2 * kDt, Point(10, 0)));
    runFrames(3);
    EXPECT_EQ(counter->ticks, 0);
    EXPECT_EQ(counter->getPositionX(), 0);
    scene->addChild(counter);
    counter->release();
    step();
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_NEAR(counter->getPositionX(), 5, 1e-3);
}

TEST_F(ActionsTest, ByActionsWorkFromTheStartValueAndReverse)
{
    // Start values other than the defaults show that by-actions build on them: scale 2 * 0.5 = 1,
    // rotation 30 + 60 = 90, position (5,5) + (10,20) = (15,25). Each reverse leads back.
    node->setScale(2);
    node->setRotation(30);
    node->setPosition(5, 5);
    Action* grow = ScaleBy::create(kDt, 0.5f);
    node->runAction(Sequence::create({ grow, grow->reverse() }));
    node->runAction(Sequence::create({ RotateBy::create(kDt, 60), RotateBy::create(kDt, 60)->reverse() }));
    node->runAction(Sequence::create(
        { MoveBy::create(kDt, Point(10, 20)), MoveBy::create(kDt, Point(10, 20))->reverse() }));
    step();
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_TRUE(Near(node->getPosition(), Point(15, 25)));
    step();
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2);
    EXPECT_FLOAT_EQ(node->getRotation(), 30);
    EXPECT_TRUE(Near(node->getPosition(), Point(5, 5)));
}

TEST_F(ActionsTest, RotateToTakesTheShortestWayAndEndsExactlyAtTheTarget)
{
    // Halfway follows the shorter turn: 350 to 10 is +20, so 360; 0 to 270 is -90, so -45. Whole
    // turns in the start value stay during the turn, 720 + 45 = 765, but the last step sets the
    // target itself, 90 and not 810.
    struct Case
    {
        float from, to, halfway;
    } cases[] = {
        { 350, 10, 360 }, { 10, 350, 0 }, { 0, 270, -45 }, { 720, 90, 765 },
        { -90, 90, 0 }, // exactly half a turn: either way; this one turns clockwise
    };
    for (const Case& c : cases) {
        node->setRotation(c.from);
        node->runAction(RotateTo::create(2 * kDt, c.to));
        step();
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3) << c.from << " to " << c.to;
        step();
        EXPECT_EQ(node->getRotation(), c.to);
    }
}

TEST_F(ActionsTest, ScaleFadeAndJumpEndValues)
{
    node->setOpacity(100);
    // The three actions run side by side. Halfway, the scales have gone from 1 to 2 and from 1 to
    // 0, opacity from 100 to 150, and the single jump is at its full height of 40.
    node->runAction(ScaleTo::create(2 * kDt, 3, -1));
    node->runAction(FadeTo::create(2 * kDt, 200));
    node->runAction(JumpBy::create(2 * kDt, Point(100, 0), 40, 1));
    step();
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0);
    EXPECT_EQ(node->getOpacity(), 150);
    EXPECT_TRUE(Near(node->getPosition(), Point(50, 40))) << "the top of the jump";
    step();
    EXPECT_FLOAT_EQ(node->getScaleY(), -1);
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_TRUE(Near(node->getPosition(), Point(100, 0)));

    node->setOpacity(100);
    node->runAction(FadeIn::create(2 * kDt));
    step();
    EXPECT_EQ(node->getOpacity(), 128) << "a fade-in starts from 0 whatever the opacity was";
    // The fade-in has one step left and would otherwise write the opacity in the same step as the
    // fade-out.
    node->stopAllActions();
    node->runAction(FadeOut::create(0));
    step();
    EXPECT_EQ(node->getOpacity(), 0);
}

// An opacity action changes the node's own value; its children follow only when it cascades.
TEST_F(ActionsTest, FadesChangeOnlyTheNodesOwnOpacityUnlessItCascades)
{
    Node* child = Node::create();
    node->addChild(child);
    node->runAction(FadeTo::create(0, 51));
    step();
    EXPECT_EQ(node->getOpacity(), 51);
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // Cascading takes effect at once, without a step, and changes what the child displays but not
    // the value it stores.
    node->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 51);
    EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(ActionsTest, RepeatForeverKeepsGoingUntilStoppedAndInstantRoundsRunOncePerStep)
{
    int calls = 0;
    // An instant round uses up no time, so repeating for as long as time is left would never end.
    // One round per step gives 10 calls.
    node->runAction(RepeatForever::create(Sequence::create({ CallFunc::create([&calls] { ++calls; }) })));
    node->runAction(RepeatForever::create(MoveBy::create(2 * kDt, Point(1, 0))));
    runFrames(10);
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(Near(node->getPosition(), Point(5, 0)));
    node->stopAllActions();
    runFrames(2);
    EXPECT_EQ(calls, 10);
}

// A callback target that goes away before the call is skipped rather than called dangling.
TEST_F(ActionsTest, ACallbackWhoseTargetWasDestroyedIsSkipped)
{
    struct Target : Ref
    {
        int* calls;
        void hit() { ++*calls; }
    };
    int calls = 0;
    auto* target = new Target();
    target->calls = &calls;
    node->runAction(
        Sequence::create({ Delay::create(kDt), CallFunc::create(target, callfunc_selector(Target::hit)) }));
    // Drops the only reference, so the target is destroyed before the delay ends; the action holds
    // none of its own.
    target->release();
    runFrames(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionsTest, AnActionRunningOnOneNodeIsRefusedOnAnother)
{
    Node* other = Node::create();
    scene->addChild(other);
    Action* move = node->runAction(MoveBy::create(kDt, Point(10, 0)));
    // The refused action goes on running on its first node. The clone has its own progress, so one
    // step completes both moves.
    other->runAction(move);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    other->runAction(move->clone());
    step();
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(other->getPositionX(), 10);
}

} // namespace
