#include "common/EngineTestFixture.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionFade.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_log;

// A scene or node that logs its life cycle as "<name> enter" etc.
template <class Base> class Logged : public Base
{
public:
    static Logged* make(const std::string& name)
    {
        auto* n = new Logged();
        n->setName(name);
        n->autorelease();
        return n;
    }
    void enter() override
    {
        g_log.push_back(this->getName() + " enter");
        Base::enter();
        g_log.push_back(this->getName() + " entered");
    }
    void afterTransition() override
    {
        g_log.push_back(this->getName() + " after");
        Base::afterTransition();
    }
    void exit() override
    {
        g_log.push_back(this->getName() + " exit");
        Base::exit();
    }
    void tick(float) { g_log.push_back(this->getName() + " tick"); }
    void heard(Ref*) { g_log.push_back(this->getName() + " heard"); }
    bool touchBegan(Touch*) { return true; }
    ~Logged() override { g_log.push_back(this->getName() + " gone"); }
};
using LoggedScene = Logged<Scene>;
using LoggedNode = Logged<Node>;

class LoggedTouchLayer : public Logged<Layer>
{
public:
    static LoggedTouchLayer* make(const std::string& name)
    {
        auto* n = new LoggedTouchLayer();
        n->setName(name);
        n->setTouchEnabled(true);
        n->autorelease();
        return n;
    }
    bool touchBegan(Touch*) override
    {
        g_log.push_back(getName() + " touched");
        return true;
    }
};

class ScenesTest : public EngineTestFixture
{
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        g_log.clear();
    }
    Director& director() { return Director::shared(); }
};

TEST_F(ScenesTest, FirstSceneEntersThenGetsAfterTransitionAtTheFirstStep)
{
    LoggedScene* first = LoggedScene::make("A");
    director().runWithScene(first);
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_TRUE(g_log.empty());
    step();
    EXPECT_EQ(g_log, (std::vector<std::string> { "A enter", "A entered", "A after" }));
    EXPECT_EQ(director().runningScene(), first);
    EXPECT_TRUE(first->isRunning());
}

// The fade order: incoming enters at the start, the outgoing scene keeps running through the fade and
// exits at the end, before the incoming after-transition; then the outgoing scene goes.
TEST_F(ScenesTest, FadeEntersIncomingAtStartAndExitsOutgoingAtTheEndBeforeAfterTransition)
{
    LoggedScene* a = LoggedScene::make("A");
    startScene(a);
    a->schedule(schedule_selector(LoggedScene::tick), 0);
    NotificationCenter::shared().addObserver(a, callfuncO_selector(LoggedScene::heard), "ping");
    g_log.clear();

    LoggedScene* b = LoggedScene::make("B");
    director().replaceScene(TransitionFade::create(0.1f, b)); // 3.5 frames: ends in the 4th step
    EXPECT_EQ(director().runningScene(), a) << "the request is only recorded";
    EXPECT_TRUE(g_log.empty());

    step();
    EXPECT_EQ(g_log, (std::vector<std::string> { "B enter", "B entered", "A tick" }));
    EXPECT_EQ(director().runningScene(), b);
    EXPECT_TRUE(director().isInTransition());
    NotificationCenter::shared().post("ping");
    EXPECT_EQ(g_log.back(), "A heard") << "the outgoing scene's observers stay live during the fade";

    g_log.clear();
    step();
    step();
    EXPECT_EQ(g_log, (std::vector<std::string> { "A tick", "A tick" }));
    g_log.clear();
    step();
    EXPECT_EQ(g_log, (std::vector<std::string> { "A tick", "A exit", "B after", "A gone" }));
    EXPECT_FALSE(director().isInTransition());
}

// A request made from a callback inside a step (here a timer) only records it: the running scene stays,
// and the change starts at stage 1 of the next step.
class Switcher : public Scene
{
public:
    Scene* next = nullptr;
    Scene* seenAfterCall = nullptr;
    void go(float)
    {
        unschedule(schedule_selector(Switcher::go));
        Director::shared().replaceScene(TransitionFade::create(0, next));
        seenAfterCall = Director::shared().runningScene();
        g_log.push_back("requested");
    }
};

