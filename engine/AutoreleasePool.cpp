#include "engine/AutoreleasePool.h"

#include <algorithm>
#include <vector>

#include "engine/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::shared()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::drain()
{
    // Releases can autorelease further objects (a dying node drops its children through the pool):
    // nothing is on the stack for them any more, so they go in the same drain, until none is left.
    while (!m_objects.empty()) {
        std::vector<Ref*> pending;
        pending.swap(m_objects);
        for (Ref* object : pending) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine
