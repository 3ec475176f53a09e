#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

// Shows part of a sprite as a progress bar. The bar grows from the midpoint (fractions of the
// picture, (0, 0) bottom-left) along the axes whose change rate is 1; an axis with rate 0 is
// always shown in full. Midpoint (0, 0) with rate (1, 0) fills from the left; midpoint (0.5, 0.5)
// with rate (1, 0) grows from the centre outwards.
class ProgressTimer : public Node {
public:
    enum class Type { BAR };

    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // 0 to 100; values outside are clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // The part of the picture shown now, as fractions of its content box (bottom-left origin).
    Rect getVisibleFraction() const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::BAR;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    float percentage_ = 0;
};

}  // namespace engine
