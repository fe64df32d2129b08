#include "common/EngineTestFixture.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/MoveBy.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

uint64_t frame() { return Director::shared().frameCount(); }

// When armed, starts a 1 s timer, a per-frame update and an action, and records the frame (steps done
// before the one running) of the first run of each.
class Clock : public Node
{
public:
    static Clock* make(bool armOnEnter = false)
    {
        auto* c = new Clock();
        c->armOnEnter = armOnEnter;
        c->autorelease();
        return c;
    }
    void arm()
    {
        armedAt = int64_t(frame());
        schedule(schedule_selector(Clock::tick), 1.0f);
        scheduleUpdate();
        runAction(CallFunc::create([this] { note(acted); }));
    }
    void armLater(float) { arm(); }
    void tick(float) { note(ticked); }
    void update(float) override { note(updated); }
    void enter() override
    {
        Node::enter();
        if (armOnEnter) {
            arm();
        }
    }

    bool armOnEnter = false;
    int64_t armedAt = -1;
    // Frames after armedAt of the first run; -1 while none.
    int64_t ticked = -1, updated = -1, acted = -1;

private:
    void note(int64_t& first) const
    {
        if (first < 0) {
            first = int64_t(frame()) - armedAt;
        }
    }
};

// Arms its clock in its own enter.
class ArmingScene : public Scene
{
public:
    Clock* clock = nullptr;
    void enter() override
    {
        Scene::enter();
        clock->arm();
    }
};

using TimersTest = EngineTestFixture;

// A timer or update made during a step waits a whole interval from the next step, wherever in the step
// it was made; an action advances in the step's action stage when it is run before that stage.
TEST_F(TimersTest, FirstRunsCountFromTheStepAfterTheOneTheyWereMadeIn)
{
    enum class Where { BetweenSteps, SceneEnter, CallFunc, TimerCallback, NodeEnteredFromCallFunc };
    struct Case
    {
        const char* name;
        Where where;
        int64_t tick, update, action; // frames after the frame of arming
    } cases[] = {
        { "between steps", Where::BetweenSteps, 34, 0, 0 },
        { "in a scene's enter", Where::SceneEnter, 35, 1, 0 },
        { "in a CallFunc", Where::CallFunc, 35, 1, 1 },
        { "in a timer callback", Where::TimerCallback, 35, 1, 1 },
        { "in a node entered from a CallFunc", Where::NodeEnteredFromCallFunc, 35, 1, 1 },
    };
    for (const Case& c : cases) {
        resetEngine();
        Scene* scene = startScene(Scene::create());
        Clock* clock = nullptr;
        switch (c.where) {
        case Where::BetweenSteps:
            clock = Clock::make();
            scene->addChild(clock);
            clock->arm();
            break;
        case Where::SceneEnter: {
            auto* next = new ArmingScene();
            next->autorelease();
            clock = Clock::make();
            next->clock = clock;
            next->addChild(clock);
            Director::shared().replaceScene(next);
            break;
        }
        case Where::CallFunc:
            clock = Clock::make();
            scene->addChild(clock);
            scene->runAction(CallFunc::create([clock] { clock->arm(); }));
            break;
        case Where::TimerCallback:
            clock = Clock::make();
            scene->addChild(clock);
            clock->scheduleOnce(schedule_selector(Clock::armLater), 0);
            break;
        case Where::NodeEnteredFromCallFunc:
            clock = Clock::make(true);
            clock->retain();
            scene->runAction(CallFunc::create([scene, clock] {
                scene->addChild(clock);
                clock->release();
            }));
            break;
        }
        runFrames(40);
        ASSERT_GE(clock->armedAt, 0) << c.name;
        EXPECT_EQ(c.tick, clock->ticked) << c.name;
        EXPECT_EQ(c.update, clock->updated) << c.name;
        EXPECT_EQ(c.action, clock->acted) << c.name;
    }
}

// A pause holds for the node itself: what is started on it while paused waits, whether it never had
// timers or actions or its last ones have ended, and runs from its resumption on.
TEST_F(TimersTest, APausedNodeHoldsTimersAndActionsStartedLater)
{
    struct Case
    {
        const char* name;
        bool hadActivity;
    } cases[] = { { "never had any", false }, { "after its last ones ended", true } };
    for (const Case& c : cases) {
        resetEngine();
        Scene* scene = startScene(Scene::create());
        Clock* clock = Clock::make();
        scene->addChild(clock);
        if (c.hadActivity) {
            clock->runAction(MoveBy::create(0.05f, Point(1, 0)));
            clock->scheduleOnce(schedule_selector(Clock::tick), 0);
            runFrames(3);
            ASSERT_EQ(0u, clock->numberOfRunningActions()) << c.name;
            clock->ticked = -1;
        }
        clock->pauseTimersAndActions();
        clock->arm();
        clock->runAction(MoveBy::create(1.0f, Point(35, 0)));
        const float x = clock->getPositionX();
        runFrames(50);
        EXPECT_EQ(-1, clock->ticked) << c.name;
        EXPECT_EQ(-1, clock->updated) << c.name;
        EXPECT_EQ(-1, clock->acted) << c.name;
        EXPECT_FLOAT_EQ(x, clock->getPositionX()) << c.name;

        clock->resumeTimersAndActions();
        clock->armedAt = int64_t(frame());
        runFrames(35);
        EXPECT_EQ(34, clock->ticked) << c.name << ": a full interval from the resumption";
        EXPECT_EQ(0, clock->updated) << c.name;
        EXPECT_EQ(0, clock->acted) << c.name;
        EXPECT_NEAR(x + 35, clock->getPositionX(), 1e-3) << c.name;
    }
}

} // namespace
