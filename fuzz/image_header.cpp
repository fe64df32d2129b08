// Any bytes as a picture header: no crash, no read past the end, and an accepted size is positive.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so the sanitizer sees any read past the end.
    std::vector<unsigned char> copy(data, data + size);
    engine::Size pixels;
    if (engine::ImageHeader::readSize(copy.empty() ? nullptr : copy.data(), copy.size(), pixels)) {
        if (!(pixels.width > 0 && pixels.height > 0)) {
            std::abort();
        }
    }
    return 0;
}
