/*
 * Checks how the shared dispatcher orders handlers, records claims and copes with changes during
 * dispatch, and how layers register with it and with the accelerometer. Handlers append to one
 * global log in the order they are called, so most tests compare that log with an expected list.
 * The fixture class empties the log before each test, and tests clear it again between phases.
 */
#include "common/EngineTestFixture.h"
#include "engine/Accelerometer.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/TouchHandler.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_log;

// A handler that logs every event and claims when told to.
class Probe : public TouchHandler
{
public:
    explicit Probe(std::string name, bool claims = true)
        : name(std::move(name))
        , claims(claims)
    {
    }
    bool touchBegan(Touch* t) override
    {
        // Logged before the hook runs, so whatever the hook causes appears after this entry.
        g_log.push_back(name + " began " + std::to_string(t->getId()));
        if (onBegan) {
            onBegan();
        }
        // Read at each began, so a test can change a probe's answer between touches.
        return claims;
    }
    void touchMoved(Touch* t) override
    {
        g_log.push_back(name + " moved " + std::to_string(t->getId()));
        if (onMoved) {
            onMoved();
        }
    }
    void touchEnded(Touch* t) override { g_log.push_back(name + " ended " + std::to_string(t->getId())); }
    void touchCancelled(Touch* t) override
    {
        g_log.push_back(name + " cancelled " + std::to_string(t->getId()));
    }
    std::string name;
    bool claims;
    std::function<void()> onBegan;
    std::function<void()> onMoved;
};

class TouchesTest : public EngineTestFixture
{
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        g_log.clear();
    }
    TouchDispatcher& dispatcher() { return TouchDispatcher::shared(); }
};

// Ascending priority; among equal priorities the most recent registration first, and re-adding or
// re-prioritising counts as new.
TEST_F(TouchesTest, EqualPrioritiesAreServedMostRecentFirst)
{
    // None of them claims; otherwise a swallowing handler would end the round and hide the order
    // of those behind it.
    Probe early("early", false), late("late", false), urgent("urgent", false), lax("lax", false);
    dispatcher().addHandler(&early, -130, true);
    dispatcher().addHandler(&lax, 1, true);
    dispatcher().addHandler(&late, -130, true);
    dispatcher().addHandler(&urgent, -1000, true);
    tap(Point(1, 1));
    EXPECT_EQ(g_log,
        (std::vector<std::string> { "urgent began 1", "late began 1", "early began 1", "lax began 1" }));

    g_log.clear();
    dispatcher().addHandler(&early, -130, true); // re-added
    // Now three handlers share -130. The urgent one was registered last and leads, then the
    // re-added early one, then late, which has kept its old registration.
    dispatcher().setPriority(&urgent, -130);
    tap(Point(1, 1));
    EXPECT_EQ(g_log,
        (std::vector<std::string> { "urgent began 1", "early began 1", "late began 1", "lax began 1" }));
}

TEST_F(TouchesTest, ClaimsAndSwallowingDecideWhoSeesATouch)
{
    struct Case
    {
        const char* name;
        bool firstClaims, firstSwallows;
        std::vector<std::string> expected;
    } cases[] = {
        { "claim and swallow", true, true, { "first began 1", "first ended 1" } },
        { "claim without swallowing", true, false,
            { "first began 1", "second began 1", "first ended 1", "second ended 1" } },
        { "refuse", false, true, { "first began 1", "second began 1", "second ended 1" } },
    };
    for (const Case& c : cases) {
        g_log.clear();
        // Removes the previous case's handlers, so two are registered in each case.
        dispatcher().reset();
        Probe first("first", c.firstClaims), second("second");
        // The second probe is added first, yet priority -1 still puts the first one ahead of 0.
        dispatcher().addHandler(&second, 0, true);
        dispatcher().addHandler(&first, -1, c.firstSwallows);
        const TouchReport r = tap(Point(5, 5));
        EXPECT_EQ(g_log, c.expected) << c.name;
        // The first claimer is not always the first one asked: after a refusal it is the second
        // probe.
        EXPECT_EQ(r.first(), c.firstClaims ? static_cast<TouchHandler*>(&first) : &second) << c.name;
    }
}

