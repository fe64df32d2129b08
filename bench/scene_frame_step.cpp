// One frame step of a running scene of 3,000 nodes (a few layers of containers with leaves), 300 of
// them running endless actions and 100 with interval timers.
#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A leaf whose timer callback does almost nothing, so the cost measured is the scheduler's and not
// the callback's.
class Ticking : public Node
{
public:
    int ticks = 0;
    void tick(float) { ++ticks; }
};

void BM_SceneFrameStep(benchmark::State& state)
{
    // These services are shared by the whole program, so whatever an earlier benchmark left in
    // them would be stepped and counted here too.
    Director::shared().reset();
    Scheduler::shared().reset();
    ActionManager::shared().reset();
    AutoreleasePool::shared().drain();

    Scene* scene = Scene::create();
    // Starts at 1 for the scene itself.
    int made = 1;
    int actions = 0;
    int timers = 0;
    // 30 layers of 99 children: 1 + 30 + 2,970 = 3,001 nodes with the scene.
    for (int l = 0; l < 30; ++l) {
        Layer* layer = Layer::create();
        // The z orders run 0, 1, 2, 0 and so on, so layers are not added in drawing order. The
        // leaves do the same with five values.
        scene->addChild(layer, l % 3);
        ++made;
        for (int i = 0; i < 99; ++i) {
            auto* leaf = new Ticking();
            // Passes the reference from new to the pool; once the pool drains, the parent's
            // reference keeps the leaf alive.
            leaf->autorelease();
            leaf->setContentSize(Size(20, 20));
            leaf->setPosition(static_cast<float>(i * 9), static_cast<float>(l * 20));
            layer->addChild(leaf, i % 5);
            ++made;
            // Matches i = 0, 10, ... 90, ten leaves a layer, so the 300 actions spread over all 30
            // layers.
            if (actions < 300 && i % 10 == 0) {
                // Even ones turn, odd ones move 10 right and 10 back, so they never drift away.
                // Both cycles last one second.
                Action* a = (actions % 2 == 0)
                    ? static_cast<Action*>(RepeatForever::create(RotateBy::create(1.0f, 90)))
                    : static_cast<Action*>(RepeatForever::create(Sequence::create(
                        { MoveBy::create(0.5f, Point(10, 0)), MoveBy::create(0.5f, Point(-10, 0)) })));
                leaf->runAction(a);
                ++actions;
            }
            // Matches i = 5, 15, ... 95, never a leaf with an action. At ten a layer, the first
            // ten layers take all 100 timers, 25 for each interval.
            if (timers < 100 && i % 10 == 5) {
                const float intervals[] = { 0.0f, 0.1f, 0.5f, 1.0f };
                leaf->schedule(schedule_selector(Ticking::tick), intervals[timers % 4]);
                ++timers;
            }
        }
    }
    Director::shared().runWithScene(scene);
    // One step before the loop keeps the first frame's work out of the measurement.
    Director::shared().step();
    for (auto _ : state) {
        Director::shared().step();
    }
    // Read before the resets below, which would empty the managers. The action and timer counts
    // come from the managers, so they show what is really running.
    state.counters["nodes"] = made;
    state.counters["actions"] = static_cast<double>(ActionManager::shared().actionCount());
    state.counters["timers"] = static_cast<double>(Scheduler::shared().timerCount());
    Director::shared().reset();
    AutoreleasePool::shared().drain();
    Scheduler::shared().reset();
    ActionManager::shared().reset();
    AutoreleasePool::shared().drain();
}
BENCHMARK(BM_SceneFrameStep)->Unit(benchmark::kMicrosecond);

} // namespace
