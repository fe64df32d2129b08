/*
 * Measures, wraps and draws text into an image, using a FreeType face when one is loaded and
 * outlined boxes when not. render takes lines that are already split, places each by alignment,
 * shrinks those that are too wide, and hands them to drawLine or drawBoxes. Glyphs are rasterised
 * at whole pixel sizes and cached in m_glyphs by code point and size; load empties that cache
 * because it belongs to one face. Fractional sizes are made up for by scaling the advances.
 */
#include "engine/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/TextMetric.h"

namespace engine {

namespace {

constexpr const char* kFontFile = "wqy-microhei.ttc";
constexpr const char* kFontRoot = "/usr/share/fonts";
// Glyphs held before the whole cache is emptied.
constexpr size_t kMaxCachedGlyphs = 20000;
constexpr int kMaxPixelSize = 512;

bool isFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Depth-first search that looks at a folder's own files before its subfolders. Returns an empty
// string when the font is not found or the folder cannot be opened.
std::string searchFolder(const std::string& folder, int depth)
{
    // stat follows symbolic links, so a link back to a parent would recurse without this limit.
    if (depth > 6) {
        return std::string();
    }
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return std::string();
    }
    std::vector<std::string> subfolders;
    std::string found;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        const std::string path = folder + "/" + name;
        if (name == kFontFile && isFile(path)) {
            found = path;
            break;
        }
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            subfolders.push_back(path);
        }
    }
    // Closed before descending, so only one folder is open at a time however deep the search goes.
    closedir(dir);
    if (!found.empty()) {
        return found;
    }
    // readdir gives no fixed order; sorting makes the same tree yield the same font each time.
    std::sort(subfolders.begin(), subfolders.end());
    for (const std::string& sub : subfolders) {
        found = searchFolder(sub, depth + 1);
        if (!found.empty()) {
            return found;
        }
    }
    return std::string();
}

// The code point of one character as TextMetric splits them; U+FFFD for a broken sequence.
uint32_t decodeCharacter(const std::string& c)
{
    // Each branch strips the length marker from the first byte and takes six bits from each
    // following one. E4 B8 AD gives 0x4000 | 0xE00 | 0x2D = U+4E2D.
    const unsigned char* b = reinterpret_cast<const unsigned char*>(c.data());
    const size_t n = c.size();
    if (n == 1) {
        return b[0] < 0x80 ? b[0] : 0xFFFD;
    }
    if (n == 2 && (b[0] & 0xE0) == 0xC0) {
        return ((b[0] & 0x1Fu) << 6) | (b[1] & 0x3Fu);
    }
    if (n == 3 && (b[0] & 0xF0) == 0xE0) {
        return ((b[0] & 0x0Fu) << 12) | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu);
    }
    if (n == 4 && (b[0] & 0xF8) == 0xF0) {
        return ((b[0] & 0x07u) << 18) | ((b[1] & 0x3Fu) << 12) | ((b[2] & 0x3Fu) << 6) | (b[3] & 0x3Fu);
    }
    return 0xFFFD;
}

// Rounds to a whole size from 1 to 512: 13.4 becomes 13 and 600 becomes 512. Callers scale
// advances by the ratio between the wanted size and this one.
int pixelSizeOf(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize); }

} // namespace

// A null ft means FreeType did not start; load then refuses every font and text is drawn as boxes.
struct FontRasterizer::Library {
    FT_Library ft = nullptr;
};

// Tries the usual location first, which saves walking the font tree. Empty when the font is not
// installed.
std::string FontRasterizer::findDefaultFont()
{
    const std::string usual = std::string(kFontRoot) + "/truetype/wqy/" + kFontFile;
    if (isFile(usual)) {
        return usual;
    }
    return searchFolder(kFontRoot, 0);
}

FontRasterizer::FontRasterizer()
    : m_library(new Library())
{
    if (FT_Init_FreeType(&m_library->ft) != 0) {
        m_library->ft = nullptr;
        ENGINE_WARN("fonts: FreeType did not start; text is drawn as boxes");
    }
}

// The face goes first: closing the library also frees its faces, so the face pointer would no
// longer be valid afterwards.
FontRasterizer::~FontRasterizer()
{
    if (m_face != nullptr) {
        FT_Done_Face(static_cast<FT_Face>(m_face));
    }
    if (m_library->ft != nullptr) {
        FT_Done_FreeType(m_library->ft);
    }
}

