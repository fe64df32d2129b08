#pragma once

#include <cstddef>
#include <string>

#include "engine/Geometry.h"

namespace engine {

// Pixel size of a picture from its first bytes, without decoding it: the IHDR chunk of a PNG, or the
// start-of-frame segment of a JPEG. Nothing else of the file is trusted or read.
class ImageHeader
{
public:
    enum class Format { Unknown, Png, Jpeg };

    // The size of the picture in `data`, or false when the bytes are neither format or are damaged
    // (short, zero or absurd sizes, segments running past the end).
    static bool readSize(const unsigned char* data, size_t size, Size& pixels, Format* format = nullptr);
    // Reads at most the first 256 KiB of the file at an absolute path.
    static bool readFileSize(const std::string& absolutePath, Size& pixels, Format* format = nullptr);
};

} // namespace engine
