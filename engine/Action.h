#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something a node does over time, run by the shared action manager (Node::runAction).
//
// start() binds the action to its node and takes the values it works from (a "by" action works from
// the value at its start). Each frame step the manager calls advance(dt). An action that finishes
// within a step reports the part of dt it did not need, so a sequence or repeat hands it on to the next
// step in the same frame. Stopping an action leaves the node as it is.
class Action : public Ref
{
public:
    // Sentinel returned by advance() while the action is still running.
    static constexpr double kStillRunning = -1.0;
    // Time comparisons allow this much rounding from summed frame intervals.
    static constexpr double kTimeTolerance = 1e-6;

    Action() = default;
    Action(const Action& other);

    virtual void start(Node* target);
    // Advances by dt. Returns kStillRunning, or, when the action has finished, the unused part of dt
    // (>= 0).
    virtual double advance(double dt) = 0;
    // Called when the action leaves the action manager (finished or stopped).
    virtual void stop();
    bool isDone() const { return m_done; }
    // Whether the manager has stopped it (clean-up, stopAction) while it was running.
    bool isStopped() const { return m_stopped; }

    // Instant actions (Place, Show, CallFunc ...) take no time: a sequence runs them when it reaches them.
    virtual bool isInstant() const { return false; }
    virtual double duration() const { return 0; }
    virtual double timeLeft() const { return 0; }
    virtual const char* kindName() const = 0;

    // A fresh, autoreleased copy that has not started.
    virtual Action* clone() const = 0;
    // The opposite change (MoveBy, ScaleBy, RotateBy, and sequences of them); null where there is none.
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr; // not retained: the action manager drops a node's actions when it goes
    int m_tag = -1;
    bool m_done = false;
    bool m_stopped = false;
};

} // namespace engine
