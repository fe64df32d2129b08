#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// Clipping rectangles in screen (design) points, used while the tree is visited: a push intersects
// the new rectangle with the enclosing one, a pop restores the enclosing one. Nothing is clipped on
// screen here; what was pushed and popped is recorded for tests.
class ScissorStack
{
public:
    struct Record {
        bool push;        // false: a pop
        Rect requested;   // the rectangle given to push (a pop repeats the one it ends)
        Rect effective;   // the clip in force after the operation; depth 0 after a pop means none
        size_t depth;     // stack depth after the operation
    };

    static ScissorStack& shared();

    void push(const Rect& screenRect);
    // A pop with nothing pushed is refused with a warning (false).
    bool pop();
    bool isActive() const { return !m_stack.empty(); }
    // The clip in force; meaningful only while active.
    Rect current() const;
    size_t depth() const { return m_stack.size(); }

    // The most recent operations (at most kMaxRecords).
    static constexpr size_t kMaxRecords = 2048;
    const std::deque<Record>& records() const { return m_records; }
    void clearRecords() { m_records.clear(); }

    void reset();

private:
    ScissorStack() = default;
    void record(const Record& r);

    struct Level {
        Rect requested;
        Rect effective;
    };
    std::vector<Level> m_stack;
    std::deque<Record> m_records;
};

} // namespace engine
