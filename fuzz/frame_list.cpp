// Any bytes as a frame list: no crash, and every frame that is accepted has a non-negative size and a
// name; a refused list carries no frames.
#include <cstdint>
#include <cstdlib>

#include "engine/FrameList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::FrameList list;
    const bool ok = engine::FrameList::parse(reinterpret_cast<const char*>(data), size, list);
    if (!ok && (!list.frames.empty() || !list.sheet.empty())) {
        std::abort();
    }
    for (const engine::FrameList::Frame& f : list.frames) {
        if (f.name.empty() || f.rect.size.width < 0 || f.rect.size.height < 0) {
            std::abort();
        }
    }
    return 0;
}