TEST_F(TouchesTest, MovesAndEndsGoOnlyToTheClaimersOfThatTouch)
{
    Probe a("a"), b("b");
    dispatcher().addHandler(&a, 0, true);
    // Served first but not swallowing, so touch 1 also reaches the other probe and gets two
    // claimers.
    dispatcher().addHandler(&b, -1, false);
    touchDown(1, Point(0, 0)); // b and a claim touch 1
    b.claims = false;
    touchDown(2, Point(50, 50)); // only a claims touch 2
    g_log.clear();
    touchMove(2, Point(60, 60));
    touchMove(1, Point(10, 10));
    touchCancel(1);
    touchUp(2, Point(70, 70));
    // The claimers of touch 1 hear it in serving order. The probe that refused touch 2 hears
    // nothing of it, though it still holds touch 1.
    EXPECT_EQ(g_log,
        (std::vector<std::string> {
            "a moved 2", "b moved 1", "a moved 1", "b cancelled 1", "a cancelled 1", "a ended 2" }));
}

TEST_F(TouchesTest, ATouchKnowsItsStartPreviousAndCurrentLocation)
{
    Probe a("a");
    dispatcher().addHandler(&a, 0, true);
    Point start, previous, current;
    // The touch is looked up by id during the event, while the dispatcher still has it; after the
    // up the lookup gives null.
    a.onMoved = [&] {
        Touch* t = dispatcher().touch(3);
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        current = t->getLocation();
    };
    touchDown(3, Point(1, 2));
    touchMove(3, Point(3, 4));
    // A second move is needed to tell the previous location from the start: after one move both
    // would be 1, 2.
    touchMove(3, Point(5, 6));
    EXPECT_EQ(start, Point(1, 2));
    EXPECT_EQ(previous, Point(3, 4));
    EXPECT_EQ(current, Point(5, 6));
    touchUp(3, Point(5, 6));
    EXPECT_EQ(dispatcher().touch(3), nullptr);
}

// A handler removed during dispatch hears its touches cancelled at once and nothing more of them;
// additions wait for the next event.
TEST_F(TouchesTest, RemovalDuringDispatchIsImmediateAndAdditionsWaitForTheNextEvent)
{
    Probe closer("closer", false), victim("victim"), newcomer("newcomer", false);
    dispatcher().addHandler(&victim, 0, true);
    dispatcher().addHandler(&closer, -10, true);
    touchDown(1, Point(0, 0)); // victim claims touch 1
    // Runs in the middle of serving touch 2, with the victim still waiting behind at priority 0.
    // The newcomer's -20 would place it ahead, but this round is already under way.
    closer.onBegan = [&] {
        dispatcher().removeHandler(&victim);
        dispatcher().addHandler(&newcomer, -20, true);
    };
    g_log.clear();
    touchDown(2, Point(0, 0));
    // The victim was the sole claimer of touch 1 and is gone, so the up adds nothing to the log.
    touchUp(1, Point(0, 0));
    EXPECT_EQ(g_log, (std::vector<std::string> { "closer began 2", "victim cancelled 1" }));
    // Without this the next down would remove and add the handlers once more.
    closer.onBegan = nullptr;
    g_log.clear();
    touchDown(4, Point(0, 0));
    EXPECT_EQ(g_log, (std::vector<std::string> { "newcomer began 4", "closer began 4" }));
}