// The old face, glyphs and path are dropped before the new file is tried, so a failed load leaves
// no font and drawing falls back to boxes.
bool FontRasterizer::load(const std::string& path)
{
    if (m_face != nullptr) {
        FT_Done_Face(static_cast<FT_Face>(m_face));
        m_face = nullptr;
    }
    m_glyphs.clear();
    m_path.clear();
    if (m_library->ft == nullptr || path.empty() || !isFile(path)) {
        return false;
    }
    FT_Face face = nullptr;
    // Index 0 picks the first face of a collection file.
    if (FT_New_Face(m_library->ft, path.c_str(), 0, &face) != 0 || face == nullptr) {
        ENGINE_WARN("fonts: %s is not a readable font; text is drawn as boxes", path.c_str());
        return false;
    }
    // Fonts holding only fixed bitmaps are refused, since glyphs are requested at arbitrary pixel
    // sizes.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return false;
    }
    const float ascender = static_cast<float>(face->ascender);
    // FreeType gives the descender as negative below the baseline. With 1600 and -400 the ascent
    // fraction is 1600 / 2000 = 0.8.
    const float descender = static_cast<float>(-face->descender);
    if (ascender > 0 && ascender + descender > 0) {
        m_ascentFraction = ascender / (ascender + descender);
    }
    m_face = face;
    m_path = path;
    return true;
}

// Needs a loaded face; lineWidth and render test m_face before the path leads here. Use the
// returned pointer before asking for another glyph, because a full cache is cleared and earlier
// pointers then dangle.
const FontRasterizer::Glyph* FontRasterizer::glyph(uint32_t codepoint, int pixelSize)
{
    // The code point fills the upper 32 bits and the size the lower 32, so two different pairs
    // cannot share a key.
    const uint64_t key = (uint64_t(codepoint) << 32) | uint32_t(pixelSize);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) {
        return &it->second;
    }
    if (m_glyphs.size() >= kMaxCachedGlyphs) {
        m_glyphs.clear();
    }
    FT_Face face = static_cast<FT_Face>(m_face);
    Glyph g;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0
        && FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // FreeType counts advances in 64ths of a pixel: 640 means 10 pixels.
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        // A space has no bitmap, so it keeps its advance and an empty picture.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer != nullptr) {
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(bitmap.width);
            g.height = static_cast<int>(bitmap.rows);
            g.coverage.resize(size_t(g.width) * size_t(g.height));
            for (int y = 0; y < g.height; ++y) {
                // Rows are pitch bytes apart, which may be more than the width, so they are copied
                // one by one into a tightly packed array.
                const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
                std::copy(row, row + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
            }
        }
    } else {
        // A glyph that cannot be loaded still takes up room: at size 20, 10 pixels for ASCII and
        // 20 for the rest. It is cached like the others.
        g.advance = static_cast<float>(pixelSize) * (codepoint < 0x80 ? 0.5f : 1.0f);
    }
    return &m_glyphs.emplace(key, std::move(g)).first->second;
}

// Sums the advances at the whole size and scales the total: at size 13.4, a sum of 130 at size 13
// becomes 130 * 13.4 / 13 = 134. Kerning is not applied.
float FontRasterizer::lineWidth(const std::string& line, float pixelSize)
{
    if (m_face == nullptr) {
        return TextMetric::lineWidth(line, pixelSize);
    }
    const int px = pixelSizeOf(pixelSize);
    float width = 0;
    for (const std::string& c : TextMetric::characters(line)) {
        width += glyph(decodeCharacter(c), px)->advance;
    }
    return width * pixelSize / static_cast<float>(px);
}

// Breaks between characters, not words. With advances of 10 and a width of 25, the third character
// starts a new line because 20 + 10 > 25. A width of 0 or less breaks only at newlines, and empty
// text gives one empty line.
std::vector<std::string> FontRasterizer::wrap(const std::string& text, float pixelSize, float width)
{
    std::vector<std::string> lines(1);
    float lineWidthSoFar = 0;
    for (const std::string& c : TextMetric::characters(text)) {
        if (c == "\n") {
            lines.emplace_back();
            lineWidthSoFar = 0;
            continue;
        }
        const float advance = lineWidth(c, pixelSize);
        // A character wider than the whole width still goes on an empty line, so no blank line is
        // put before it.
        if (width > 0 && !lines.back().empty() && lineWidthSoFar + advance > width) {
            lines.emplace_back();
            lineWidthSoFar = 0;
        }
        lines.back() += c;
        lineWidthSoFar += advance;
    }
    return lines;
}

