/*
 * Builds rectangular bodies and hit-tests points against them, reading position and size afresh on
 * each call.
 */
#include "world/RectBody.h"

RectBody* RectBody::create(float width, float height) {
    return engine::createObject<RectBody>(width, height);
}

bool RectBody::init(float width, float height) {
    initialize();
    rect_ = true;
    width_ = width;
    height_ = height;
    return true;
}

bool RectBody::containsInDistance(const engine::Vec2& point, float factor) const {
    const engine::Vec2 centre = getPosition();
    // Width 40 at factor 1.5 gives 30, so a centre at x = 100 accepts 70 to 130; factor 0 leaves
    // only the centre.
    const float halfWidth = getWidth() * 0.5f * factor;
    const float halfHeight = getHeight() * 0.5f * factor;
    return centre.x - halfWidth <= point.x && point.x <= centre.x + halfWidth &&
           centre.y - halfHeight <= point.y && point.y <= centre.y + halfHeight;
}
