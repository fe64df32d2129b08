#pragma once

#include <cstddef>
#include <string>

#include "engine/RasterImage.h"

namespace engine {

// Decodes package and downloaded pictures into pixels: PNG through libpng, JPEG through libjpeg.
// Damaged, truncated or oversized data (see RasterImage's caps) gives false and a short reason, never
// a crash or a partial picture.
class ImageDecoder
{
public:
    // The format is taken from the first bytes, not from the name.
    static bool decode(const unsigned char* data, size_t size, RasterImage& out, std::string* error = nullptr);
    static bool decodePng(const unsigned char* data, size_t size, RasterImage& out, std::string* error = nullptr);
    static bool decodeJpeg(const unsigned char* data, size_t size, RasterImage& out, std::string* error = nullptr);
    // A whole file at an absolute path (files over 64 MiB are refused unread).
    static bool decodeFile(const std::string& absolutePath, RasterImage& out, std::string* error = nullptr);
};

} // namespace engine
