#include "engine/RasterCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// x / 255 for x in 0 .. 255 x 255, rounded.
inline uint32_t div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint8_t premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>(div255(uint32_t(c) * a)); }

enum BlendMode { kOver = 0, kAdd = 1, kErase = 2, kGeneric = 3 };

int modeOf(const BlendFunc& b)
{
    const bool sourceColour = b.source == BlendFunc::kOne || b.source == BlendFunc::kSourceAlpha;
    if (sourceColour && b.destination == BlendFunc::kOneMinusSourceAlpha) {
        return kOver;
    }
    if (sourceColour && b.destination == BlendFunc::kOne) {
        return kAdd;
    }
    if (b.source == BlendFunc::kZero && b.destination == BlendFunc::kOneMinusSourceAlpha) {
        return kErase;
    }
    return kGeneric;
}

// One factor times a value, all premultiplied bytes. `s` and `d` are the source and destination
// channel, `sa` and `da` their alphas.
inline uint32_t factorTimes(unsigned factor, uint32_t value, uint32_t s, uint32_t sa, uint32_t d, uint32_t da)
{
    switch (factor) {
    case BlendFunc::kZero:
        return 0;
    case BlendFunc::kOne:
        return value;
    case BlendFunc::kSourceColor:
        return div255(value * s);
    case BlendFunc::kOneMinusSourceColor:
        return div255(value * (255 - s));
    case BlendFunc::kSourceAlpha:
        return div255(value * sa);
    case BlendFunc::kOneMinusSourceAlpha:
        return div255(value * (255 - sa));
    case BlendFunc::kDestinationAlpha:
        return div255(value * da);
    case BlendFunc::kOneMinusDestinationAlpha:
        return div255(value * (255 - da));
    case BlendFunc::kDestinationColor:
        return div255(value * d);
    case BlendFunc::kOneMinusDestinationColor:
        return div255(value * (255 - d));
    default:
        return value;
    }
}

template <int Mode>
inline void blendPixel(uint8_t* d, const uint8_t* s, const BlendFunc& generic)
{
    if (Mode == kOver) {
        const uint32_t inv = 255u - s[3];
        if (inv == 255) {
            return;
        }
        if (inv == 0) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;
            return;
        }
        d[0] = static_cast<uint8_t>(s[0] + div255(d[0] * inv));
        d[1] = static_cast<uint8_t>(s[1] + div255(d[1] * inv));
        d[2] = static_cast<uint8_t>(s[2] + div255(d[2] * inv));
        d[3] = static_cast<uint8_t>(s[3] + div255(d[3] * inv));
    } else if (Mode == kAdd) {
        for (int c = 0; c < 4; ++c) {
            d[c] = static_cast<uint8_t>(std::min(255u, uint32_t(d[c]) + s[c]));
        }
    } else if (Mode == kErase) {
        const uint32_t inv = 255u - s[3];
        for (int c = 0; c < 4; ++c) {
            d[c] = static_cast<uint8_t>(div255(d[c] * inv));
        }
    } else {
        // Premultiplied source: the "source alpha" factor on the colour is already applied.
        const unsigned sf = generic.source == BlendFunc::kSourceAlpha ? BlendFunc::kOne : generic.source;
        uint8_t out[4];
        for (int c = 0; c < 4; ++c) {
            const uint32_t a = factorTimes(sf, s[c], s[c], s[3], d[c], d[3]);
            const uint32_t b = factorTimes(generic.destination, d[c], s[c], s[3], d[c], d[3]);
            out[c] = static_cast<uint8_t>(std::min(255u, a + b));
        }
        d[0] = out[0];
        d[1] = out[1];
        d[2] = out[2];
        d[3] = out[3];
    }
}

