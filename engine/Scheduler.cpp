/*
 * Keeps two lists of entries, per-frame updates and interval timers, and a map from each target to
 * its pause flag and count of live entries. Scheduling appends an entry; unscheduling only marks
 * it dead, and compact() frees it once no step is running. The director's beginStep() and update()
 * bracket a step, and update() walks both lists before moving m_step on. Comparing an entry's
 * startStep with m_step is what makes new work wait.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kTolerance = 1e-6;
}

Scheduler& Scheduler::shared()
{
    // Never deleted, so the destruction hook still finds a scheduler when a Ref dies during
    // program exit.
    static Scheduler* scheduler = new Scheduler();
    return *scheduler;
}

Scheduler::Scheduler() { Ref::addDestructionHook(&Scheduler::onRefDestroyed); }

void Scheduler::onRefDestroyed(Ref* dying)
{
    Scheduler& self = shared();
    self.unscheduleAll(dying);
    // A pause outlives the timers, but not the target.
    self.m_targets.erase(dying);
}

Scheduler::Entry* Scheduler::find(Ref* target, SEL_SCHEDULE callback, bool isUpdate)
{
    std::vector<Entry*>& list = isUpdate ? m_updates : m_timers;
    for (Entry* e : list) {
        // Dead entries are passed over, so a pair can be scheduled anew while its old entry awaits
        // compact(). Updates match on the target alone, which limits a target to one.
        if (!e->dead && e->target == target && (isUpdate || e->callback == callback)) {
            return e;
        }
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(Ref* target, SEL_SCHEDULE callback, bool isUpdate) const
{
    return const_cast<Scheduler*>(this)->find(target, callback, isUpdate);
}

void Scheduler::schedule(
    Ref* target, SEL_SCHEDULE callback, float interval, unsigned int repeat, float delay, bool paused)
{
    if (target == nullptr || callback == nullptr) {
        return;
    }
    if (Entry* existing = find(target, callback, false)) {
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        existing->delay = std::max(0.0f, delay);
        existing->useDelay = delay > 0.0f;
        // The count starts again, so the rescheduled timer gets its full number of runs.
        existing->runs = 0;
        return;
    }
    auto* e = new Entry();
    e->target = target;
    e->callback = callback;
    e->interval = std::max(0.0f, interval);
    e->repeat = repeat;
    e->delay = std::max(0.0f, delay);
    e->useDelay = delay > 0.0f;
    // Between steps m_step already names the coming step; within step 7 the entry is given 8.
    e->startStep = m_inStep ? m_step + 1 : m_step;
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        it = m_targets.emplace(target, TargetState { paused, 0 }).first;
    }
    ++it->second.entries;
    m_timers.push_back(e);
}

void Scheduler::scheduleOnce(Ref* target, SEL_SCHEDULE callback, float delay, bool paused)
{
    schedule(target, callback, 0.0f, 0, delay, paused);
    if (Entry* e = find(target, callback, false)) {
        // A one-shot waits exactly its delay, even a delay of 0 (the next step).
        e->useDelay = true;
    }
}

void Scheduler::kill(Entry& entry)
{
    if (entry.dead) {
        return;
    }
    // Only marked, because runList() may be walking the list or calling this very entry's
    // callback. The early return above keeps a second kill from lowering the target's count twice.
    entry.dead = true;
    auto it = m_targets.find(entry.target);
    // The state goes with the last live entry, unless it still has a pause to remember.
    if (it != m_targets.end() && --it->second.entries == 0 && !it->second.paused) {
        m_targets.erase(it);
    }
}

void Scheduler::unschedule(Ref* target, SEL_SCHEDULE callback)
{
    if (Entry* e = find(target, callback, false)) {
        kill(*e);
    }
    if (!m_inStep) {
        compact(m_timers);
    }
}

bool Scheduler::isScheduled(Ref* target, SEL_SCHEDULE callback) const
{
    return find(target, callback, false) != nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, SEL_SCHEDULE update, bool paused)
{
    if (target == nullptr || update == nullptr || find(target, nullptr, true) != nullptr) {
        return;
    }
    auto* e = new Entry();
    e->target = target;
    e->callback = update;
    e->isUpdate = true;
    e->startStep = m_inStep ? m_step + 1 : m_step;
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        it = m_targets.emplace(target, TargetState { paused, 0 }).first;
    }
    ++it->second.entries;
    m_updates.push_back(e);
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    if (Entry* e = find(target, nullptr, true)) {
        kill(*e);
    }
    if (!m_inStep) {
        compact(m_updates);
    }
}

bool Scheduler::hasUpdate(Ref* target) const { return find(target, nullptr, true) != nullptr; }

void Scheduler::unscheduleAll(Ref* target)
{
    // Every live entry has a state in the map, so without one there is nothing to search for.
    if (m_targets.find(target) == m_targets.end()) {
        return;
    }
    for (Entry* e : m_updates) {
        if (e->target == target) {
            kill(*e);
        }
    }
    for (Entry* e : m_timers) {
        if (e->target == target) {
            kill(*e);
        }
    }
    if (!m_inStep) {
        compact(m_updates);
        compact(m_timers);
    }
}

void Scheduler::pauseTarget(Ref* target)
{
    if (target == nullptr) {
        return;
    }
    // Kept even without timers, so that timers scheduled later wait as well.
    m_targets[target].paused = true;
}

void Scheduler::resumeTarget(Ref* target)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end() || !it->second.paused) {
        return;
    }
    it->second.paused = false;
    // With no timers and no pause left, the state holds nothing worth keeping.
    if (it->second.entries == 0) {
        m_targets.erase(it);
        return;
    }
    if (m_inStep) {
        // Resumed during a step: none of this step's time.
        for (std::vector<Entry*>* list : { &m_updates, &m_timers }) {
            for (Entry* e : *list) {
                if (e->target == target && !e->dead) {
                    e->startStep = std::max(e->startStep, m_step + 1);
                }
            }
        }
    }
}

bool Scheduler::isTargetPaused(Ref* target) const
{
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

void Scheduler::runList(std::vector<Entry*>& list, double dt)
{
    // Entries appended during the walk start counting next step, so walk only what was there.
    const size_t count = list.size();
    // Walked by index, since a callback may schedule something and make the vector reallocate,
    // which would invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        Entry* e = list[i];
        if (e->dead || e->startStep > m_step) {
            continue;
        }
        // Looked up afresh for each entry, as an earlier callback in this walk may have paused the
        // target.
        auto state = m_targets.find(e->target);
        if (state == m_targets.end() || state->second.paused) {
            continue;
        }
        e->sinceLastRun += dt;
        if (e->isUpdate) {
            e->sinceLastRun = 0;
            (e->target->*(e->callback))(static_cast<float>(dt));
            continue;
        }
        e->elapsed += dt;
        // The delay serves for the first run only; useDelay is switched off below once it has
        // passed.
        const double wait = e->useDelay ? e->delay : e->interval;
        if (e->elapsed + kTolerance < wait) {
            continue;
        }
        e->elapsed -= wait;
        e->useDelay = false;
        // At 1/35 s, a 0.15 s timer fires at about 0.171 and carries 0.021 over, while a 0.01 s
        // timer would carry 0.019, more than its interval, and so restarts from 0.
        if (e->elapsed + kTolerance >= e->interval) {
            e->elapsed = 0;
        }
        // The callback gets the real time since its last run, about 0.171 in that first case, not
        // the nominal interval.
        const double since = e->sinceLastRun;
        e->sinceLastRun = 0;
        ++e->runs;
        // A repeat of 2 gives three runs: the third makes runs 3, which is above 2.
        const bool last = e->repeat != kRepeatForever && e->runs > e->repeat;
        Ref* target = e->target;
        SEL_SCHEDULE callback = e->callback;
        // Killed before the call, so a callback that schedules the same pair again gets a new
        // entry instead of changing this finished one.
        if (last) {
            kill(*e);
        }
        (target->*callback)(static_cast<float>(since));
    }
}

void Scheduler::compact(std::vector<Entry*>& list)
{
    // A partition keeps the dead pointers at the tail, where they can be deleted; remove_if would
    // leave unspecified values there. The stable form preserves the scheduling order.
    auto keep = std::stable_partition(list.begin(), list.end(), [](Entry* e) { return !e->dead; });
    for (auto it = keep; it != list.end(); ++it) {
        delete *it;
    }
    list.erase(keep, list.end());
}

void Scheduler::beginStep() { m_inStep = true; }

void Scheduler::update(double dt)
{
    m_inStep = true;
    runList(m_updates, dt);
    runList(m_timers, dt);
    // Cleared only after both walks, because while it is set the other methods leave the lists
    // uncompacted.
    m_inStep = false;
    compact(m_updates);
    compact(m_timers);
    // Moved on last, so entries stamped m_step + 1 during this step become due in the next.
    ++m_step;
}

std::vector<Scheduler::TimerInfo> Scheduler::timersOf(Ref* target) const
{
    std::vector<TimerInfo> out;
    const bool paused = isTargetPaused(target);
    for (const std::vector<Entry*>* list : { &m_updates, &m_timers }) {
        for (const Entry* e : *list) {
            if (e->target == target && !e->dead) {
                out.push_back(TimerInfo { e->callback, static_cast<float>(e->interval),
                    static_cast<float>(e->delay), e->repeat, paused, e->isUpdate });
            }
        }
    }
    return out;
}

size_t Scheduler::timerCount() const
{
    size_t n = 0;
    for (const std::vector<Entry*>* list : { &m_updates, &m_timers }) {
        for (const Entry* e : *list) {
            n += e->dead ? 0 : 1;
        }
    }
    return n;
}

void Scheduler::reset()
{
    for (Entry* e : m_updates) {
        delete e;
    }
    for (Entry* e : m_timers) {
        delete e;
    }
    m_updates.clear();
    m_timers.clear();
    m_targets.clear();
    // m_step keeps its value, as new entries take their startStep from it.
    m_inStep = false;
}

} // namespace engine
