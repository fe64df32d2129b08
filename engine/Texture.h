#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// A picture's stand-in: its name and pixel size, never its pixels. Textures come from the texture
// cache (package or absolute files), from labels (their rendered text) and from render textures.
// Content scale is 1, so the content size in points equals the pixel size.
class Texture : public Ref
{
public:
    enum class Origin { File, Placeholder, Text, Rendered };

    // A texture that no file backs (rendered text, render targets); autoreleased.
    static Texture* create(const std::string& name, const Size& pixels, Origin origin = Origin::Rendered);

    // The path it was loaded by, or a description for made textures.
    const std::string& name() const { return m_name; }
    Size pixelSize() const { return m_pixels; }
    Size contentSize() const { return m_pixels; }
    Origin origin() const { return m_origin; }
    // A file the package lacks, shown at the placeholder size.
    bool isPlaceholder() const { return m_origin == Origin::Placeholder; }

    // Nearest-neighbour filtering instead of linear; recorded only.
    void setNearestFilter(bool nearest) { m_nearest = nearest; }
    bool nearestFilter() const { return m_nearest; }

    // Render targets change size when re-made.
    void setPixelSize(const Size& pixels) { m_pixels = pixels; }

    // For a label's rendered text: what it shows, so that the text can be drawn again from it (lines top
    // to bottom, each `fontSize` high; alignment 0 left or top, 1 centre, 2 right or bottom).
    struct TextLayout {
        std::vector<std::string> lines;
        float fontSize = 0;
        int horizontal = 0;
        int vertical = 0;
    };
    void setTextLayout(const TextLayout& layout) { m_text = layout; }
    const TextLayout& textLayout() const { return m_text; }

    Texture(const std::string& name, const Size& pixels, Origin origin);

private:
    std::string m_name;
    Size m_pixels;
    Origin m_origin;
    bool m_nearest = false;
    TextLayout m_text;
};

} // namespace engine
