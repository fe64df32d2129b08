/*
 * Counts references, deletes the object when the count reaches 0, and has the destructor notify
 * the registered hooks.
 */
#include "engine/Ref.h"

#include <atomic>
#include <cassert>
#include <vector>

#include "engine/AutoreleasePool.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId { 1 };

// Built on first use, so registration works even during static initialisation elsewhere.
std::vector<Ref::DestructionHook>& hooks()
{
    static std::vector<Ref::DestructionHook> list;
    return list;
}
} // namespace

Ref::Ref()
    : m_id(g_nextId++)
{
}

Ref::Ref(const Ref&)
    : m_id(g_nextId++)
{
}

Ref& Ref::operator=(const Ref&) { return *this; }

Ref::~Ref()
{
    // Derived parts are already destroyed here, so hooks must not use the object as its derived
    // type.
    for (DestructionHook hook : hooks()) {
        hook(this);
    }
}

void Ref::retain()
{
    assert(m_refCount > 0);
    ++m_refCount;
}

void Ref::release()
{
    assert(m_refCount > 0);
    if (--m_refCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

void Ref::releaseLater() { autorelease(); }

void Ref::addDestructionHook(DestructionHook hook)
{
    for (DestructionHook h : hooks()) {
        if (h == hook) {
            return;
        }
    }
    hooks().push_back(hook);
}

} // namespace engine
