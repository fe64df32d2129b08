#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// Interval timers and per-frame updates of the drawing thread.
//
// Firing rule: every step adds dt to a timer's elapsed time; when the elapsed time reaches the interval
// (1e-6 s tolerance) the callback runs once and the interval is taken off; a remainder that still
// reaches the interval is dropped. A timer therefore runs at most once per step and never catches up,
// while intervals longer than a frame keep real time (at 1/35 s: 0.01 s runs every step, 1 s every 35
// steps, 0.15 s after 6 steps and then every 5 or 6).
//
// Per-frame updates run first, in the order they were scheduled, then interval timers in the order they
// were scheduled. Scheduling a (target, callback) pair that is already scheduled updates its interval,
// repeat and delay and keeps its elapsed time. One unscheduled during a step never runs again, not even
// later in the same step.
//
// A step is the whole frame step of the director, from its beginStep() to the end of the step: a timer
// or update made or resumed anywhere in it (a scene's enter, an action's callback, another timer, a node
// entered from any of these) gets none of that step's time and first counts in the next step. So a 1 s
// timer at 35 frames per second scheduled in step N fires in step N + 35, and one scheduled between
// steps fires in the 35th step after. Per-frame updates made during a step first run in the next one.
//
// Pausing holds for the target, not for its timers: a target paused with no timers stays paused, and
// timers scheduled on it later wait until it is resumed. The pause is forgotten when the target is
// destroyed.
class Scheduler
{
public:
    static constexpr unsigned int kRepeatForever = std::numeric_limits<unsigned int>::max();

    static Scheduler& shared();

    // repeat: the number of runs after the first (kRepeatForever by default); delay: the wait before the
    // first run (the interval when 0). A paused target (a node out of the running scene) keeps its new
    // timer paused too; `paused` applies to a target that is neither paused nor has timers.
    void schedule(Ref* target, SEL_SCHEDULE callback, float interval, unsigned int repeat = kRepeatForever,
        float delay = 0.0f, bool paused = false);
    void scheduleOnce(Ref* target, SEL_SCHEDULE callback, float delay, bool paused = false);
    void unschedule(Ref* target, SEL_SCHEDULE callback);
    bool isScheduled(Ref* target, SEL_SCHEDULE callback) const;

    // Per-frame update with dt; scheduling it twice equals once.
    void scheduleUpdate(Ref* target, SEL_SCHEDULE update, bool paused = false);
    void unscheduleUpdate(Ref* target);
    bool hasUpdate(Ref* target) const;

    void unscheduleAll(Ref* target);
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // The director's frame step begins: from here to the end of update(), what is scheduled or resumed
    // waits for the next step.
    void beginStep();
    // One frame step's worth of updates and timers; ends the step.
    void update(double dt);

    struct TimerInfo {
        SEL_SCHEDULE callback;
        float interval;
        float delay;
        unsigned int repeat;
        bool paused;
        bool isUpdate;
    };
    std::vector<TimerInfo> timersOf(Ref* target) const;
    size_t timerCount() const;

    // Drops everything (tests and shutdown).
    void reset();

private:
    Scheduler();

    struct Entry {
        Ref* target = nullptr;
        SEL_SCHEDULE callback = nullptr;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        double sinceLastRun = 0;
        unsigned int repeat = kRepeatForever;
        unsigned int runs = 0;
        bool useDelay = false;
        bool isUpdate = false;
        bool dead = false;
        uint64_t startStep = 0; // the first step that counts for this entry
    };
    struct TargetState {
        bool paused = false;
        unsigned int entries = 0;
    };

    Entry* find(Ref* target, SEL_SCHEDULE callback, bool isUpdate);
    const Entry* find(Ref* target, SEL_SCHEDULE callback, bool isUpdate) const;
    void kill(Entry& entry);
    void runList(std::vector<Entry*>& list, double dt);
    void compact(std::vector<Entry*>& list);
    static void onRefDestroyed(Ref* dying);

    std::vector<Entry*> m_updates;
    std::vector<Entry*> m_timers;
    std::unordered_map<Ref*, TargetState> m_targets;
    uint64_t m_step = 1;
    bool m_inStep = false;
};

} // namespace engine
