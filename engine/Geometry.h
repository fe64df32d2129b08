/*
 * Small float value types for 2D positions, sizes, rectangles and affine transforms, plus byte
 * colours. Rect is built from a Point and a Size, and AffineTransform maps both points and
 * rectangles. All of it is inline and returns new values instead of changing the operands.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;
    Point() = default;
    Point(float px, float py) : x(px), y(py) {}
    Point operator+(const Point& o) const { return { x + o.x, y + o.y }; }
    Point operator-(const Point& o) const { return { x - o.x, y - o.y }; }
    Point operator*(float s) const { return { x * s, y * s }; }
    // Exact float comparison, without a tolerance; Size and Rect compare the same way.
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

// The origin is the minimum corner only while width and height are not negative; nothing here
// normalises them.
struct Rect {
    Point origin;
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width / 2; }
    float midY() const { return origin.y + size.height / 2; }
    // All four edges are inside, so a point on the border shared by two neighbouring rectangles
    // belongs to both.
    bool containsPoint(const Point& p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    bool intersects(const Rect& o) const
    {
        // Touching counts as intersecting: x ranges 0..10 and 10..20 overlap, since 10 < 10 is
        // false.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // An empty rectangle still takes part with its origin: a default Rect joined with (10, 10, 5,
    // 5) gives (0, 0, 15, 15).
    Rect unionWith(const Rect& o) const
    {
        float x0 = std::min(minX(), o.minX());
        float y0 = std::min(minY(), o.minY());
        float x1 = std::max(maxX(), o.maxX());
        float y1 = std::max(maxY(), o.maxY());
        return { x0, y0, x1 - x0, y1 - y0 };
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// White by default.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    Color3B() = default;
    Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
};

// Opaque white by default.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color4B() = default;
    Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // The defaults are the identity, so the factories below set only the fields that differ.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y)
    {
        AffineTransform t;
        t.tx = x;
        t.ty = y;
        return t;
    }
    static AffineTransform scale(float sx, float sy)
    {
        AffineTransform t;
        t.a = sx;
        t.d = sy;
        return t;
    }
    // Degrees, positive is clockwise (y points up).
    static AffineTransform rotationDegrees(float degrees)
    {
        // Negated because the standard matrix turns counter-clockwise when y points up. For 90
        // degrees b = -1 and c = 1, so (0, 1) goes to (1, 0): up turns to the right.
        const float r = -degrees * 3.14159265358979f / 180.0f;
        AffineTransform t;
        t.a = std::cos(r);
        t.b = std::sin(r);
        t.c = -std::sin(r);
        t.d = std::cos(r);
        return t;
    }
    // this applied after `first`: (this * first)(p) = this(first(p)).
    AffineTransform concat(const AffineTransform& first) const
    {
        // The order matters: translation(10, 0).concat(scale(2, 2)) takes (3, 0) to (16, 0), while
        // the two swapped give (26, 0).
        AffineTransform t;
        t.a = a * first.a + c * first.b;
        t.b = b * first.a + d * first.b;
        t.c = a * first.c + c * first.d;
        t.d = b * first.c + d * first.d;
        t.tx = a * first.tx + c * first.ty + tx;
        t.ty = b * first.tx + d * first.ty + ty;
        return t;
    }
    AffineTransform inverse() const
    {
        const float det = a * d - b * c;
        // A transform that flattens the plane, such as scale(0, 1), has no inverse; the identity
        // comes back with no other signal.
        if (det == 0) {
            return {};
        }
        AffineTransform t;
        t.a = d / det;
        t.b = -b / det;
        t.c = -c / det;
        t.d = a / det;
        // Undoes the translation in the inverted axes: for a = d = 2 and tx = 10, det is 4 and the
        // new tx is -20 / 4 = -5, so 16 maps back to 16 * 0.5 - 5 = 3.
        t.tx = (c * ty - d * tx) / det;
        t.ty = (b * tx - a * ty) / det;
        return t;
    }
    Point apply(const Point& p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    // Gives the upright bounding box of the mapped corners. All four are needed, since a rotation
    // can make any of them the extreme: (0, 0, 4, 2) turned by 90 degrees becomes about (0, -4, 2,
    // 4). For slanted angles the box is larger than the shape itself.
    Rect apply(const Rect& r) const
    {
        Point p[4] = { apply(Point(r.minX(), r.minY())), apply(Point(r.maxX(), r.minY())),
            apply(Point(r.minX(), r.maxY())), apply(Point(r.maxX(), r.maxY())) };
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Point& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return { x0, y0, x1 - x0, y1 - y0 };
    }
};

} // namespace engine