TEST_F(ScenesTest, ARequestFromATimerStartsAtTheNextStep)
{
    auto* a = new Switcher();
    a->autorelease();
    a->next = LoggedScene::make("B");
    a->next->retain(); // held by the test until it is handed over
    startScene(a);
    a->schedule(schedule_selector(Switcher::go), 0);
    g_log.clear();
    step();
    EXPECT_EQ(g_log, (std::vector<std::string> { "requested" }));
    EXPECT_EQ(a->seenAfterCall, a);
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_NE(dumpTransition().find("pending=TransitionFade"), std::string::npos) << dumpTransition();
    a->next->release();
    step();
    EXPECT_EQ(g_log, (std::vector<std::string> { "requested", "B enter", "B entered", "B after" }));
}

TEST_F(ScenesTest, FadeOfZeroSecondsEndsInItsStartStep)
{
    startScene(LoggedScene::make("A"));
    g_log.clear();
    director().replaceScene(TransitionFade::create(0, LoggedScene::make("B")));
    step();
    EXPECT_EQ(g_log, (std::vector<std::string> { "B enter", "B entered", "A exit", "B after", "A gone" }));
}

TEST_F(ScenesTest, ReplacementWithoutTransitionExitsThenEnters)
{
    startScene(LoggedScene::make("A"));
    g_log.clear();
    director().replaceScene(LoggedScene::make("B"));
    step();
    EXPECT_EQ(g_log, (std::vector<std::string> { "A exit", "B enter", "B entered", "B after", "A gone" }));
}

// Requests during a fade wait for its end and start at the next step; only the last of several counts,
// and the superseded scene goes without ever entering.
TEST_F(ScenesTest, RequestsDuringAFadeWaitAndOnlyTheLastCounts)
{
    startScene(LoggedScene::make("A"));
    director().replaceScene(TransitionFade::create(2 / 35.0f, LoggedScene::make("B")));
    step();
    g_log.clear();
    director().replaceScene(LoggedScene::make("C"));
    director().replaceScene(TransitionFade::create(0, LoggedScene::make("D")));
    step(); // the fade ends here
    EXPECT_EQ(g_log, (std::vector<std::string> { "A exit", "B after", "C gone", "A gone" }));
    g_log.clear();
    step();
    EXPECT_EQ(g_log, (std::vector<std::string> { "D enter", "D entered", "B exit", "D after", "B gone" }));
}

TEST_F(ScenesTest, TouchesAreDroppedWhileAFadeRuns)
{
    Scene* a = startScene(LoggedScene::make("A"));
    a->addChild(LoggedTouchLayer::make("LA"));
    LoggedScene* b = LoggedScene::make("B");
    b->addChild(LoggedTouchLayer::make("LB"));
    director().replaceScene(TransitionFade::create(0.5f, b));
    step();
    g_log.clear();
    TouchReport r = tap(Point(10, 10));
    EXPECT_TRUE(r.dropped);
    EXPECT_FALSE(r.claimed());
    EXPECT_TRUE(g_log.empty());
    runSeconds(0.5);
    r = tap(Point(10, 10));
    EXPECT_FALSE(r.dropped);
    EXPECT_EQ(g_log.back(), "LB touched");
}

// Children entering: a snapshot in child order; a child removed before its turn is skipped, one added
// meanwhile is entered once (by addChild). Code after the base call runs after every descendant.
class Adder : public Node
{
public:
    Node* toRemove = nullptr;
    Node* toAdd = nullptr;
    void enter() override
    {
        g_log.push_back(getName() + " enter");
        if (toRemove) {
            getParent()->removeChild(toRemove);
        }
        if (toAdd) {
            getParent()->addChild(toAdd);
        }
        Node::enter();
    }
};

TEST_F(ScenesTest, EnterWalksASnapshotSkippingRemovedChildrenAndEnteringAddedOnesOnce)
{
    Scene* scene = LoggedScene::make("S");
    auto* first = new Adder();
    first->autorelease();
    first->setName("first");
    LoggedNode* second = LoggedNode::make("second");
    LoggedNode* late = LoggedNode::make("late");
    first->toRemove = second;
    first->toAdd = late;
    scene->addChild(first);
    scene->addChild(second);
    startScene(scene);
    EXPECT_EQ(g_log,
        (std::vector<std::string> { "S enter", "first enter", "late enter", "late entered", "S entered",
            "S after", "late after", "second gone" }));
}

} // namespace