// Integer pixels x in [x0, x1) where f(x) = f0 + step x (x - x0) lies in [0, 1).
bool span(double f0, double step, int x0, int x1, int& lo, int& hi)
{
    if (std::fabs(step) < 1e-12) {
        if (f0 >= 0 && f0 < 1) {
            lo = x0;
            hi = x1;
            return true;
        }
        return false;
    }
    const double a = x0 + (0.0 - f0) / step; // f = 0
    const double b = x0 + (1.0 - f0) / step; // f = 1
    double l, h;
    if (step > 0) {
        l = std::ceil(a);
        h = std::ceil(b);
    } else {
        l = std::floor(b) + 1;
        h = std::floor(a) + 1;
    }
    l = std::max(l, static_cast<double>(x0));
    h = std::min(h, static_cast<double>(x1));
    if (!(l < h)) {
        return false;
    }
    lo = static_cast<int>(l);
    hi = static_cast<int>(h);
    return true;
}

struct SolidSource {
    uint8_t color[4];
    inline void sample(float, float, uint8_t* out) const
    {
        out[0] = color[0];
        out[1] = color[1];
        out[2] = color[2];
        out[3] = color[3];
    }
};

// Maps (u, v) of the quad (0..1, v up) to the picture's pixels and samples there.
struct ImageSource {
    const RasterImage* image;
    float originX, spanX; // source x = originX + u x spanX
    float originY, spanY; // source y = originY + v x spanY
    int minX, maxX, minY, maxY; // the pixels the source rectangle covers
    bool nearest;
    bool tinted;
    uint32_t mul[4];

    inline void modulate(uint8_t* out) const
    {
        if (tinted) {
            out[0] = static_cast<uint8_t>(div255(out[0] * mul[0]));
            out[1] = static_cast<uint8_t>(div255(out[1] * mul[1]));
            out[2] = static_cast<uint8_t>(div255(out[2] * mul[2]));
            out[3] = static_cast<uint8_t>(div255(out[3] * mul[3]));
        }
    }

    inline void sample(float u, float v, uint8_t* out) const
    {
        const float sx = originX + u * spanX;
        const float sy = originY + v * spanY;
        if (nearest) {
            const int ix = std::clamp(static_cast<int>(std::floor(sx + 1e-3f)), minX, maxX);
            const int iy = std::clamp(static_cast<int>(std::floor(sy + 1e-3f)), minY, maxY);
            const uint8_t* p = image->pixelData(ix, iy);
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
            out[3] = p[3];
        } else {
            const float fx = sx - 0.5f;
            const float fy = sy - 0.5f;
            const float flx = std::floor(fx);
            const float fly = std::floor(fy);
            const uint32_t tx = static_cast<uint32_t>((fx - flx) * 256.0f);
            const uint32_t ty = static_cast<uint32_t>((fy - fly) * 256.0f);
            const int x0 = std::clamp(static_cast<int>(flx), minX, maxX);
            const int x1 = std::clamp(static_cast<int>(flx) + 1, minX, maxX);
            const int y0 = std::clamp(static_cast<int>(fly), minY, maxY);
            const int y1 = std::clamp(static_cast<int>(fly) + 1, minY, maxY);
            const uint8_t* p00 = image->pixelData(x0, y0);
            const uint8_t* p10 = image->pixelData(x1, y0);
            const uint8_t* p01 = image->pixelData(x0, y1);
            const uint8_t* p11 = image->pixelData(x1, y1);
            for (int c = 0; c < 4; ++c) {
                const uint32_t top = p00[c] * (256 - tx) + p10[c] * tx;
                const uint32_t bottom = p01[c] * (256 - tx) + p11[c] * tx;
                out[c] = static_cast<uint8_t>((top * (256 - ty) + bottom * ty + 32768) >> 16);
            }
        }
        modulate(out);
    }
};

} // namespace

RasterCanvas::RasterCanvas(RasterImage& target)
    : m_target(target)
{
    m_clip.rect = PixelRect { 0, 0, target.width(), target.height() };
}

