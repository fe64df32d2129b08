/*
 * Draws solid rectangles and pictures into an image in software, through an affine transform, a
 * clip and a blend function. fillRect and drawImage each prepare a source object, and
 * scanWithBlend turns the blend into a compile-time mode. scan then finds, row by row, the target
 * pixels whose centres lie in the transformed rectangle and has the source fill them through
 * blendPixel. Colours are premultiplied bytes with alpha last, and the blending arithmetic depends
 * on that. Clips form a stack in which a push can only narrow what is drawn.
 */
#include "engine/RasterCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// x / 255 for x in 0 .. 255 x 255, rounded.
inline uint32_t div255(uint32_t x)
{
    // Replaces the division with shifts: 65025 becomes 65153, adding its own high byte 254 gives
    // 65407, and the final shift gives 255.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint8_t premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>(div255(uint32_t(c) * a)); }

enum BlendMode { kOver = 0, kAdd = 1, kErase = 2, kGeneric = 3 };

int modeOf(const BlendFunc& b)
{
    // One and source alpha count as the same source factor because colours arrive already
    // multiplied by their alpha.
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
    // An unknown factor acts like one and leaves the value as it is.
    default:
        return value;
    }
}

// Pixels are handled packed in 32 bits, two channels at a time: red and blue in the even bytes, green
// and alpha in the odd ones.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "packed pixels keep alpha in the top byte");

inline uint32_t load(const uint8_t* p)
{
    uint32_t v;
    // Copying bytes avoids the alignment and aliasing rules that a cast to a 32-bit pointer would
    // have to meet.
    std::memcpy(&v, p, 4);
    return v;
}

inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Every channel times a / 255 (a in 0..255), rounded.
inline uint32_t scale4(uint32_t x, uint32_t a)
{
    // This is div255 on two channels at once. Each has a 16-bit lane, and 255 x 255 + 128 = 65153
    // fits in it, so nothing carries into the neighbouring channel.
    uint32_t rb = (x & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((x >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    // Green and alpha belong in the odd bytes, where the lane's high byte already sits, so masking
    // replaces the final shift.
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// a + (b - a) x t / 256 per channel, t in 0..256.
inline uint32_t lerp4(uint32_t a, uint32_t b, uint32_t t)
{
    // The weights add up to 256, so a lane reaches at most 255 x 256 = 65280 and cannot overflow.
    // Going from 0 to 200 with t = 64 gives 50.
    const uint32_t rb = (((a & 0x00FF00FFu) * (256 - t) + (b & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256 - t) + ((b >> 8) & 0x00FF00FFu) * t) & 0xFF00FF00u;
    return rb | ag;
}

// Mixes premultiplied source `s` into the target pixel at `d`.
template <int Mode>
inline void blendPixel(uint8_t* d, uint32_t s, const BlendFunc& generic)
{
    if (Mode == kOver) {
        const uint32_t sa = s >> 24;
        if (sa == 255) {
            store(d, s);
        } else if (s != 0) {
            // A plain 32-bit addition works because a premultiplied channel is at most sa and the
            // scaled target at most 255 - sa. A colour above its alpha would carry into the next
            // channel.
            store(d, s + scale4(load(d), 255 - sa));
        }
    } else if (Mode == kErase) {
        // Only the source's alpha counts here; its colour is ignored, and the target's alpha fades
        // along with its colour.
        store(d, scale4(load(d), 255 - (s >> 24)));
    } else {
        uint8_t src[4];
        store(src, s);
        if (Mode == kAdd) {
            for (int c = 0; c < 4; ++c) {
                d[c] = static_cast<uint8_t>(std::min(255u, uint32_t(d[c]) + src[c]));
            }
            return;
        }
        // Premultiplied source: the "source alpha" factor on the colour is already applied.
        const unsigned sf = generic.source == BlendFunc::kSourceAlpha ? BlendFunc::kOne : generic.source;
        uint8_t out[4];
        for (int c = 0; c < 4; ++c) {
            const uint32_t x = factorTimes(sf, src[c], src[c], src[3], d[c], d[3]);
            const uint32_t y = factorTimes(generic.destination, d[c], src[c], src[3], d[c], d[3]);
            // Two freely chosen factors can add up to more than one, so the sum is capped before
            // it is narrowed to a byte.
            out[c] = static_cast<uint8_t>(std::min(255u, x + y));
        }
        std::memcpy(d, out, 4);
    }
}

// Integer pixels x in [x0, x1) where f(x) = f0 + step x (x - x0) lies in [0, 1).
bool span(double f0, double step, int x0, int x1, int& lo, int& hi)
{
    // With practically no slope the value is the same along the row, so either the whole range
    // qualifies or none of it, and the division below is avoided.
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
    // Rising values start at the first pixel with f >= 0 and stop before f = 1. For f0 = -0.25,
    // step 0.5 and x0 = 0, the crossings are 0.5 and 2.5, giving pixels 1 and 2.
    if (step > 0) {
        l = std::ceil(a);
        h = std::ceil(b);
    } else {
        // Falling values meet f = 1 first, and that pixel is excluded while the one at f = 0 is
        // included. For f0 = 1, step -0.5 and x0 = 0, the result is again pixels 1 and 2.
        l = std::floor(b) + 1;
        h = std::floor(a) + 1;
    }
    // The limits are applied in double because a tiny step can put a crossing far beyond the range
    // of int.
    l = std::max(l, static_cast<double>(x0));
    h = std::min(h, static_cast<double>(x1));
    // Written as a negation so that a NaN bound also counts as an empty run.
    if (!(l < h)) {
        return false;
    }
    lo = static_cast<int>(l);
    hi = static_cast<int>(h);
    return true;
}

// Sources fill a run of `count` target pixels starting at `d`, whose first pixel centre lies at (u, v)
// of the quad (0..1 each way, v up), stepping (du, dv) per pixel.
struct SolidSource {
    uint32_t color; // premultiplied, packed

    template <int Mode>
    inline void run(uint8_t* d, int count, double, double, double, double, const BlendFunc& generic) const
    {
        // An opaque colour replaces the target, so the run can be written without reading it.
        if (Mode == kOver && (color >> 24) == 255) {
            for (int i = 0; i < count; ++i, d += 4) {
                store(d, color);
            }
            return;
        }
        for (int i = 0; i < count; ++i, d += 4) {
            blendPixel<Mode>(d, color, generic);
        }
    }
};

// Maps (u, v) of the quad to the picture's pixels (source x = originX + u x spanX, y likewise) and
// samples there, in 16.16 fixed point along the run.
struct ImageSource {
    const RasterImage* image;
    float originX, spanX;
    float originY, spanY;
    // Both ends are inclusive. Samples are clamped to these limits, so smoothing at an edge does
    // not pull in picture pixels from outside the source rectangle.
    int minX, maxX, minY, maxY; // the pixels the source rectangle covers
    bool nearest;
    bool tinted;   // colour or opacity other than white and 255
    bool coloured; // a colour other than white
    uint32_t opacity;
    // Tint channels already multiplied by the opacity, with the opacity itself in the last place.
    uint32_t mul[4];

    inline uint32_t modulate(uint32_t s) const
    {
        // Without a tint all four channels share one factor, so the packed multiplication does.
        if (!coloured) {
            return scale4(s, opacity);
        }
        uint8_t c[4];
        store(c, s);
        c[0] = static_cast<uint8_t>(div255(c[0] * mul[0]));
        c[1] = static_cast<uint8_t>(div255(c[1] * mul[1]));
        c[2] = static_cast<uint8_t>(div255(c[2] * mul[2]));
        c[3] = static_cast<uint8_t>(div255(c[3] * mul[3]));
        return load(c);
    }

    template <int Mode>
    inline void put(uint8_t* d, uint32_t s, const BlendFunc& generic) const
    {
        // A transparent source pixel changes nothing, except under a blend of its own.
        if (Mode != kGeneric && s == 0) {
            return;
        }
        blendPixel<Mode>(d, tinted ? modulate(s) : s, generic);
    }

    template <int Mode>
    inline void run(uint8_t* d, int count, double u, double v, double du, double dv, const BlendFunc& generic) const
    {
        const double sx = originX + u * spanX;
        const double sy = originY + v * spanY;
        // 65536 stands for one picture pixel: 50 pixels stretched over 100 target pixels step by
        // 0.5, or 32768.
        const int64_t stepX = static_cast<int64_t>(std::llround(du * spanX * 65536.0));
        const int64_t stepY = static_cast<int64_t>(std::llround(dv * spanY * 65536.0));
        const ptrdiff_t stride = static_cast<ptrdiff_t>(image->width()) * 4;
        const uint8_t* base = image->data();
        if (nearest) {
            // The small bias keeps exact pixel edges from flickering between two pixels.
            int64_t fx = static_cast<int64_t>(std::floor((sx + 1e-3) * 65536.0));
            int64_t fy = static_cast<int64_t>(std::floor((sy + 1e-3) * 65536.0));
            // One picture pixel per target pixel along a picture row: walk the row.
            const int first = static_cast<int>(fx >> 16);
            // A step of 1 or -1 means a plain or mirrored walk along one row; 0 sends the run to
            // the general loop below.
            const int step = stepY == 0 ? (stepX == 65536 ? 1 : stepX == -65536 ? -1 : 0) : 0;
            const int last = first + step * (count - 1);
            const int iy0 = static_cast<int>(fy >> 16);
            // Checking both ends of the run once replaces the clamping of each pixel, so a run
            // that pokes out anywhere must take the general loop.
            if (step != 0 && iy0 >= minY && iy0 <= maxY && std::min(first, last) >= minX && std::max(first, last) <= maxX) {
                const uint8_t* p = base + iy0 * stride + first * 4;
                const ptrdiff_t advance = step * 4;
                for (int i = 0; i < count; ++i, d += 4, p += advance) {
                    put<Mode>(d, load(p), generic);
                }
                return;
            }
            for (int i = 0; i < count; ++i, d += 4, fx += stepX, fy += stepY) {
                const int ix = std::clamp(static_cast<int>(fx >> 16), minX, maxX);
                const int iy = std::clamp(static_cast<int>(fy >> 16), minY, maxY);
                put<Mode>(d, load(base + iy * stride + ix * 4), generic);
            }
            return;
        }
        // Bilinear between the four nearest pixel centres, with 8-bit weights.
        int64_t fx = static_cast<int64_t>(std::floor((sx - 0.5) * 65536.0));
        // Subtracting half a pixel puts pixel centres on whole numbers, so a sample exactly on a
        // centre gets weight 0 and returns that pixel unmixed.
        int64_t fy = static_cast<int64_t>(std::floor((sy - 0.5) * 65536.0));
        if (stepY == 0) {
            // Along a picture row (no turn): the two source rows and their weight stay the same.
            const int cy = static_cast<int>(fy >> 16);
            // The upper 8 bits of the fraction form the weight: a quarter pixel is 0x4000 and
            // gives 64.
            const uint32_t ty = static_cast<uint32_t>((fy >> 8) & 255);
            const uint8_t* r0 = base + std::clamp(cy, minY, maxY) * stride;
            const uint8_t* r1 = base + std::clamp(cy + 1, minY, maxY) * stride;
            for (int i = 0; i < count; ++i, d += 4, fx += stepX) {
                const int cx = static_cast<int>(fx >> 16);
                const uint32_t tx = static_cast<uint32_t>((fx >> 8) & 255);
                const int x0 = std::clamp(cx, minX, maxX) * 4;
                // At the border both neighbours clamp to the same pixel, and mixing it with itself
                // returns it unchanged.
                const int x1 = std::clamp(cx + 1, minX, maxX) * 4;
                const uint32_t top = lerp4(load(r0 + x0), load(r0 + x1), tx);
                // With weight 0 the second row would contribute nothing, so its two loads and
                // mixes are skipped.
                put<Mode>(d, ty == 0 ? top : lerp4(top, lerp4(load(r1 + x0), load(r1 + x1), tx), ty), generic);
            }
            return;
        }
        // On a turned picture both coordinates move with each target pixel, so rows and weights
        // are worked out afresh.
        for (int i = 0; i < count; ++i, d += 4, fx += stepX, fy += stepY) {
            const int cx = static_cast<int>(fx >> 16);
            const int cy = static_cast<int>(fy >> 16);
            const uint32_t tx = static_cast<uint32_t>((fx >> 8) & 255);
            const uint32_t ty = static_cast<uint32_t>((fy >> 8) & 255);
            const int x0 = std::clamp(cx, minX, maxX);
            const int x1 = std::clamp(cx + 1, minX, maxX);
            const uint8_t* r0 = base + std::clamp(cy, minY, maxY) * stride;
            const uint8_t* r1 = base + std::clamp(cy + 1, minY, maxY) * stride;
            const uint32_t top = lerp4(load(r0 + x0 * 4), load(r0 + x1 * 4), tx);
            const uint32_t bottom = lerp4(load(r1 + x0 * 4), load(r1 + x1 * 4), tx);
            put<Mode>(d, lerp4(top, bottom, ty), generic);
        }
    }
};

} // namespace

RasterCanvas::RasterCanvas(RasterImage& target)
    : m_target(target)
{
    // The clip starts as the whole target and pushes only shrink it, which is what keeps scan
    // inside the pixel memory.
    m_clip.rect = PixelRect { 0, 0, target.width(), target.height() };
}

void RasterCanvas::pushClipRect(const Rect& pixels)
{
    // The state is saved before any change, and pushClipMask does so even for an unusable mask, so
    // each push can be matched by one popClip.
    m_clips.push_back(m_clip);
    PixelRect r;
    // Edges go to the nearest whole pixel, so two clips sharing an edge meet without a gap or
    // overlap: 10.4 becomes 10 for both.
    r.x0 = static_cast<int>(std::max(-1.0e6f, std::round(pixels.minX())));
    r.y0 = static_cast<int>(std::max(-1.0e6f, std::round(pixels.minY())));
    r.x1 = static_cast<int>(std::min(1.0e6f, std::round(pixels.maxX())));
    r.y1 = static_cast<int>(std::min(1.0e6f, std::round(pixels.maxY())));
    // Rectangles that do not meet leave a start at or past the end, which scan treats as nothing
    // to draw.
    m_clip.rect.x0 = std::max(m_clip.rect.x0, r.x0);
    m_clip.rect.y0 = std::max(m_clip.rect.y0, r.y0);
    m_clip.rect.x1 = std::min(m_clip.rect.x1, r.x1);
    m_clip.rect.y1 = std::min(m_clip.rect.y1, r.y1);
}

void RasterCanvas::pushClipMask(std::shared_ptr<const std::vector<uint8_t>> mask)
{
    m_clips.push_back(m_clip);
    // A mask holds one byte per target pixel, row by row, and zero means closed.
    const size_t n = size_t(width()) * size_t(height());
    if (mask == nullptr || mask->size() != n) {
        m_clip.rect = PixelRect(); // nothing usable: draw nothing rather than everything
        return;
    }
    if (m_clip.mask == nullptr) {
        m_clip.mask = std::move(mask);
        return;
    }
    // The intersection needs a new buffer because the current mask may also be held by a saved
    // clip on the stack.
    auto both = std::make_shared<std::vector<uint8_t>>(n);
    for (size_t i = 0; i < n; ++i) {
        (*both)[i] = ((*m_clip.mask)[i] != 0 && (*mask)[i] != 0) ? 255 : 0;
    }
    m_clip.mask = std::move(both);
}

void RasterCanvas::popClip()
{
    // An extra pop is ignored and leaves the starting clip in force.
    if (!m_clips.empty()) {
        m_clip = m_clips.back();
        m_clips.pop_back();
    }
}

template <class Source, int Mode>
void RasterCanvas::scan(const AffineTransform& m, const Rect& local, Source& source, const BlendFunc& generic)
{
    // The negated comparisons turn away NaN sizes along with zero and negative ones.
    if (!(local.size.width > 0) || !(local.size.height > 0) || m_clip.rect.empty()) {
        return;
    }
    const float det = m.a * m.d - m.b * m.c;
    // A transform that flattens the rectangle to a line or point has no usable inverse and covers
    // no area.
    if (!(std::fabs(det) > 1e-9f)) {
        return;
    }
    const AffineTransform inv = m.inverse();
    const Rect box = m.apply(local);
    // The loops visit only the transformed rectangle's bounding box, rounded outwards and cut to
    // the clip.
    const int bx0 = std::max(m_clip.rect.x0, static_cast<int>(std::max(-1.0e6f, std::floor(box.minX()))));
    const int by0 = std::max(m_clip.rect.y0, static_cast<int>(std::max(-1.0e6f, std::floor(box.minY()))));
    const int bx1 = std::min(m_clip.rect.x1, static_cast<int>(std::min(1.0e6f, std::ceil(box.maxX()))));
    const int by1 = std::min(m_clip.rect.y1, static_cast<int>(std::min(1.0e6f, std::ceil(box.maxY()))));
    if (bx0 >= bx1 || by0 >= by1) {
        return;
    }
    const double w = local.size.width;
    const double h = local.size.height;
    // Moving one target pixel right changes the quad position by these amounts. A rectangle 100
    // wide drawn at double size has inv.a = 0.5, so du is 0.005.
    const double du = inv.a / w;
    const double dv = inv.b / h;
    const uint8_t* mask = m_clip.mask ? m_clip.mask->data() : nullptr;
    const int stride = width();
    for (int y = by0; y < by1; ++y) {
        // Pixels are judged by their centres, and the quad's far edges are excluded, so a centre
        // on the edge shared by two adjoining quads goes to one of them.
        const double px = bx0 + 0.5;
        const double py = y + 0.5;
        const double u0 = (inv.a * px + inv.c * py + inv.tx - local.minX()) / w;
        const double v0 = (inv.b * px + inv.d * py + inv.ty - local.minY()) / h;
        int ulo, uhi, vlo, vhi;
        if (!span(u0, du, bx0, bx1, ulo, uhi) || !span(v0, dv, bx0, bx1, vlo, vhi)) {
            continue;
        }
        // A pixel must lie within the quad in both directions, so the run is the overlap of the
        // two spans.
        const int lo = std::max(ulo, vlo);
        const int hi = std::min(uhi, vhi);
        if (lo >= hi) {
            continue;
        }
        // Start inside the quad even when rounding put the first centre a hair outside it.
        const double u = std::clamp(u0 + du * (lo - bx0), 0.0, 0.999999);
        const double v = std::clamp(v0 + dv * (lo - bx0), 0.0, 0.999999);
        uint8_t* row = m_target.pixelData(0, y);
        const size_t rowIndex = size_t(y) * size_t(stride);
        // A whole run can be handed over only when no pixel needs its own mask test or coverage
        // mark.
        if (mask == nullptr && m_coverage == nullptr) {
            source.template run<Mode>(row + size_t(lo) * 4, hi - lo, u, v, du, dv, generic);
            continue;
        }
        for (int x = lo; x < hi; ++x) {
            if (mask != nullptr && mask[rowIndex + size_t(x)] == 0) {
                continue;
            }
            // u and v belong to pixel lo, so the offset is counted from there and not from the
            // row's start.
            const int k = x - lo;
            source.template run<Mode>(row + size_t(x) * 4, 1, u + du * k, v + dv * k, du, dv, generic);
            // Coverage records the shape and not its opacity: a pixel is marked even if the
            // picture is transparent there. Pixels closed by the mask were skipped above and stay
            // unmarked.
            if (m_coverage != nullptr) {
                (*m_coverage)[rowIndex + size_t(x)] = 255;
            }
        }
    }
}

template <class Source>
void RasterCanvas::scanWithBlend(const AffineTransform& m, const Rect& local, Source& source, const BlendFunc& blend)
{
    // Each case builds its own copy of the pixel loop, so the mode is settled once per draw and
    // not tested for each pixel.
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
    // Zero alpha premultiplies to an all-zero pixel, which changes nothing when drawn over, added
    // or erasing. Other blends can still alter the target, for example with a zero destination
    // factor.
    if (color.a == 0 && modeOf(blend) != kGeneric) {
        return;
    }
    const uint8_t bytes[4] = { premultiply(color.r, color.a), premultiply(color.g, color.a), premultiply(color.b, color.a),
        color.a };
    SolidSource source { load(bytes) };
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
    // The last pixel is inclusive: a source from 2.5 to 6.0 covers pixels 2 to 5.
    s.maxX = std::max(s.minX, static_cast<int>(std::ceil(sx1)) - 1);
    s.minY = static_cast<int>(std::floor(sy0));
    s.maxY = std::max(s.minY, static_cast<int>(std::ceil(sy1)) - 1);
    // The size is taken after the cut, so whatever part of the source remains is stretched over
    // the whole local rectangle.
    const float sw = sx1 - sx0;
    const float sh = sy1 - sy0;
    // u runs left to right, v bottom to top; the picture's rows run top to bottom.
    s.originX = paint.flipX ? sx1 : sx0;
    // Flipping starts at the far edge and walks back: a source from 10 to 40 gets origin 40 and
    // span -30.
    s.spanX = paint.flipX ? -sw : sw;
    s.originY = paint.flipY ? sy0 : sy1;
    s.spanY = paint.flipY ? sh : -sh;

    // Nearest pixel when the quad shows the picture at one picture pixel per target pixel.
    bool nearest = paint.nearest;
    if (!nearest) {
        const AffineTransform inv = m.inverse();
        // These are picture pixels moved per target pixel. A source 64 wide on a rectangle 32 wide
        // at double size gives 0.5 / 32 x 64 = 1, which needs no smoothing.
        const float dsxdx = inv.a / local.size.width * sw;
        const float dsxdy = inv.c / local.size.width * sw;
        const float dsydx = inv.b / local.size.height * sh;
        const float dsydy = inv.d / local.size.height * sh;
        // The inner absolute values let mirrored drawing qualify; a quarter turn has its ones in
        // the other two terms and is smoothed.
        nearest = std::fabs(std::fabs(dsxdx) - 1) < 1e-3f && std::fabs(dsxdy) < 1e-3f && std::fabs(dsydx) < 1e-3f
            && std::fabs(std::fabs(dsydy) - 1) < 1e-3f;
    }
    s.nearest = nearest;
    s.coloured = paint.tint != Color3B(255, 255, 255);
    // With a white tint and full opacity, put() passes picture pixels on without any
    // multiplication.
    s.tinted = s.coloured || paint.opacity != 255;
    s.opacity = paint.opacity;
    s.mul[0] = div255(uint32_t(paint.tint.r) * paint.opacity);
    s.mul[1] = div255(uint32_t(paint.tint.g) * paint.opacity);
    s.mul[2] = div255(uint32_t(paint.tint.b) * paint.opacity);
    s.mul[3] = paint.opacity;
    scanWithBlend(m, local, s, paint.blend);
}

} // namespace engine
