/*
 * Routes touch events to registered handlers and records who claimed which touch. touchDown
 * creates the Touch, offers it round and stores the claims in the entries; the later events find
 * it by id, reach its claimers through deliverToClaimers, and finishTouch ends its life. Loops
 * that call handlers run over a snapshot of shared entries, so handlers may change the list
 * meanwhile, and the alive flag shows which entries have been taken out since.
 */
#include "engine/TouchDispatcher.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/TouchHandler.h"

#include <algorithm>

namespace engine {

TouchDispatcher& TouchDispatcher::shared()
{
    // Allocated once and never deleted, so the destruction hook can still reach it when objects
    // die during program exit.
    static TouchDispatcher* dispatcher = new TouchDispatcher();
    return *dispatcher;
}

TouchDispatcher::TouchDispatcher()
{
    Ref::addDestructionHook(&TouchDispatcher::onRefDestroyed);
}

void TouchDispatcher::onRefDestroyed(Ref* dying)
{
    TouchDispatcher& self = shared();
    for (auto it = self.m_entries.begin(); it != self.m_entries.end();) {
        // The flags matter to a snapshot loop still running: alive stops further calls, and
        // destroyed stops touchDown from sending the late cancellation.
        if ((*it)->owner == dying) {
            // Nothing is told: the handler is going away.
            (*it)->alive = false;
            (*it)->destroyed = true;
            it = self.m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

bool TouchDispatcher::Entry::claimed(int id) const
{
    return std::find(claims.begin(), claims.end(), id) != claims.end();
}

void TouchDispatcher::Entry::unclaim(int id)
{
    claims.erase(std::remove(claims.begin(), claims.end(), id), claims.end());
}

void TouchDispatcher::insert(EntryPtr entry)
{
    // Most recent first among equal priorities: before the first entry of the same or a greater value.
    auto pos = std::find_if(m_entries.begin(), m_entries.end(),
        [&](const EntryPtr& e) { return e->priority >= entry->priority; });
    // With priorities -1, 0, 0, 5 a new 0 goes in at index 1, ahead of both older zeros.
    m_entries.insert(pos, std::move(entry));
}

// Takes the entry out of the list and marks it not alive, so running snapshots skip it. A caller
// that puts it back must set alive again. Gives null for an unregistered handler.
TouchDispatcher::EntryPtr TouchDispatcher::take(const TouchHandler* handler)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->handler == handler) {
            EntryPtr e = *it;
            e->alive = false;
            m_entries.erase(it);
            return e;
        }
    }
    return nullptr;
}

void TouchDispatcher::addHandler(TouchHandler* handler, int priority, bool swallows)
{
    if (handler == nullptr) {
        return;
    }
    if (EntryPtr existing = take(handler)) {
        // A new place in the serving order; the claims stay with the handler.
        existing->priority = priority;
        existing->swallows = swallows;
        existing->alive = true;
        insert(std::move(existing));
        return;
    }
    auto e = std::make_shared<Entry>();
    e->handler = handler;
    // Null when the handler is not a Ref. The destruction hook cannot match such an entry, so it
    // stays until removeHandler or reset.
    e->owner = dynamic_cast<Ref*>(handler);
    e->priority = priority;
    e->swallows = swallows;
    e->alive = true;
    insert(std::move(e));
}

void TouchDispatcher::removeHandler(TouchHandler* handler)
{
    // Taken out before anything is told, so a second removal made from inside touchCancelled finds
    // no entry and does nothing.
    EntryPtr e = take(handler);
    if (!e) {
        return;
    }
    // The handler hears no more of the touches it held: it is told they were cancelled, so that it
    // lets go of what they pressed and serves the next touch with the same id.
    const std::vector<int> lost = std::move(e->claims);
    e->claims.clear();
    for (int id : lost) {
        if (Touch* t = touch(id)) {
            handler->touchCancelled(t);
        }
    }
}

// Puts the same entry object back, so its claims survive and a snapshot already running still
// serves it, at its old place.
void TouchDispatcher::setPriority(TouchHandler* handler, int priority)
{
    EntryPtr e = take(handler);
    if (!e) {
        return;
    }
    e->priority = priority;
    e->alive = true;
    insert(std::move(e));
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const
{
    return std::any_of(
        m_entries.begin(), m_entries.end(), [&](const EntryPtr& e) { return e->handler == handler; });
}

int TouchDispatcher::priorityOf(const TouchHandler* handler) const
{
    for (const EntryPtr& e : m_entries) {
        if (e->handler == handler) {
            return e->priority;
        }
    }
    // An unregistered handler also gives 0; hasHandler tells the two cases apart.
    return 0;
}

// Stores its answer for lastEventDropped. A move, up or cancel with an unknown id returns before
// asking, so the flag then still describes an earlier event.
bool TouchDispatcher::dropWhileTransition()
{
    m_lastDropped = Director::shared().isInTransition();
    return m_lastDropped;
}

Touch* TouchDispatcher::touch(int id) const
{
    auto it = m_touches.find(id);
    return it == m_touches.end() ? nullptr : it->second;
}

void TouchDispatcher::touchDown(int id, const Point& location)
{
    m_lastClaimers.clear();
    if (dropWhileTransition()) {
        AutoreleasePool::shared().drain();
        return;
    }
    if (touch(id) != nullptr) {
        // A down for a finger we think is still down: its up was lost. End the old one first.
        ENGINE_WARN("touch %d went down twice; cancelling the first", id);
        // Takes the old touch out of the map and releases it; the assignment below would otherwise
        // overwrite the only pointer to it.
        touchCancel(id);
    }
    // The reference from construction belongs to m_touches until finishTouch or reset gives it
    // back.
    Touch* t = new Touch(id, location);
    m_touches[id] = t;
    // Later registrations wait for the next event: offer to a snapshot.
    const std::vector<EntryPtr> snapshot = m_entries;
    for (const EntryPtr& e : snapshot) {
        if (!e->alive) {
            continue;
        }
        if (e->handler->touchBegan(t)) {
            // A setPriority or repeated addHandler inside began leaves this entry alive, so the
            // claim is kept. After removeHandler it stays dead even if the handler was added
            // again, since that makes a new entry.
            if (e->alive) {
                e->claims.push_back(id);
            } else if (!e->destroyed) {
                // Removed during its own began (switched off, left the scene): the claim is lost as
                // soon as it is made.
                e->handler->touchCancelled(t);
            }
            m_lastClaimers.push_back(e->handler);
            // Read from the entry, which the snapshot keeps, so a handler removed during its own
            // began still stops the offer here.
            if (e->swallows) {
                break;
            }
        }
    }
    AutoreleasePool::shared().drain();
}

void TouchDispatcher::deliverToClaimers(Touch* t, Phase phase)
{
    const int id = t->getId();
    const std::vector<EntryPtr> snapshot = m_entries;
    for (const EntryPtr& e : snapshot) {
        // Tested just before each call, because an earlier handler in this loop may have removed a
        // later one, which has then already heard its cancellation.
        if (!e->alive || !e->claimed(id)) {
            continue;
        }
        switch (phase) {
        case Phase::Moved:
            e->handler->touchMoved(t);
            break;
        case Phase::Ended:
            // Unclaimed before the call: a handler that removes itself inside touchEnded would
            // otherwise hear touchCancelled for the same touch from removeHandler.
            e->unclaim(id);
            e->handler->touchEnded(t);
            break;
        case Phase::Cancelled:
            e->unclaim(id);
            e->handler->touchCancelled(t);
            break;
        }
    }
}

void TouchDispatcher::finishTouch(int id)
{
    auto it = m_touches.find(id);
    if (it == m_touches.end()) {
        return;
    }
    // Claims remain here when a transition dropped the final event. Left in place, they would make
    // the handler hear a later touch that reuses the id.
    for (const EntryPtr& e : m_entries) {
        e->unclaim(id);
    }
    Touch* t = it->second;
    m_touches.erase(it);
    t->releaseLater();
}

void TouchDispatcher::touchMove(int id, const Point& location)
{
    Touch* t = touch(id);
    if (t == nullptr) {
        return;
    }
    // Runs even if the event is then dropped, so the next delta covers only its own step: 10 to 20
    // dropped, then 25, gives 5.
    t->moveTo(location);
    if (!dropWhileTransition()) {
        deliverToClaimers(t, Phase::Moved);
    }
    AutoreleasePool::shared().drain();
}

void TouchDispatcher::touchUp(int id, const Point& location)
{
    Touch* t = touch(id);
    if (t == nullptr) {
        return;
    }
    t->moveTo(location);
    if (!dropWhileTransition()) {
        deliverToClaimers(t, Phase::Ended);
    }
    // Needed for a dropped event too: the finger is up, so its id must become free although the
    // claimers heard nothing.
    finishTouch(id);
    AutoreleasePool::shared().drain();
}

void TouchDispatcher::touchCancel(int id)
{
    Touch* t = touch(id);
    if (t == nullptr) {
        return;
    }
    if (!dropWhileTransition()) {
        deliverToClaimers(t, Phase::Cancelled);
    }
    finishTouch(id);
    AutoreleasePool::shared().drain();
}

std::vector<TouchDispatcher::HandlerInfo> TouchDispatcher::handlers() const
{
    std::vector<HandlerInfo> out;
    for (const EntryPtr& e : m_entries) {
        out.push_back(HandlerInfo { e->handler, e->owner, e->priority, e->swallows });
    }
    return out;
}

std::vector<TouchHandler*> TouchDispatcher::claimersOf(int id) const
{
    std::vector<TouchHandler*> out;
    for (const EntryPtr& e : m_entries) {
        if (e->claimed(id)) {
            out.push_back(e->handler);
        }
    }
    return out;
}

void TouchDispatcher::reset()
{
    // No handler hears a cancellation here; clearing alive only stops a snapshot loop that is
    // still running.
    for (const EntryPtr& e : m_entries) {
        e->alive = false;
    }
    m_entries.clear();
    for (auto& [id, t] : m_touches) {
        (void)id;
        t->release();
    }
    m_touches.clear();
    m_lastClaimers.clear();
    m_lastDropped = false;
}

} // namespace engine
