/*
 * Collects the keys reported to changed until flush empties the set; preset values bypass changed,
 * so they start out flushed.
 */
#include "engine/MemoryUserDefaults.h"

#include <utility>

namespace engine {

MemoryUserDefaults::MemoryUserDefaults(Values preset) { m_values = std::move(preset); }

bool MemoryUserDefaults::flush()
{
    ++m_flushCount;
    m_unflushed.clear();
    return true;
}

void MemoryUserDefaults::simulateRestart()
{
    m_flushCount = 0;
    m_unflushed.clear();
}

void MemoryUserDefaults::changed(const std::string& key) { m_unflushed.insert(key); }

} // namespace engine
