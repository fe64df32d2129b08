#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Label.h"
#include "engine/RasterImage.h"

namespace engine {

// Glyphs of one font face through FreeType, drawn into coverage pictures for labels. The lines and the
// box come from the engine's text metric (TextMetric), so wrapping and sizes stay exactly what layouts
// were computed with; only the glyph shapes and their real advances come from the font.
//
// Without a font file (or with one FreeType cannot read) every character is drawn as a hollow box of
// its metric width, so text still shows where it is and how long it is.
class FontRasterizer
{
public:
    // The CJK-capable system font the client draws with, searched under /usr/share/fonts; "" when it is
    // not installed.
    static std::string findDefaultFont();

    FontRasterizer();
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    // False (boxes from then on) when the file is missing or not a font.
    bool load(const std::string& path);
    bool isLoaded() const { return m_face != nullptr; }
    const std::string& fontPath() const { return m_path; }

    // Width of one UTF-8 line in pixels at a pixel size (the font's advances, or the metric without a font).
    float lineWidth(const std::string& line, float pixelSize);

    // Greedy per-character wrapping by the font's own advances (the metric's rule, real widths); used
    // where no layout depends on the lines, such as placeholder captions.
    std::vector<std::string> wrap(const std::string& text, float pixelSize, float width);

    // A block of text: lines drawn top to bottom, each `fontSize` high, inside a box of `box` points
    // and aligned in it. `scale` is pixels per point (sharper text under a zoom).
    struct Block {
        std::vector<std::string> lines;
        float fontSize = 12;
        Size box;
        HorizontalAlignment horizontal = HorizontalAlignment::Left;
        VerticalAlignment vertical = VerticalAlignment::Top;
        float scale = 1;
    };
    // White text with the glyph coverage as alpha (premultiplied), ceil(box x scale) pixels; empty for
    // an empty box. A line wider than the box in the font's advances is drawn smaller to fit, rather than
    // cut at the box's edge.
    RasterImage render(const Block& block);

    size_t cachedGlyphs() const { return m_glyphs.size(); }

private:
    struct Glyph {
        int left = 0; // from the pen position to the bitmap's left edge
        int top = 0;  // from the baseline up to the bitmap's top row
        int width = 0;
        int height = 0;
        float advance = 0;
        std::vector<uint8_t> coverage;
    };
    const Glyph* glyph(uint32_t codepoint, int pixelSize);
    void drawLine(RasterImage& image, float x, float baseline, const std::string& line, float pixelSize);
    void drawBoxes(RasterImage& image, float x, float baseline, const std::string& line, float pixelSize);

    struct Library;
    std::unique_ptr<Library> m_library;
    void* m_face = nullptr; // FT_Face
    std::string m_path;
    float m_ascentFraction = 0.8f; // of the line height above the baseline
    std::unordered_map<uint64_t, Glyph> m_glyphs;
};

} // namespace engine
