/*
 * Keeps nested clip rectangles together with a bounded log of how they changed. Each level stores
 * its rectangle already intersected with the levels below, so the clip in force is read from the
 * top alone and a pop recomputes nothing. Push and pop change the stack first and then log the
 * resulting clip and depth.
 */
#include "engine/ScissorStack.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
// The overlap of two rectangles; an empty overlap is a zero-size rectangle where they come closest.
Rect intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.minX(), b.minX());
    const float y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX());
    const float y1 = std::min(a.maxY(), b.maxY());
    // Disjoint inputs give a negative difference, held at zero: x spans 0 to 10 and 20 to 30 give
    // x0 = 20, x1 = 10 and width 0.
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}
} // namespace

ScissorStack& ScissorStack::shared()
{
    static ScissorStack stack;
    return stack;
}

void ScissorStack::push(const Rect& screenRect)
{
    const Rect effective = m_stack.empty() ? screenRect : intersection(m_stack.back().effective, screenRect);
    m_stack.push_back({ screenRect, effective });
    record({ true, screenRect, effective, m_stack.size() });
}

bool ScissorStack::pop()
{
    if (m_stack.empty()) {
        ENGINE_WARN("scissor pop with nothing pushed");
        return false;
    }
    // Copied out first, because pop_back destroys the level.
    const Rect ended = m_stack.back().requested;
    m_stack.pop_back();
    record({ false, ended, current(), m_stack.size() });
    return true;
}

Rect ScissorStack::current() const { return m_stack.empty() ? Rect() : m_stack.back().effective; }

void ScissorStack::record(const Record& r)
{
    m_records.push_back(r);
    if (m_records.size() > kMaxRecords) {
        m_records.pop_front();
    }
}

void ScissorStack::reset()
{
    m_stack.clear();
    m_records.clear();
}

} // namespace engine
