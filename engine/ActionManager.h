#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once per frame step (after the scene change start, before the
// per-frame updates). Drawing thread only.
//
// The manager holds a reference on each running action and gives it up through the pool when the
// action finishes or is stopped, so an action (and the sequence around it) survives a callback that
// removes its own node. Targets are not retained; a node drops its actions when it is destroyed.
//
// Actions advance per target in the order the targets got their first action, and per target in the
// order the actions were run. An action added, or a target resumed, while the manager is advancing
// gets none of that step's time; one added earlier in the frame step (a scene's enter) advances in it.
//
// Pausing holds for the target, not for its actions: a target paused with no actions stays paused, and
// actions run on it later wait until it is resumed.
class ActionManager
{
public:
    static ActionManager& shared();

    // `paused` applies when the target is neither paused nor has actions; otherwise its state holds.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    // The first running action with that tag.
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;
    // A destroyed node: its actions are stopped and its pause forgotten.
    void forgetTarget(const Node* target);

    // One step's worth of every running action.
    void update(double dt);

    // Inspection: the running actions of a node, in run order.
    std::vector<Action*> actionsOf(const Node* target) const;
    size_t actionCount() const;

    // Drops everything (tests and shutdown).
    void reset();

private:
    ActionManager() = default;

    struct Slot
    {
        Action* action;
        uint64_t startStep;
        bool removed;
    };
    struct TargetEntry
    {
        const Node* target = nullptr;
        bool paused = false;
        std::vector<Slot> slots;
        size_t live = 0;
    };

    TargetEntry* entryOf(const Node* target) const;
    void removeSlot(TargetEntry& entry, size_t index);
    void compact();

    std::unordered_map<const Node*, TargetEntry*> m_byTarget;
    std::vector<TargetEntry*> m_order;
    // Paused targets that have no actions.
    std::unordered_set<const Node*> m_pausedIdle;
    uint64_t m_step = 1;
    bool m_inUpdate = false;
    bool m_needsCompact = false;
};

} // namespace engine
