/*
 * Keeps callbacks registered under string names and runs them synchronously when a name is posted.
 * The map holds, for each name, a list of shared Observer records. Removal both erases a record
 * from its list and clears its alive flag, and that flag is how a post already in progress learns
 * of the removal. A destruction hook on Ref feeds dying objects into the same removal path, so
 * targets can be held as plain pointers.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared()
{
    // The instance is never deleted, so objects destroyed while the program exits can still reach
    // it through the hook.
    static NotificationCenter* centre = new NotificationCenter();
    return *centre;
}

NotificationCenter::NotificationCenter() { Ref::addDestructionHook(&NotificationCenter::onRefDestroyed); }

// The dying object is used only as an address to compare with, since its derived parts may already
// be gone.
void NotificationCenter::onRefDestroyed(Ref* dying) { shared().removeAllObservers(dying); }

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO callback, const std::string& name, Ref* object)
{
    // The pair is matched by target and name alone, so a second registration with a different
    // object is dropped too.
    if (target == nullptr || callback == nullptr || hasObserver(target, name)) {
        return;
    }
    m_byName[name].push_back(std::make_shared<Observer>(Observer { target, callback, object, true }));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    auto it = m_byName.find(name);
    if (it == m_byName.end()) {
        return;
    }
    ObserverList& list = it->second;
    for (auto o = list.begin(); o != list.end(); ++o) {
        if ((*o)->target == target) {
            (*o)->alive = false;
            // Erasing invalidates the iterator, so the loop has to stop here; addObserver admits a
            // target once per name, so there is no second match.
            list.erase(o);
            break;
        }
    }
    if (list.empty()) {
        m_byName.erase(it);
    }
}

int NotificationCenter::removeAllObservers(Ref* target)
{
    int removed = 0;
    for (auto it = m_byName.begin(); it != m_byName.end();) {
        ObserverList& list = it->second;
        for (auto o = list.begin(); o != list.end();) {
            if ((*o)->target == target) {
                (*o)->alive = false;
                o = list.erase(o);
                ++removed;
            } else {
                ++o;
            }
        }
        // Names left without observers are dropped, and erase hands back the next entry so the
        // walk can go on.
        it = list.empty() ? m_byName.erase(it) : std::next(it);
    }
    return removed;
}

void NotificationCenter::post(const std::string& name, Ref* object)
{
    // Recording comes before the lookup, so posts that nobody observes are recorded as well.
    if (m_recorder) {
        m_recorder(name, object);
    }
    auto it = m_byName.find(name);
    if (it == m_byName.end()) {
        return;
    }
    // Copying the shared pointers keeps the records valid while callbacks add, remove or reset;
    // after the first callback the map iterator may be stale and must not be used.
    const ObserverList snapshot = it->second;
    for (const std::shared_ptr<Observer>& o : snapshot) {
        if (!o->alive) {
            continue;
        }
        if (o->object != nullptr && object != nullptr && o->object != object) {
            continue;
        }
        Ref* delivered = o->object != nullptr ? o->object : object;
        (o->target->*(o->callback))(delivered);
    }
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const
{
    auto it = m_byName.find(name);
    if (it == m_byName.end()) {
        return false;
    }
    return std::any_of(it->second.begin(), it->second.end(),
        [target](const std::shared_ptr<Observer>& o) { return o->target == target; });
}

std::vector<Ref*> NotificationCenter::observersOf(const std::string& name) const
{
    std::vector<Ref*> out;
    auto it = m_byName.find(name);
    if (it != m_byName.end()) {
        for (const auto& o : it->second) {
            out.push_back(o->target);
        }
    }
    return out;
}

size_t NotificationCenter::observerCount() const
{
    size_t n = 0;
    for (const auto& entry : m_byName) {
        n += entry.second.size();
    }
    return n;
}

void NotificationCenter::reset()
{
    for (auto& entry : m_byName) {
        for (auto& o : entry.second) {
            // Clearing the flags stops a post that is running right now from calling the rest of
            // its snapshot.
            o->alive = false;
        }
    }
    m_byName.clear();
    m_recorder = nullptr;
}

} // namespace engine
