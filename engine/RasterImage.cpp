/*
 * Converts between the premultiplied bytes held in memory and the straight alpha that colours,
 * decoders and PNG use, through one pair of rounding helpers. The sized constructor checks its
 * dimensions first, and a refused size leaves an empty image, which encodePng reports as an error.
 * savePng encodes the whole picture in memory before it opens the file, so a failed encoding
 * leaves an existing file untouched.
 */
#include "engine/RasterImage.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
// returns the colour unchanged, and the result never exceeds the alpha.
inline uint8_t premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }

// Undoes premultiply only approximately, since low alpha keeps few colour steps: 200 at alpha 3 is
// stored as 2 and comes back as 511 / 3 = 170.
inline uint8_t unpremultiply(uint8_t c, uint8_t a)
{
    // Avoids a division by zero; a fully transparent pixel has kept no colour to restore.
    if (a == 0) {
        return 0;
    }
    // Bytes written through data() may hold a colour above its alpha: 200 over 100 gives 510,
    // hence the cap at 255.
    const unsigned v = (c * 255u + a / 2u) / a;
    return static_cast<uint8_t>(v > 255 ? 255 : v);
}

} // namespace

bool RasterImage::sizeAllowed(long width, long height)
{
    // The side checks run first, so the casts see only positive values and the product stays
    // small. 8192 x 2048 just reaches kMaxPixels and passes; 8192 x 2049 does not.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide
        && static_cast<size_t>(width) * static_cast<size_t>(height) <= kMaxPixels;
}

RasterImage::RasterImage(int width, int height)
{
    if (!sizeAllowed(width, height)) {
        return;
    }
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * size_t(height) * 4, 0);
}

Color4B RasterImage::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return Color4B(0, 0, 0, 0);
    }
    const uint8_t* p = pixelData(x, y);
    return Color4B(unpremultiply(p[0], p[3]), unpremultiply(p[1], p[3]), unpremultiply(p[2], p[3]), p[3]);
}

void RasterImage::setPixel(int x, int y, const Color4B& c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    uint8_t* p = pixelData(x, y);
    p[0] = premultiply(c.r, c.a);
    p[1] = premultiply(c.g, c.a);
    p[2] = premultiply(c.b, c.a);
    p[3] = c.a;
}

void RasterImage::fill(const Color4B& c)
{
    const uint8_t px[4] = { premultiply(c.r, c.a), premultiply(c.g, c.a), premultiply(c.b, c.a), c.a };
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        std::memcpy(&m_pixels[i], px, 4);
    }
}

RasterImage RasterImage::fromStraightRgba(int width, int height, const uint8_t* rgba)
{
    RasterImage image(width, height);
    if (image.empty() || rgba == nullptr) {
        return RasterImage();
    }
    // From here the caller's buffer must hold width x height x 4 bytes, as its length cannot be
    // checked.
    uint8_t* out = image.data();
    const size_t n = image.byteSize();
    for (size_t i = 0; i < n; i += 4) {
        const uint8_t a = rgba[i + 3];
        out[i] = premultiply(rgba[i], a);
        out[i + 1] = premultiply(rgba[i + 1], a);
        out[i + 2] = premultiply(rgba[i + 2], a);
        out[i + 3] = a;
    }
    return image;
}

std::vector<uint8_t> RasterImage::toStraightRgba() const
{
    std::vector<uint8_t> out(m_pixels.size());
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        const uint8_t a = m_pixels[i + 3];
        out[i] = unpremultiply(m_pixels[i], a);
        out[i + 1] = unpremultiply(m_pixels[i + 1], a);
        out[i + 2] = unpremultiply(m_pixels[i + 2], a);
        out[i + 3] = a;
    }
    return out;
}

namespace {

void describePngImage(const RasterImage& image, png_image& png)
{
    // libpng's simplified API needs a zeroed structure with its version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGBA;
}

} // namespace

bool RasterImage::savePng(const std::string& path, std::string* error) const
{
    std::vector<uint8_t> bytes;
    if (!encodePng(bytes, error)) {
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        if (error != nullptr) {
            *error = "cannot open " + path + " for writing";
        }
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show up only here. It runs even after a
    // short write, so the handle is not leaked.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        if (error != nullptr) {
            *error = "cannot write " + path;
        }
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool RasterImage::encodePng(std::vector<uint8_t>& out, std::string* error) const
{
    if (empty()) {
        if (error != nullptr) {
            *error = "empty picture";
        }
        return false;
    }
    const std::vector<uint8_t> straight = toStraightRgba();
    png_image png;
    describePngImage(*this, png);
    png_alloc_size_t size = 0;
    // First the size, then the bytes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, straight.data(), 0, nullptr)) {
        if (error != nullptr) {
            *error = png.message;
        }
        png_image_free(&png);
        return false;
    }
    out.resize(size);
    // The first write has already used the structure, so it is set up again for the second.
    describePngImage(*this, png);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, straight.data(), 0, nullptr)) {
        if (error != nullptr) {
            *error = png.message;
        }
        png_image_free(&png);
        out.clear();
        return false;
    }
    // The second write puts the number of bytes it produced in size.
    out.resize(size);
    return true;
}

} // namespace engine