void RasterCanvas::pushClipRect(const Rect& pixels)
{
    m_clips.push_back(m_clip);
    PixelRect r;
    r.x0 = static_cast<int>(std::max(-1.0e6f, std::round(pixels.minX())));
    r.y0 = static_cast<int>(std::max(-1.0e6f, std::round(pixels.minY())));
    r.x1 = static_cast<int>(std::min(1.0e6f, std::round(pixels.maxX())));
    r.y1 = static_cast<int>(std::min(1.0e6f, std::round(pixels.maxY())));
    m_clip.rect.x0 = std::max(m_clip.rect.x0, r.x0);
    m_clip.rect.y0 = std::max(m_clip.rect.y0, r.y0);
    m_clip.rect.x1 = std::min(m_clip.rect.x1, r.x1);
    m_clip.rect.y1 = std::min(m_clip.rect.y1, r.y1);
}

void RasterCanvas::pushClipMask(std::shared_ptr<const std::vector<uint8_t>> mask)
{
    m_clips.push_back(m_clip);
    const size_t n = size_t(width()) * size_t(height());
    if (mask == nullptr || mask->size() != n) {
        m_clip.rect = PixelRect(); // nothing usable: draw nothing rather than everything
        return;
    }
    if (m_clip.mask == nullptr) {
        m_clip.mask = std::move(mask);
        return;
    }
    auto both = std::make_shared<std::vector<uint8_t>>(n);
    for (size_t i = 0; i < n; ++i) {
        (*both)[i] = ((*m_clip.mask)[i] != 0 && (*mask)[i] != 0) ? 255 : 0;
    }
    m_clip.mask = std::move(both);
}

void RasterCanvas::popClip()
{
    if (!m_clips.empty()) {
        m_clip = m_clips.back();
        m_clips.pop_back();
    }
}

template <class Source, int Mode>
void RasterCanvas::scan(const AffineTransform& m, const Rect& local, Source& source, const BlendFunc& generic)
{
    if (!(local.size.width > 0) || !(local.size.height > 0) || m_clip.rect.empty()) {
        return;
    }
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-9f)) {
        return;
    }
    const AffineTransform inv = m.inverse();
    const Rect box = m.apply(local);
    const int bx0 = std::max(m_clip.rect.x0, static_cast<int>(std::max(-1.0e6f, std::floor(box.minX()))));
    const int by0 = std::max(m_clip.rect.y0, static_cast<int>(std::max(-1.0e6f, std::floor(box.minY()))));
    const int bx1 = std::min(m_clip.rect.x1, static_cast<int>(std::min(1.0e6f, std::ceil(box.maxX()))));
    const int by1 = std::min(m_clip.rect.y1, static_cast<int>(std::min(1.0e6f, std::ceil(box.maxY()))));
    if (bx0 >= bx1 || by0 >= by1) {
        return;
    }
    const double w = local.size.width;
    const double h = local.size.height;
    const double du = inv.a / w;
    const double dv = inv.b / h;
    const uint8_t* mask = m_clip.mask ? m_clip.mask->data() : nullptr;
    const int stride = width();
    for (int y = by0; y < by1; ++y) {
        const double px = bx0 + 0.5;
        const double py = y + 0.5;
        const double u0 = (inv.a * px + inv.c * py + inv.tx - local.minX()) / w;
        const double v0 = (inv.b * px + inv.d * py + inv.ty - local.minY()) / h;
        int ulo, uhi, vlo, vhi;
        if (!span(u0, du, bx0, bx1, ulo, uhi) || !span(v0, dv, bx0, bx1, vlo, vhi)) {
            continue;
        }
        const int lo = std::max(ulo, vlo);
        const int hi = std::min(uhi, vhi);
        if (lo >= hi) {
            continue;
        }
        uint8_t* row = m_target.pixelData(0, y);
        const size_t rowIndex = size_t(y) * size_t(stride);
        for (int x = lo; x < hi; ++x) {
            if (mask != nullptr && mask[rowIndex + size_t(x)] == 0) {
                continue;
            }
            const float u = static_cast<float>(std::clamp(u0 + du * (x - bx0), 0.0, 0.999999));
            const float v = static_cast<float>(std::clamp(v0 + dv * (x - bx0), 0.0, 0.999999));
            uint8_t s[4];
            source.sample(u, v, s);
            blendPixel<Mode>(row + size_t(x) * 4, s, generic);
            if (m_coverage != nullptr) {
                (*m_coverage)[rowIndex + size_t(x)] = 255;
            }
        }
    }
}

