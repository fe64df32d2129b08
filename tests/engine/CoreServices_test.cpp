/*
 * Checks the engine's core services: reference counting with its autorelease pool, timers,
 * notifications, and the director's steps that drive them. These services are shared instances, so
 * the fixture resets or drains them around a test to keep timers and observers out of the next
 * one. Ticker records the frame count and dt of each run, and Listener writes to a log that
 * several listeners can share, so tests compare whole histories, order included. Timing tests
 * schedule a Ticker, run a number of steps and compare frame counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

class CoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Puts the frame count back to 0, which the expected lists of frame counts rely on.
        Director::shared().reset();
        Scheduler::shared().reset();
        NotificationCenter::shared().reset();
    }
    void TearDown() override
    {
        AutoreleasePool::shared().drain();
        Scheduler::shared().reset();
        NotificationCenter::shared().reset();
    }
};

// Counts its callback runs per step of the director.
class Ticker : public Ref
{
public:
    std::vector<uint64_t> runsAt;
    std::vector<float> received;
    std::function<void(Ticker*)> onTick;
    void tick(float dt)
    {
        // The count goes up only after the timers have run, so a run in the first step records 0.
        runsAt.push_back(Director::shared().frameCount());
        received.push_back(dt);
        if (onTick) {
            onTick(this);
        }
    }
    void other(float) { runsAt.push_back(1000000 + Director::shared().frameCount()); }
};

class Listener : public Ref
{
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void(Listener*, Ref*)> onPost;
    void heard(Ref* object)
    {
        if (log) {
            // The object carries a plain integer, and a post without an object is logged as 0.
            log->push_back(name + ":" + std::to_string(intFromObject(object)));
        }
        if (onPost) {
            onPost(this, object);
        }
    }
    void heardOther(Ref*)
    {
        if (log) {
            log->push_back(name + ":other");
        }
    }
};

} // namespace

using CoreServices = CoreFixture;

TEST_F(CoreServices, ReleasePoolKeepsAnObjectAliveThroughItsOwnCallback)
{
    struct SelfDropper : public Ref {
        bool* destroyed;
        explicit SelfDropper(bool* d) : destroyed(d) {}
        ~SelfDropper() override { *destroyed = true; }
        void tick(float)
        {
            Scheduler::shared().unscheduleAll(this);
            // Hands the only reference to the pool instead of dropping it here, so the object
            // lives until the step's closing drain. The timer is removed first because nothing may
            // call the object after that.
            releaseLater(); // the holder lets go inside the callback
            stillHere = true; // touching members after the release must be safe
        }
        bool stillHere = false;
    };
    bool destroyed = false;
    auto* obj = new SelfDropper(&destroyed);
    Scheduler::shared().schedule(obj, schedule_selector(SelfDropper::tick), 0);
    Director::shared().step(); // the drain at the end of the step releases it
    EXPECT_TRUE(destroyed);

    // Autoreleased twice means released twice.
    auto* twice = new Ticker();
    twice->retain();
    twice->autorelease();
    twice->autorelease();
    // Autorelease only promises a release, so the count stays at 2 until the drain. That drain
    // destroys the object, which is why only the pool is examined afterwards.
    EXPECT_EQ(2u, twice->retainCount());
    EXPECT_TRUE(AutoreleasePool::shared().contains(twice));
    AutoreleasePool::shared().drain();
    EXPECT_EQ(0u, AutoreleasePool::shared().size());
}

TEST_F(CoreServices, CopiesGetTheirOwnCount)
{
    Ticker a;
    a.retain();
    Ticker b(a);
    EXPECT_EQ(1u, b.retainCount());
    Ticker c;
    c = a;
    EXPECT_EQ(1u, c.retainCount());
    EXPECT_EQ(2u, a.retainCount());
    // Takes the count back from 2 to 1. It must not reach 0 here, as the object is on the stack.
    a.release();
}

TEST_F(CoreServices, FiringRuleAtThirtyFiveFramesPerSecond)
{
    struct Case {
        float interval;
        int steps;
        std::vector<uint64_t> expected; // frame counts (before the step) at which the timer runs
    };
    // An interval timer carries its remainder over. 0.15 s is 5.25 frames, so the first run comes
    // in step 6, frame count 5, with 0.75 frame left over. Five more steps make 5.75, then 5.5,
    // then exactly 5.25, giving 10, 15 and 20; with nothing left over the next run needs 6 steps
    // again, 26.
    const Case cases[] = {
        { 0.01f, 4, { 0, 1, 2, 3 } }, // shorter than a frame: once per step, never catching up
        { 0.0f, 3, { 0, 1, 2 } },
        { 1.0f, 71, { 34, 69 } }, // every 35 steps
        { 0.15f, 27, { 5, 10, 15, 20, 26 } }, // after 6 steps, then every 5 or 6
    };
    for (const Case& c : cases) {
        // Each case needs the frame count back at 0, so the fixture's set-up is run again by hand.
        SetUp();
        Ticker t;
        Scheduler::shared().schedule(&t, schedule_selector(Ticker::tick), c.interval);
        Director::shared().runFrames(c.steps);
        EXPECT_EQ(c.expected, t.runsAt) << "interval " << c.interval;
        Scheduler::shared().unscheduleAll(&t);
    }
}

TEST_F(CoreServices, CallbackReceivesTimeSinceItsPreviousRun)
{
    Ticker t;
    Scheduler::shared().schedule(&t, schedule_selector(Ticker::tick), 0.15f);
    // Runs fall in steps 6 and 11, so the callback gets the 6 and 5 frames that really passed, not
    // the nominal 0.15 s.
    Director::shared().runFrames(11);
    ASSERT_EQ(2u, t.received.size());
    EXPECT_NEAR(6.0 / 35, t.received[0], 1e-5);
    EXPECT_NEAR(5.0 / 35, t.received[1], 1e-5);
}

TEST_F(CoreServices, ReschedulingNeverDuplicatesAndKeepsElapsedTime)
{
    Ticker t;
    Scheduler::shared().schedule(&t, schedule_selector(Ticker::tick), 1.0f);
    Director::shared().runFrames(20);
    // Scheduling again after 20 steps keeps the time already counted, so 15 more reach the full
    // second at frame 34. A restarted timer would not have run yet.
    Scheduler::shared().schedule(&t, schedule_selector(Ticker::tick), 1.0f);
    Scheduler::shared().schedule(&t, schedule_selector(Ticker::tick), 1.0f);
    EXPECT_EQ(1u, Scheduler::shared().timersOf(&t).size());
    Director::shared().runFrames(15);
    EXPECT_EQ(std::vector<uint64_t>({ 34 }), t.runsAt);

    Ticker u;
    Scheduler::shared().scheduleUpdate(&u, schedule_selector(Ticker::tick));
    Scheduler::shared().scheduleUpdate(&u, schedule_selector(Ticker::tick));
    Director::shared().step();
    EXPECT_EQ(1u, u.runsAt.size());
}

TEST_F(CoreServices, RepeatAndDelay)
{
    Ticker t;
    // The delay of 0.1 s is 3.5 frames, so the first run is in step 4, frame count 3. A repeat of
    // 2 means two runs after the first, three in all, and then the timer removes itself.
    Scheduler::shared().schedule(&t, schedule_selector(Ticker::tick), 0.0f, 2, 0.1f);
    Director::shared().runFrames(10);
    EXPECT_EQ(std::vector<uint64_t>({ 3, 4, 5 }), t.runsAt);
    EXPECT_FALSE(Scheduler::shared().isScheduled(&t, schedule_selector(Ticker::tick)));

    Ticker once;
    Scheduler::shared().scheduleOnce(&once, schedule_selector(Ticker::tick), 1.0f);
    // Long enough for a repeating one-second timer to run twice, at 34 and 69.
    Director::shared().runFrames(80);
    EXPECT_EQ(1u, once.runsAt.size());
}

TEST_F(CoreServices, ChangesInsideCallbacks)
{
    // An unscheduled timer does not run later in the same step; one scheduled inside a callback
    // starts counting next step; an update runs before every interval timer.
    Ticker first, second, third, update;
    std::vector<std::string> order;
    first.onTick = [&](Ticker*) {
        order.push_back("first");
        Scheduler::shared().unschedule(&second, schedule_selector(Ticker::tick));
        Scheduler::shared().schedule(&third, schedule_selector(Ticker::tick), 0);
    };
    second.onTick = [&](Ticker*) { order.push_back("second"); };
    third.onTick = [&](Ticker*) { order.push_back("third"); };
    update.onTick = [&](Ticker* self) {
        order.push_back("update");
        Scheduler::shared().unscheduleUpdate(self);
    };
    // A repeat of 0 means a single run, so this timer is finished before the second step. By then
    // second and update are unscheduled too, which leaves only third to run.
    Scheduler::shared().schedule(&first, schedule_selector(Ticker::tick), 0, 0);
    Scheduler::shared().schedule(&second, schedule_selector(Ticker::tick), 0);
    Scheduler::shared().scheduleUpdate(&update, schedule_selector(Ticker::tick));
    Director::shared().step();
    EXPECT_EQ(std::vector<std::string>({ "update", "first" }), order);
    Director::shared().step();
    EXPECT_EQ(std::vector<std::string>({ "update", "first", "third" }), order);
    Scheduler::shared().unscheduleAll(&third);
}

TEST_F(CoreServices, PausedTargetsAndDestroyedTargets)
{
    Ticker t;
    Scheduler::shared().schedule(&t, schedule_selector(Ticker::tick), 0, Scheduler::kRepeatForever, 0, true);
    Director::shared().runFrames(3);
    EXPECT_TRUE(t.runsAt.empty());
    Scheduler::shared().resumeTarget(&t);
    Director::shared().step();
    EXPECT_EQ(1u, t.runsAt.size());

    auto* dying = new Ticker();
    Scheduler::shared().schedule(dying, schedule_selector(Ticker::tick), 0);
    NotificationCenter::shared().addObserver(dying, callfuncO_selector(Listener::heard), "x");
    // Destroys the object while its timer and observer are still registered. Both must go with it:
    // the post reaches nobody and the one timer counted below belongs to t.
    dying->release();
    Director::shared().step(); // would crash under ASan if the timer outlived its target
    NotificationCenter::shared().post("x");
    EXPECT_EQ(1u, Scheduler::shared().timerCount());
    Scheduler::shared().unscheduleAll(&t);
}

TEST_F(CoreServices, StoppedAnimationHaltsSteps)
{
    Ticker t;
    Scheduler::shared().schedule(&t, schedule_selector(Ticker::tick), 0);
    Director::shared().stopAnimation();
    // The stopped second is lost, not made up later: after the restart one second gives 35 runs,
    // not 70.
    Director::shared().runSeconds(1);
    EXPECT_TRUE(t.runsAt.empty());
    Director::shared().startAnimation();
    Director::shared().runSeconds(1);
    EXPECT_EQ(35u, t.runsAt.size());
    Scheduler::shared().unscheduleAll(&t);
}

TEST_F(CoreServices, NotificationSnapshotAndRegistrationRules)
{
    std::vector<std::string> log;
    Listener a, b, c, late;
    for (auto* l : { &a, &b, &c, &late }) {
        l->log = &log;
    }
    a.name = "a";
    b.name = "b";
    c.name = "c";
    late.name = "late";
    NotificationCenter& nc = NotificationCenter::shared();
    // a adds `late` and removes c during the post: late is not called by it, c is skipped.
    a.onPost = [&](Listener*, Ref*) {
        nc.addObserver(&late, callfuncO_selector(Listener::heard), "n");
        nc.removeObserver(&c, "n");
    };
    nc.addObserver(&a, callfuncO_selector(Listener::heard), "n");
    nc.addObserver(&b, callfuncO_selector(Listener::heard), "n");
    nc.addObserver(&b, callfuncO_selector(Listener::heardOther), "n"); // duplicate: first callback kept
    nc.addObserver(&c, callfuncO_selector(Listener::heard), "n");
    // The post works on the observers registered when it began, but checks that each is still
    // registered before calling it. The missing "b:other" shows that the duplicate registration
    // was ignored.
    nc.post("n", objectFromInt(7));
    EXPECT_EQ(std::vector<std::string>({ "a:7", "b:7" }), log);
    log.clear();
    a.onPost = nullptr;
    nc.post("n");
    EXPECT_EQ(std::vector<std::string>({ "a:0", "b:0", "late:0" }), log);

    // Remove-then-add inside a callback registers the new callback for later posts only.
    log.clear();
    b.onPost = [&](Listener* self, Ref*) {
        self->onPost = nullptr;
        nc.removeObserver(self, "n");
        nc.addObserver(self, callfuncO_selector(Listener::heardOther), "n");
    };
    // The first post calls b through its old callback. Adding it again put b behind late, so the
    // second post reaches it last and through the new callback.
    nc.post("n", objectFromInt(1));
    nc.post("n", objectFromInt(2));
    EXPECT_EQ(std::vector<std::string>({ "a:1", "b:1", "late:1", "a:2", "late:2", "b:other" }), log);
    // Each of the three has one registration left; c was removed during the first post.
    EXPECT_EQ(3, nc.removeAllObservers(&a) + nc.removeAllObservers(&b) + nc.removeAllObservers(&late));
    nc.post("nobody listens"); // harmless
}

TEST_F(CoreServices, NotificationObjectMatching)
{
    std::vector<std::string> log;
    Listener any, onFive, onSix;
    any.log = onFive.log = onSix.log = &log;
    any.name = "any";
    onFive.name = "five";
    onSix.name = "six";
    NotificationCenter& nc = NotificationCenter::shared();
    nc.addObserver(&any, callfuncO_selector(Listener::heard), "m");
    nc.addObserver(&onFive, callfuncO_selector(Listener::heard), "m", objectFromInt(5));
    nc.addObserver(&onSix, callfuncO_selector(Listener::heard), "m", objectFromInt(6));
    nc.post("m", objectFromInt(5)); // six filtered out
    // An observer registered with an object receives that object when the post has none, so five
    // and six log 5 and 6 while any logs 0.
    nc.post("m"); // none posted: everyone, each with its own object
    EXPECT_EQ(std::vector<std::string>({ "any:5", "five:5", "any:0", "five:5", "six:6" }), log);

    // Nested posts have their own snapshots.
    log.clear();
    any.onPost = [&](Listener* self, Ref* o) {
        // Only the value 1 triggers the inner post, so the nested call with 2 ends the recursion.
        // The listener logs before it calls onPost, hence 1 before 2.
        if (intFromObject(o) == 1) {
            nc.post("m", objectFromInt(2));
        }
        self->onPost = self->onPost;
    };
    nc.removeObserver(&onFive, "m");
    nc.removeObserver(&onSix, "m");
    nc.post("m", objectFromInt(1));
    EXPECT_EQ(std::vector<std::string>({ "any:1", "any:2" }), log);
}

TEST_F(CoreServices, BetweenStepsPumpsRunAfterEachStep)
{
    int pumped = 0;
    int id = Director::shared().addBetweenStepsPump([&] { ++pumped; });
    Director::shared().runFrames(3);
    // The id from registration is what removes the pump; the three steps after this must leave the
    // count at 3.
    Director::shared().removeBetweenStepsPump(id);
    Director::shared().runFrames(3);
    EXPECT_EQ(3, pumped);
}
