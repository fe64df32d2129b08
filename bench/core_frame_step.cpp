// One frame step with 500 interval timers and 1,000 observers spread over 50 names, each name posted
// once per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

class Worker : public Ref
{
public:
    int ticks = 0;
    int heard = 0;
    void tick(float) { ++ticks; }
    void onPost(Ref*) { ++heard; }
};

class Poster : public Ref
{
public:
    std::vector<std::string> names;
    void post(float)
    {
        // With 1,000 observers over 50 names, each post reaches 20 of them, so a frame makes 1,000
        // onPost calls.
        for (const std::string& n : names) {
            NotificationCenter::shared().post(n);
        }
    }
};

void BM_FrameStep(benchmark::State& state)
{
    // These are shared objects, so anything an earlier run left registered would add to the frame.
    Director::shared().reset();
    Scheduler::shared().reset();
    NotificationCenter::shared().reset();
    // Sized once and not grown afterwards, because the addresses of the elements are registered
    // below and a reallocation would leave them dangling.
    std::vector<Worker> workers(1000);
    Poster poster;
    for (int i = 0; i < 50; ++i) {
        poster.names.push_back("EVENT_NAME_" + std::to_string(i));
    }
    for (size_t i = 0; i < workers.size(); ++i) {
        NotificationCenter::shared().addObserver(
            &workers[i], callfuncO_selector(Worker::onPost), poster.names[i % poster.names.size()]);
        if (i < 500) {
            // A mix of every-frame, sub-second and one-second timers.
            const float intervals[] = { 0.0f, 0.01f, 0.15f, 1.0f };
            // The four intervals take turns, giving 125 timers each; worker 6 gets 0.15.
            Scheduler::shared().schedule(&workers[i], schedule_selector(Worker::tick), intervals[i % 4]);
        }
    }
    // The posting is itself driven by the scheduler, so one step covers both timers and
    // notifications.
    Scheduler::shared().scheduleUpdate(&poster, schedule_selector(Poster::post));
    for (auto _ : state) {
        Director::shared().step();
    }
    state.counters["timers"] = static_cast<double>(Scheduler::shared().timerCount());
    state.counters["observers"] = static_cast<double>(NotificationCenter::shared().observerCount());
    // The workers and the poster are locals, so their registrations have to go before they are
    // destroyed.
    Scheduler::shared().reset();
    NotificationCenter::shared().reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

} // namespace