template <class Source>
void RasterCanvas::scanWithBlend(const AffineTransform& m, const Rect& local, Source& source, const BlendFunc& blend)
{
    switch (modeOf(blend)) {
    case kOver:
        scan<Source, kOver>(m, local, source, blend);
        break;
    case kAdd:
        scan<Source, kAdd>(m, local, source, blend);
        break;
    case kErase:
        scan<Source, kErase>(m, local, source, blend);
        break;
    default:
        scan<Source, kGeneric>(m, local, source, blend);
        break;
    }
}

void RasterCanvas::fillRect(const AffineTransform& m, const Rect& local, const Color4B& color, const BlendFunc& blend)
{
    if (color.a == 0 && modeOf(blend) != kGeneric) {
        return;
    }
    SolidSource source { { premultiply(color.r, color.a), premultiply(color.g, color.a), premultiply(color.b, color.a),
        color.a } };
    scanWithBlend(m, local, source, blend);
}

void RasterCanvas::drawImage(const AffineTransform& m, const Rect& local, const RasterImage& image, const Rect& source,
    const ImagePaint& paint)
{
    if (image.empty() || (paint.opacity == 0 && modeOf(paint.blend) != kGeneric)) {
        return;
    }
    // The source rectangle, cut to the picture.
    const float sx0 = std::max(0.0f, source.minX());
    const float sy0 = std::max(0.0f, source.minY());
    const float sx1 = std::min(static_cast<float>(image.width()), source.maxX());
    const float sy1 = std::min(static_cast<float>(image.height()), source.maxY());
    if (!(sx1 > sx0) || !(sy1 > sy0)) {
        return;
    }
    ImageSource s;
    s.image = &image;
    s.minX = static_cast<int>(std::floor(sx0));
    s.maxX = std::max(s.minX, static_cast<int>(std::ceil(sx1)) - 1);
    s.minY = static_cast<int>(std::floor(sy0));
    s.maxY = std::max(s.minY, static_cast<int>(std::ceil(sy1)) - 1);
    const float sw = sx1 - sx0;
    const float sh = sy1 - sy0;
    // u runs left to right, v bottom to top; the picture's rows run top to bottom.
    s.originX = paint.flipX ? sx1 : sx0;
    s.spanX = paint.flipX ? -sw : sw;
    s.originY = paint.flipY ? sy0 : sy1;
    s.spanY = paint.flipY ? sh : -sh;

    // Nearest pixel when the quad shows the picture at one picture pixel per target pixel.
    bool nearest = paint.nearest;
    if (!nearest) {
        const AffineTransform inv = m.inverse();
        const float dsxdx = inv.a / local.size.width * sw;
        const float dsxdy = inv.c / local.size.width * sw;
        const float dsydx = inv.b / local.size.height * sh;
        const float dsydy = inv.d / local.size.height * sh;
        nearest = std::fabs(std::fabs(dsxdx) - 1) < 1e-3f && std::fabs(dsxdy) < 1e-3f && std::fabs(dsydx) < 1e-3f
            && std::fabs(std::fabs(dsydy) - 1) < 1e-3f;
    }
    s.nearest = nearest;
    s.tinted = paint.opacity != 255 || paint.tint != Color3B(255, 255, 255);
    s.mul[0] = div255(uint32_t(paint.tint.r) * paint.opacity);
    s.mul[1] = div255(uint32_t(paint.tint.g) * paint.opacity);
    s.mul[2] = div255(uint32_t(paint.tint.b) * paint.opacity);
    s.mul[3] = paint.opacity;
    scanWithBlend(m, local, s, paint.blend);
}

} // namespace engine
