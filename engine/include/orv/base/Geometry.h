/*
 * Supplies the plane geometry that other code builds on: value types for positions, extents, boxes
 * and affine maps, computed in floats with nothing allocated. A rectangle stores its lower-left
 * corner and its extent, and derives the far edges and midpoints on demand, so the hit and overlap
 * tests follow any change to either. A transform maps points directly and maps rectangles by way
 * of their corners. Maps can be chained or inverted, and each such call returns a new value.
 */
#pragma once

#include <cmath>

namespace orv {

// Points in design space: origin at the bottom left, y up, 480 x 320.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(const Point& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison: results of arithmetic that differ by a rounding step are unequal,
    // which is what fuzzyEquals is for.
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
    // Checks each axis separately, so the accepted area is a square: (0, 0) and (3, 4) match at
    // tolerance 4 although they are 5 apart.
    bool fuzzyEquals(const Point& o, float tolerance) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    bool containsPoint(const Point& p) const {
        // A zero-sized rectangle still contains its origin, while a negative width or height puts
        // min above max and contains nothing.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis. The comparisons are strict, so rectangles that only touch do
    // intersect: x ranges 0 to 10 and 10 to 15 overlap at 10.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // These defaults form the identity map; identity(), translation() and the fallback in
    // inverse() rely on them.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) {
        AffineTransform t;
        t.tx = x;
        t.ty = y;
        return t;
    }

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `this` first, then `then`.
    AffineTransform concat(const AffineTransform& then) const {
        // Order matters: translation by 10 followed by a scale of 2 gives tx = 20, the reverse
        // order gives 10.
        AffineTransform r;
        r.a = a * then.a + b * then.c;
        r.b = a * then.b + b * then.d;
        r.c = c * then.a + d * then.c;
        r.d = c * then.b + d * then.d;
        r.tx = tx * then.a + ty * then.c + then.tx;
        r.ty = tx * then.b + ty * then.d + then.ty;
        return r;
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A map that flattens the plane, such as a scale of 0, has no inverse; the caller gets the
        // identity.
        if (det == 0)
            return {};
        float inv = 1.0f / det;
        AffineTransform r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        r.tx = (c * ty - d * tx) * inv;
        r.ty = (b * tx - a * ty) * inv;
        return r;
    }
    // Axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& rect) const;
};

inline Rect AffineTransform::apply(const Rect& rect) const {
    // All four corners are needed because rotation can make any of them the extreme: a quarter
    // turn counterclockwise takes (0, 0, 2, 1) to (-1, 0, 1, 2).
    Point p[4] = {
        apply(Point(rect.getMinX(), rect.getMinY())), apply(Point(rect.getMaxX(), rect.getMinY())),
        apply(Point(rect.getMinX(), rect.getMaxY())), apply(Point(rect.getMaxX(), rect.getMaxY()))};
    // Starts from a real corner; starting from zero would stretch the box to the origin.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace orv