// Only the spacing is stretched to the exact size; the glyph pictures stay at the whole size.
// Pixels outside the image are skipped, so text may start or end beyond its edges.
void FontRasterizer::drawLine(RasterImage& image, float x, float baseline, const std::string& line, float pixelSize)
{
    const int px = pixelSizeOf(pixelSize);
    const float stretch = pixelSize / static_cast<float>(px);
    const int base = static_cast<int>(std::lround(baseline));
    float pen = x;
    for (const std::string& c : TextMetric::characters(line)) {
        const Glyph* g = glyph(decodeCharacter(c), px);
        const int left = static_cast<int>(std::lround(pen)) + g->left;
        // g->top counts upwards from the baseline while image rows count downwards, hence the
        // subtraction.
        const int top = base - g->top;
        for (int gy = 0; gy < g->height; ++gy) {
            const int y = top + gy;
            if (y < 0 || y >= image.height()) {
                continue;
            }
            const uint8_t* cov = &g->coverage[size_t(gy) * size_t(g->width)];
            for (int gx = 0; gx < g->width; ++gx) {
                const int xx = left + gx;
                if (xx < 0 || xx >= image.width() || cov[gx] == 0) {
                    continue;
                }
                uint8_t* p = image.pixelData(xx, y);
                // The larger coverage wins, so where neighbouring glyphs overlap, the faint edge
                // of one does not erase the other.
                const uint8_t v = std::max(p[3], cov[gx]);
                // White multiplied by its alpha, which makes all four channels equal.
                p[0] = p[1] = p[2] = p[3] = v;
            }
        }
        pen += g->advance * stretch;
    }
}

// Outlines one box per character, from 10% to 90% of its advance and 0.7 of the size high. With
// pen 0, advance 10, size 20 and baseline 16, it covers columns 1 to 8 and rows 2 to 15. Spaces
// move the pen without a box.
void FontRasterizer::drawBoxes(RasterImage& image, float x, float baseline, const std::string& line, float pixelSize)
{
    float pen = x;
    for (const std::string& c : TextMetric::characters(line)) {
        const float advance = TextMetric::advance(c, pixelSize);
        if (c != " ") {
            const int x0 = static_cast<int>(std::lround(pen + advance * 0.1f));
            // Together with the limit on y0, this keeps a box at least two pixels wide and high at
            // tiny sizes.
            const int x1 = std::max(x0 + 1, static_cast<int>(std::lround(pen + advance * 0.9f)) - 1);
            const int y1 = static_cast<int>(std::lround(baseline)) - 1;
            const int y0 = std::min(y1 - 1, static_cast<int>(std::lround(baseline - pixelSize * 0.7f)));
            for (int y = y0; y <= y1; ++y) {
                for (int xx = x0; xx <= x1; ++xx) {
                    const bool edge = y == y0 || y == y1 || xx == x0 || xx == x1;
                    if (edge && xx >= 0 && y >= 0 && xx < image.width() && y < image.height()) {
                        uint8_t* p = image.pixelData(xx, y);
                        p[0] = p[1] = p[2] = p[3] = 255;
                    }
                }
            }
        }
        pen += advance;
    }
}

RasterImage FontRasterizer::render(const Block& block)
{
    const float scale = block.scale > 0 ? block.scale : 1;
    // The small deduction absorbs float error: 100.0005 stays 100 pixels, while 100.2 still rounds
    // up to 101.
    const int width = static_cast<int>(std::ceil(block.box.width * scale - 1e-3f));
    const int height = static_cast<int>(std::ceil(block.box.height * scale - 1e-3f));
    RasterImage image(width, height);
    // Written as a negation so that a font size that is not a number is refused as well.
    if (image.empty() || block.lines.empty() || !(block.fontSize > 0)) {
        return image;
    }
    // Lines are packed at the font size with no extra gap between them.
    const float lineHeight = block.fontSize * scale;
    const float textHeight = lineHeight * static_cast<float>(block.lines.size());
    float top = 0;
    if (block.vertical == VerticalAlignment::Center) {
        // Two lines of 20 in a height of 100 start at 30. Text taller than the box gets a negative
        // top and is cut equally at both ends.
        top = (static_cast<float>(height) - textHeight) / 2;
    } else if (block.vertical == VerticalAlignment::Bottom) {
        top = static_cast<float>(height) - textHeight;
    }
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const std::string& line = block.lines[i];
        const float lineTop = top + lineHeight * static_cast<float>(i);
        // Lines wholly above or below the image are passed over; partly visible ones are clipped
        // pixel by pixel.
        if (line.empty() || lineTop >= static_cast<float>(height) || lineTop + lineHeight <= 0) {
            continue;
        }
        float size = lineHeight;
        float w = lineWidth(line, size);
        if (w > static_cast<float>(width) && w > 0) {
            size = std::max(1.0f, size * static_cast<float>(width) / w);
            w = lineWidth(line, size);
        }
        float x = 0;
        if (block.horizontal == HorizontalAlignment::Center) {
            x = (static_cast<float>(width) - w) / 2;
        } else if (block.horizontal == HorizontalAlignment::Right) {
            x = static_cast<float>(width) - w;
        }
        // A smaller line stays centred on its line's middle.
        const float baseline = lineTop + (lineHeight - size) / 2 + size * m_ascentFraction;
        if (m_face != nullptr) {
            drawLine(image, x, baseline, line, size);
        } else {
            drawBoxes(image, x, baseline, line, size);
        }
    }
    return image;
}

} // namespace engine
