/*
 * Turns weak pointers null when their object dies. reset() records each non-null pointer in one
 * registry keyed by object, and a destruction hook on Ref uses that key to find and clear the
 * watchers. An entry exists exactly while a pointer's m_object is set.
 */
#include "engine/WeakRef.h"

#include <unordered_map>

namespace engine {

// Which weak pointers watch which object; the destruction hook clears them.
struct WeakRefRegistry
{
    std::unordered_multimap<Ref*, WeakRefBase*> watchers;

    static WeakRefRegistry& shared()
    {
        // Never deleted, so weak pointers destroyed during process exit still find it. The hook is
        // added once, along with the registry.
        static WeakRefRegistry* registry = [] {
            auto* r = new WeakRefRegistry();
            Ref::addDestructionHook(&WeakRefRegistry::onRefDestroyed);
            return r;
        }();
        return *registry;
    }

    static void onRefDestroyed(Ref* dying)
    {
        auto& watchers = shared().watchers;
        auto range = watchers.equal_range(dying);
        for (auto it = range.first; it != range.second; ++it) {
            // Written directly, because reset() would erase from the map during this walk.
            it->second->m_object = nullptr;
        }
        // Without this, a new object at the same address would inherit the old watchers.
        watchers.erase(range.first, range.second);
    }

    void remove(Ref* object, WeakRefBase* watcher)
    {
        auto range = watchers.equal_range(object);
        for (auto it = range.first; it != range.second; ++it) {
            // Several pointers may watch one object, so only the caller's own entry goes. The
            // erase invalidates the iterator, hence the immediate return.
            if (it->second == watcher) {
                watchers.erase(it);
                return;
            }
        }
    }
};

void WeakRefBase::reset(Ref* object)
{
    if (object == m_object) {
        return;
    }
    WeakRefRegistry& registry = WeakRefRegistry::shared();
    if (m_object != nullptr) {
        // Must come before m_object changes, since the old object is the key of the entry.
        registry.remove(m_object, this);
    }
    m_object = object;
    if (m_object != nullptr) {
        registry.watchers.emplace(m_object, this);
    }
}

} // namespace engine
