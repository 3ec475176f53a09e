/*
 * Small value types for geometry and colour, header only. Vec2 and Size are the building blocks
 * and Rect combines one of each; Color4B can be made from a Color3B. Nearly all operations are
 * constexpr and return new values; only the compound assignments of Vec2 change their operand.
 * Comparisons with == are exact, and Vec2::equals is the tolerant alternative for computed floats.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// A point or a vector in design points.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero: under IEEE floats, dividing by 0 gives infinity, or NaN for a
    // component that is itself 0.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison, so two sums that differ by a rounding step are unequal, and a vector
    // holding NaN is not even equal to itself.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // The tolerance applies to each axis separately and includes its bound: with epsilon 1, (0,0)
    // equals (1,1) although they lie about 1.41 apart.
    bool equals(const Vec2& o, float epsilon = 1e-4f) const {
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }

    // Only declared here, because the type is incomplete until its closing brace; the inline
    // constexpr definition below supplies the value. The constants of the other types follow the
    // same pattern.
    static const Vec2 ZERO;
};
inline constexpr Vec2 Vec2::ZERO{0, 0};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // Explicit, so a size never turns into a position by accident; width becomes x and height
    // becomes y.
    explicit constexpr operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};
inline constexpr Size Size::ZERO{0, 0};

// Origin at the bottom-left corner, y up.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    // Maximum edges are derived from origin plus size, so they assume a size that is not negative.
    // With a negative width the maximum lies left of the minimum and containsPoint rejects every
    // point.
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }

    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two rectangles miss each other only if one lies strictly beyond the other on some axis.
    // Touching edges therefore intersect: (0,0,10,10) and (10,0,5,5) share x = 10, and 10 < 10 is
    // false.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

    static const Rect ZERO;
};
inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

// Opaque colour with 8 bits per channel, white by default. A wider integer passed in parentheses
// wraps modulo 256, so Color3B(256, 0, 0) is black.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Not explicit, so a Color3B can be passed wherever a Color4B is expected and arrives fully
    // opaque unless an alpha is given.
    constexpr Color4B(const Color3B& c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
// Opaque black: alpha is 255, not 0.
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

}  // namespace engine
