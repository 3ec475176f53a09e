/*
 * Maps rectangles through 2D affine transforms, inverts and compares the transforms, and builds
 * rotations. The matrix takes (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
 */
#include "engine/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Returns the upright box around the four mapped corners, which can be larger than the mapped
// shape. Rotating (0,0,2,1) by 90 degrees gives corners from (0,-2) to (1,0), so the result is
// (0,-2,1,2).
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned, so callers get
    // no signal of the failure.
    if (det == 0 || !std::isfinite(det)) return IDENTITY;
    float inv = 1.0f / det;
    // For scale 2 and tx = 10, det is 4, a becomes 0.5 and tx becomes -5: the point 12 goes back
    // to 1.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

bool AffineTransform::equals(const AffineTransform& o, float epsilon) const {
    return std::fabs(a - o.a) <= epsilon && std::fabs(b - o.b) <= epsilon && std::fabs(c - o.c) <= epsilon &&
           std::fabs(d - o.d) <= epsilon && std::fabs(tx - o.tx) <= epsilon &&
           std::fabs(ty - o.ty) <= epsilon;
}

AffineTransform AffineTransform::rotation(float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    // Clockwise with y up: (1,0) goes to (cos, -sin).
    return {cs, -sn, sn, cs, 0, 0};
}

}  // namespace engine