// A layer registers on enter when touch is enabled (before its children), unregisters on exit, and
// re-registers on a switch or a priority change while running.
class TouchLayer : public Layer
{
public:
    static TouchLayer* make(const std::string& name, int priority)
    {
        auto* l = new TouchLayer();
        l->setName(name);
        l->setTouchPriority(priority);
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    bool touchBegan(Touch*) override
    {
        g_log.push_back(getName());
        // Refusing lets the touch go on to the next layer, so one tap lists the whole serving
        // order.
        return false;
    }
};

TEST_F(TouchesTest, LayersRegisterWhileRunningAndTouchEnabled)
{
    Scene* scene = startScene(Scene::create());
    TouchLayer* outer = TouchLayer::make("outer", -128);
    outer->addChild(TouchLayer::make("inner", -128));
    EXPECT_TRUE(dispatcher().handlers().empty()) << "not registered before enter";
    scene->addChild(outer);
    tap(Point(1, 1));
    EXPECT_EQ(g_log, (std::vector<std::string> { "inner", "outer" })) << "the child registered later";

    g_log.clear();
    // Switching off and on gives the outer layer the newer registration, so it now goes ahead of
    // its child at the same priority.
    outer->setTouchEnabled(false);
    outer->setTouchEnabled(true);
    tap(Point(1, 1));
    EXPECT_EQ(g_log, (std::vector<std::string> { "outer", "inner" })) << "re-enabling is a new registration";

    g_log.clear();
    // 0 comes after the child's -128, so here the priority decides and the newer registration does
    // not help.
    outer->setTouchPriority(0);
    tap(Point(1, 1));
    EXPECT_EQ(g_log, (std::vector<std::string> { "inner", "outer" }));

    outer->removeFromParent();
    // Removing the parent takes the child out of the running scene as well, so both registrations
    // are gone while the outer layer's switch stays on.
    EXPECT_TRUE(dispatcher().handlers().empty());
    EXPECT_TRUE(outer->isTouchEnabled());
}

TEST_F(TouchesTest, ADestroyedHandlerLeavesTheDispatcher)
{
    Layer* layer = TouchLayer::make("gone", 0);
    // The layer never enters a scene, so it is added by hand. The dispatcher does not keep it
    // alive: draining the pool drops its last reference, and its destruction removes the entry.
    dispatcher().addHandler(layer, 0, true);
    EXPECT_EQ(dispatcher().handlers().size(), 1u);
    drainPool();
    EXPECT_TRUE(dispatcher().handlers().empty());
    tap(Point(1, 1));
    EXPECT_TRUE(g_log.empty());
}

TEST_F(TouchesTest, HandlerListShowsServingOrderOwnersAndSwallowing)
{
    Scene* scene = startScene(Scene::create());
    Layer* list = TouchLayer::make("list", -129);
    list->setSwallowsTouches(false);
    scene->addChild(list);
    scene->addChild(TouchLayer::make("dialog", -200));
    // The list follows serving order, so the dialog at -200 comes first although it was added
    // last. The first check compares the text up to the first # sign.
    const std::string dump = dumpTouchHandlers();
    EXPECT_EQ(dump.substr(0, dump.find('#')), "-200 swallow Layer \"dialog\"") << dump;
    EXPECT_NE(dump.find("-129 pass Layer \"list\""), std::string::npos) << dump;
}

// Samples go to every enabled, running layer in the order they were enabled; the switch survives exit.
class TiltLayer : public Layer
{
public:
    static TiltLayer* make(const std::string& name)
    {
        auto* l = new TiltLayer();
        l->setName(name);
        l->autorelease();
        return l;
    }
    void accelerated(const Acceleration& a) override
    {
        // The x value is cut to an integer, enough to tell the samples apart in the log.
        g_log.push_back(getName() + " " + std::to_string(int(a.x)));
    }
};

TEST_F(TouchesTest, AccelerometerSamplesReachEnabledRunningLayersInEnablingOrder)
{
    Scene* scene = startScene(Scene::create());
    TiltLayer* second = TiltLayer::make("second");
    TiltLayer* first = TiltLayer::make("first");
    TiltLayer* off = TiltLayer::make("off");
    scene->addChild(second);
    scene->addChild(first);
    scene->addChild(off);
    // Enabled in the opposite order to their adding, so the log shows which of the two orders
    // counts. The third layer runs but is never enabled and must stay silent.
    first->setAccelerometerEnabled(true);
    second->setAccelerometerEnabled(true);
    accelerate(1, 0, 0);
    EXPECT_EQ(g_log, (std::vector<std::string> { "first 1", "second 1" }));

    g_log.clear();
    // Keeps the layer alive while it is outside the scene, until it has been added again.
    first->retain();
    first->removeFromParent();
    accelerate(2, 0, 0);
    EXPECT_EQ(g_log, (std::vector<std::string> { "second 2" }));
    scene->addChild(first);
    first->release();
    accelerate(3, 0, 0);
    // The log was not cleared after sample 2. The returning layer is again ahead of the other, so
    // leaving and entering did not cost it its place in the enabling order.
    EXPECT_EQ(g_log, (std::vector<std::string> { "second 2", "first 3", "second 3" }));
    EXPECT_TRUE(first->isAccelerometerEnabled());
}

} // namespace
