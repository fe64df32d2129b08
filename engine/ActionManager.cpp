/*
 * Advances the actions of unpaused nodes once per frame step. Each target has one entry holding
 * its slots, found through a map and walked in the order the entries were made. While a step runs,
 * removals only mark slots, and compact() shrinks the lists afterwards, so entries and indexes
 * stay valid during callbacks. A step counter keeps actions added during a step from running
 * before the next one. Paused targets that have no entry are remembered in a separate set.
 */
#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

ActionManager& ActionManager::shared()
{
    static ActionManager* manager = new ActionManager();
    return *manager;
}

ActionManager::TargetEntry* ActionManager::entryOf(const Node* target) const
{
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (action == nullptr || target == nullptr) {
        return;
    }
    // An action holds a single target, so one that has started and neither finished nor been
    // stopped is refused. A finished or stopped one may be added again.
    if (action->getTarget() != nullptr && !action->isDone() && !action->isStopped()) {
        ENGINE_ERROR("action %s is already running; run a clone on a second node", action->kindName());
        return;
    }
    TargetEntry* entry = entryOf(target);
    if (entry == nullptr) {
        entry = new TargetEntry();
        entry->target = target;
        // A target paused before it had actions stays paused.
        entry->paused = paused || m_pausedIdle.erase(target) > 0;
        m_byTarget.emplace(target, entry);
        m_order.push_back(entry);
    }
    action->retain();
    // An action added during step 7 gets start step 8 and is skipped until then, even when its
    // target is still to be visited. Outside a step, m_step is already the number of the coming
    // one.
    entry->slots.push_back(Slot { action, m_inUpdate ? m_step + 1 : m_step, false });
    ++entry->live;
    action->start(target);
}

void ActionManager::removeSlot(TargetEntry& entry, size_t index)
{
    Slot& slot = entry.slots[index];
    // A slot removed during a step stays listed until compaction; the flag keeps it from being
    // counted down and released twice.
    if (slot.removed) {
        return;
    }
    slot.removed = true;
    --entry.live;
    m_needsCompact = true;
    Action* action = slot.action;
    action->stop();
    // The action may be the one now inside its advance(), so the release goes through the pool and
    // the object outlives this call.
    action->releaseLater();
    if (!m_inUpdate) {
        compact();
    }
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr) {
        return;
    }
    TargetEntry* entry = entryOf(action->getTarget());
    if (entry == nullptr) {
        return;
    }
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action == action && !entry->slots[i].removed) {
            removeSlot(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    TargetEntry* entry = entryOf(target);
    if (entry == nullptr) {
        return;
    }
    const bool wasUpdating = m_inUpdate;
    // Without this, removing the last live slot would compact at once and delete the entry this
    // loop still reads.
    m_inUpdate = true; // compact once, below
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        removeSlot(*entry, i);
    }
    m_inUpdate = wasUpdating;
    if (!m_inUpdate) {
        compact();
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    TargetEntry* entry = entryOf(target);
    if (entry == nullptr) {
        return;
    }
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        // Only the first live match in the order of adding goes; others with the same tag stay.
        if (!entry->slots[i].removed && entry->slots[i].action->getTag() == tag) {
            removeSlot(*entry, i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const TargetEntry* entry = entryOf(target)) {
        for (const Slot& slot : entry->slots) {
            if (!slot.removed && slot.action->getTag() == tag) {
                return slot.action;
            }
        }
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const
{
    const TargetEntry* entry = entryOf(target);
    return entry ? entry->live : 0;
}

void ActionManager::pauseTarget(const Node* target)
{
    if (TargetEntry* entry = entryOf(target)) {
        entry->paused = true;
    } else if (target != nullptr) {
        m_pausedIdle.insert(target);
    }
}

void ActionManager::resumeTarget(const Node* target)
{
    TargetEntry* entry = entryOf(target);
    if (entry == nullptr) {
        m_pausedIdle.erase(target);
        return;
    }
    if (!entry->paused) {
        return;
    }
    entry->paused = false;
    if (m_inUpdate) {
        for (Slot& slot : entry->slots) {
            // Otherwise a target resumed in the middle of a step would advance in it or not,
            // depending on its place in the order. Its actions wait for the next step instead.
            slot.startStep = std::max(slot.startStep, m_step + 1);
        }
    }
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const TargetEntry* entry = entryOf(target);
    return entry != nullptr ? entry->paused : m_pausedIdle.count(target) > 0;
}

void ActionManager::forgetTarget(const Node* target)
{
    // The actions go first: outside a step, compacting a paused entry puts the target into the
    // idle set, and the erase below takes it out again. A later node at the same address must not
    // inherit the pause.
    removeAllActionsFromTarget(target);
    m_pausedIdle.erase(target);
    if (TargetEntry* entry = entryOf(target)) {
        // Still listed while the manager advances; the compaction drops it, paused or not.
        entry->paused = false;
    }
}

void ActionManager::update(double dt)
{
    m_inUpdate = true;
    // Targets and actions added during the walk start next step, so walk only what was there.
    const size_t targetCount = m_order.size();
    for (size_t t = 0; t < targetCount; ++t) {
        TargetEntry* entry = m_order[t];
        if (entry->paused || entry->live == 0) {
            continue;
        }
        const size_t slotCount = entry->slots.size();
        for (size_t i = 0; i < slotCount; ++i) {
            // Copied because advance() may add actions to this target, and a growing slot list
            // would leave a reference dangling.
            Slot slot = entry->slots[i];
            if (slot.removed || slot.startStep > m_step || entry->paused) {
                continue;
            }
            slot.action->advance(dt);
            // The slot list may have grown meanwhile; index i is still this action.
            if (slot.action->isDone() && !entry->slots[i].removed) {
                removeSlot(*entry, i);
            }
        }
    }
    m_inUpdate = false;
    compact();
    ++m_step;
}

void ActionManager::compact()
{
    if (!m_needsCompact) {
        return;
    }
    m_needsCompact = false;
    for (TargetEntry* entry : m_order) {
        auto& slots = entry->slots;
        slots.erase(
            std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return s.removed; }), slots.end());
    }
    // A stable partition keeps the remaining targets in the order they were added, which is the
    // order they are advanced in.
    auto keep = std::stable_partition(
        m_order.begin(), m_order.end(), [](TargetEntry* e) { return !e->slots.empty(); });
    for (auto it = keep; it != m_order.end(); ++it) {
        m_byTarget.erase((*it)->target);
        if ((*it)->paused) {
            // The pause outlives the actions: later ones wait as well.
            m_pausedIdle.insert((*it)->target);
        }
        delete *it;
    }
    m_order.erase(keep, m_order.end());
}

std::vector<Action*> ActionManager::actionsOf(const Node* target) const
{
    std::vector<Action*> out;
    if (const TargetEntry* entry = entryOf(target)) {
        for (const Slot& slot : entry->slots) {
            if (!slot.removed) {
                out.push_back(slot.action);
            }
        }
    }
    return out;
}

size_t ActionManager::actionCount() const
{
    size_t n = 0;
    for (const TargetEntry* entry : m_order) {
        n += entry->live;
    }
    return n;
}

void ActionManager::reset()
{
    for (TargetEntry* entry : m_order) {
        for (Slot& slot : entry->slots) {
            // Slots already marked were stopped and released when they were removed.
            if (!slot.removed) {
                slot.action->stop();
                slot.action->releaseLater();
            }
        }
        delete entry;
    }
    m_order.clear();
    m_byTarget.clear();
    m_pausedIdle.clear();
    m_needsCompact = false;
    m_inUpdate = false;
}

} // namespace engine
