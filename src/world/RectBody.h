#pragma once

#include "world/Body.h"

// A body with an axis-aligned rectangle centred on its position. Hit tests ignore rotation,
// scale and anchor: the rectangle is always width x height around the position.
class RectBody : public Body {
public:
    static RectBody* create(float width, float height);

    RectBody() { rect_ = true; }

    bool init(float width, float height);

    virtual float getWidth() const { return width_; }
    virtual void setWidth(float width) { width_ = width; }
    virtual float getHeight() const { return height_; }
    virtual void setHeight(float height) { height_ = height; }

    // Edges count as inside.
    bool contains(const engine::Vec2& point) const override { return containsInDistance(point, 1); }
    // The same test on the rectangle scaled by factor around its centre.
    bool containsInDistance(const engine::Vec2& point, float factor) const;

private:
    float width_ = 0;
    float height_ = 0;
};
