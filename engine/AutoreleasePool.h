#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// The release pool of the drawing thread. The director drains it at the end of every step, and the
// input and HTTP paths drain it after each delivered event. A drain releases an object once per
// autorelease; releases made by dying objects during the drain are carried out in the same drain.
class AutoreleasePool
{
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

} // namespace engine
