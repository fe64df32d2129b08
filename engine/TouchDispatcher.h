#pragma once

#include "engine/Geometry.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class Ref;
class Touch;
class TouchHandler;

// Delivers touches to targeted handlers. Drawing thread only; input arrives between frame steps.
//
// Serving order: ascending priority value; among equal priorities the most recent registration first
// (re-adding or re-prioritising a handler counts as a new registration).
//
// Began is offered in serving order until a handler claims it and swallows; a claiming handler that
// does not swallow lets later handlers see the touch too, and a refusal passes it on. Moved, ended and
// cancelled go only to the handlers that claimed that touch, in serving order.
//
// Losing claims: a handler that is removed (its owner exits, is switched off or removed) while it holds
// touches hears touchCancelled for each of them at once, inside the removal, and nothing more of them;
// a handler removed during its own began that claims the touch anyway hears touchCancelled for it as
// soon as began returns. So an owner forgets a touch it can no longer finish the same way whatever took
// its handler away, and serves the next touch with the same id. A destroyed handler is told nothing.
//
// Re-adding a registered handler or changing its priority, even during its own began, keeps its claims:
// it goes on hearing the moves and the end of its touches. Additions and priority changes take effect
// in the serving order from the next event; a handler removed during dispatch hears nothing more of the
// current event. The dispatcher does not look at visibility: owners that care check it themselves.
//
// While a scene transition runs, touch events are dropped. Each delivered event is followed by a pool
// drain.
class TouchDispatcher
{
public:
    static TouchDispatcher& shared();

    // Adding a handler that is already registered re-registers it with the new values; the touches it
    // claimed stay claimed.
    void addHandler(TouchHandler* handler, int priority, bool swallows);
    // Cancels the handler's claims (see above), then forgets it.
    void removeHandler(TouchHandler* handler);
    // A new registration at the new priority; the touches it claimed stay claimed.
    void setPriority(TouchHandler* handler, int priority);
    bool hasHandler(const TouchHandler* handler) const;
    int priorityOf(const TouchHandler* handler) const;

    // ---- input, in design coordinates
    void touchDown(int id, const Point& location);
    void touchMove(int id, const Point& location);
    void touchUp(int id, const Point& location);
    void touchCancel(int id);
    // The touch with that id while it is down, or null.
    Touch* touch(int id) const;

    // ---- inspection
    struct HandlerInfo
    {
        TouchHandler* handler;
        Ref* owner; // the handler as an engine object, or null
        int priority;
        bool swallows;
    };
    // Registered handlers in serving order.
    std::vector<HandlerInfo> handlers() const;
    // The handlers that claimed the touch with that id (in serving order), as of its last event.
    std::vector<TouchHandler*> claimersOf(int id) const;
    // The handlers that claimed the most recent touch-down, in serving order; empty when nobody did or
    // the event was dropped.
    const std::vector<TouchHandler*>& lastClaimers() const { return m_lastClaimers; }
    // Whether the most recent event was dropped (a transition was running).
    bool lastEventDropped() const { return m_lastDropped; }

    // Drops every handler and touch (tests and shutdown).
    void reset();

private:
    TouchDispatcher();

    struct Entry
    {
        TouchHandler* handler;
        Ref* owner;
        int priority;
        bool swallows;
        bool alive;
        bool destroyed = false;
        std::vector<int> claims;
        bool claimed(int id) const;
        void unclaim(int id);
    };
    using EntryPtr = std::shared_ptr<Entry>;

    enum class Phase { Moved, Ended, Cancelled };

    void insert(EntryPtr entry);
    EntryPtr take(const TouchHandler* handler);
    bool dropWhileTransition();
    void deliverToClaimers(Touch* touch, Phase phase);
    void finishTouch(int id);
    static void onRefDestroyed(Ref* dying);

    std::vector<EntryPtr> m_entries; // serving order
    std::map<int, Touch*> m_touches;
    std::vector<TouchHandler*> m_lastClaimers;
    bool m_lastDropped = false;
};

} // namespace engine
