// Any bytes through the picture decoders: no crash, and either a picture within the size caps whose
// pixels are validly premultiplied, or a refusal with a reason.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ImageDecoder.h"
#include "engine/RasterImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::RasterImage image;
    std::string error;
    if (!engine::ImageDecoder::decode(data, size, image, &error)) {
        if (error.empty() || !image.empty()) {
            std::abort();
        }
        return 0;
    }
    if (image.empty() || !engine::RasterImage::sizeAllowed(image.width(), image.height())
        || image.byteSize() != size_t(image.width()) * size_t(image.height()) * 4) {
        std::abort();
    }
    const uint8_t* p = image.data();
    for (size_t i = 0; i < image.byteSize(); i += 4) {
        if (p[i] > p[i + 3] || p[i + 1] > p[i + 3] || p[i + 2] > p[i + 3]) {
            std::abort();
        }
    }
    return 0;
}
