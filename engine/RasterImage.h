#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// A picture in memory: width x height pixels of four bytes (red, green, blue, alpha), rows from the
// top. Colours are stored premultiplied by their alpha, which is what compositing works in; the
// accessors that take or give a Color4B speak plain (straight) alpha.
//
// Sizes are capped (kMaxSide per side, kMaxPixels in all) so that a damaged or hostile file cannot make
// the drawing thread allocate without bound; an image over the cap is refused as empty.
class RasterImage
{
public:
    static constexpr int kMaxSide = 8192;
    static constexpr size_t kMaxPixels = size_t(16) * 1024 * 1024;

    RasterImage() = default;
    // Transparent black. A size over the caps (or not positive) gives an empty image.
    RasterImage(int width, int height);

    bool empty() const { return m_width == 0 || m_height == 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    static bool sizeAllowed(long width, long height);

    // Premultiplied bytes of one pixel (no bounds check) and of the whole picture.
    uint8_t* pixelData(int x, int y) { return &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4]; }
    const uint8_t* pixelData(int x, int y) const
    {
        return &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
    }
    uint8_t* data() { return m_pixels.data(); }
    const uint8_t* data() const { return m_pixels.data(); }
    size_t byteSize() const { return m_pixels.size(); }

    // Straight-alpha colour of a pixel; transparent black outside the picture.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& straight);
    void fill(const Color4B& straight);

    // Straight-alpha bytes as they arrive from a decoder or go to an encoder.
    static RasterImage fromStraightRgba(int width, int height, const uint8_t* rgba);
    std::vector<uint8_t> toStraightRgba() const;

    // PNG of the picture (straight alpha); false, with the reason in `error`, when it cannot be written.
    bool savePng(const std::string& path, std::string* error = nullptr) const;
    bool encodePng(std::vector<uint8_t>& out, std::string* error = nullptr) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

} // namespace engine
