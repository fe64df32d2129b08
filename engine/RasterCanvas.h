#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/BlendFunc.h"
#include "engine/Geometry.h"
#include "engine/RasterImage.h"

namespace engine {

// Draws into a RasterImage: rectangles of a node's local space, filled with a colour or showing a
// rectangle of a picture, through an affine transform to the image's pixels (x right, y down), mixed by
// a blend function and cut by the clip in force.
//
// A quad covers the pixels whose centres fall inside it (no edge smoothing); pictures are sampled
// bilinearly, or by nearest pixel when asked or when the quad shows the picture at its own pixel size.
//
// Clipping is a stack: a rectangle in pixels, or a mask of the image's size (a pixel is drawn where the
// mask is not 0). Each push intersects with the clip in force.
class RasterCanvas
{
public:
    explicit RasterCanvas(RasterImage& target);

    RasterImage& target() { return m_target; }
    int width() const { return m_target.width(); }
    int height() const { return m_target.height(); }

    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // half-open
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    void pushClipRect(const Rect& pixels);
    // `mask` has width x height bytes.
    void pushClipMask(std::shared_ptr<const std::vector<uint8_t>> mask);
    void popClip();
    size_t clipDepth() const { return m_clips.size(); }
    const PixelRect& clipRect() const { return m_clip.rect; }
    const std::shared_ptr<const std::vector<uint8_t>>& clipMask() const { return m_clip.mask; }

    // While set, every pixel a draw touches is marked 255 here (width x height bytes): the stencil pass
    // uses it to tell drawn pixels from untouched ones.
    void setCoverage(std::vector<uint8_t>* coverage) { m_coverage = coverage; }

    // Colour (straight alpha) over the local rectangle.
    void fillRect(const AffineTransform& localToPixels, const Rect& local, const Color4B& color, const BlendFunc& blend);

    struct ImagePaint {
        Color3B tint;           // multiplies the picture's colour
        uint8_t opacity = 255;  // multiplies its alpha
        BlendFunc blend;
        bool nearest = false;
        bool flipX = false;
        bool flipY = false;
    };
    // `source` is in the picture's pixels (y down); its top edge shows at the local rectangle's top
    // (maximum y). A source outside the picture is cut to it.
    void drawImage(const AffineTransform& localToPixels, const Rect& local, const RasterImage& image, const Rect& source,
        const ImagePaint& paint);

private:
    struct Clip {
        PixelRect rect;
        std::shared_ptr<const std::vector<uint8_t>> mask;
    };
    template <class Source, int Mode>
    void scan(const AffineTransform& localToPixels, const Rect& local, Source& source, const BlendFunc& blend);
    template <class Source>
    void scanWithBlend(const AffineTransform& localToPixels, const Rect& local, Source& source, const BlendFunc& blend);

    RasterImage& m_target;
    Clip m_clip;
    std::vector<Clip> m_clips;
    std::vector<uint8_t>* m_coverage = nullptr;
};

} // namespace engine
