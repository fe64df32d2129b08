#pragma once

#include <set>
#include <string>

#include "engine/UserDefaults.h"

namespace engine {

// User defaults held in memory, for tests: preset values, inspect everything, count flushes.
//
// Like the device store, every value that was set survives a restart, flushed or not; what the
// store can tell is which keys were changed since the last flush, so a test can check that a
// caller flushes after its writes.
class MemoryUserDefaults : public UserDefaults
{
public:
    MemoryUserDefaults() = default;
    explicit MemoryUserDefaults(Values preset);

    bool flush() override;

    // Inspection.
    const Values& values() const { return m_values; }
    int flushCount() const { return m_flushCount; }
    const std::set<std::string>& unflushedKeys() const { return m_unflushed; }

    // A process restart: the values stay, the flush count and the unflushed keys start over.
    void simulateRestart();

protected:
    void changed(const std::string& key) override;

private:
    int m_flushCount = 0;
    std::set<std::string> m_unflushed;
};

} // namespace engine
