// Any bytes as a user-defaults file: loading never crashes, and what loaded writes back and loads
// again to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/FileUserDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::UserDefaults::Values first;
    engine::FileUserDefaults::parse(std::string(reinterpret_cast<const char*>(data), size), first);
    engine::UserDefaults::Values second;
    int skipped = engine::FileUserDefaults::parse(engine::FileUserDefaults::serialize(first), second);
    if (skipped != 0 || first != second) {
        std::abort();
    }
    return 0;
}
