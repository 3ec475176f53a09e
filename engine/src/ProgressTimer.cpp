#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createObject<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

void ProgressTimer::setPercentage(float percentage) {
    // A share worked out as 0 / 0 would otherwise reach the renderer as a rectangle of NaNs.
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressTimer::getVisibleFraction() const {
    const float done = percentage_ / 100.0f;
    // Along each axis the bar covers `extent` of the picture, centred on the midpoint and pushed
    // back inside the picture where it would stick out.
    auto span = [done](float mid, float rate) {
        const float extent = (1 - rate) + done * rate;
        float lo = mid - extent / 2, hi = mid + extent / 2;
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }
        if (hi > 1) {
            lo -= hi - 1;
            hi = 1;
        }
        return std::pair(std::max(0.0f, lo), std::min(1.0f, hi));
    };
    auto [x0, x1] = span(midpoint_.x, barChangeRate_.x);
    auto [y0, y1] = span(midpoint_.y, barChangeRate_.y);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) {
    if (!sprite_ || !sprite_->getTexture() || opacity <= 0) return;
    const Size box = sprite_->getContentSize();
    const Rect fraction = getVisibleFraction();
    const Rect shown(fraction.origin.x * box.width, fraction.origin.y * box.height,
                     fraction.size.width * box.width, fraction.size.height * box.height);
    // Cut the sprite's own quad down to the shown part, and its texture rectangle with it.
    const Rect quad = sprite_->getQuadRect();
    const float x0 = std::max(quad.getMinX(), shown.getMinX()),
                x1 = std::min(quad.getMaxX(), shown.getMaxX());
    const float y0 = std::max(quad.getMinY(), shown.getMinY()),
                y1 = std::min(quad.getMaxY(), shown.getMaxY());
    if (x1 <= x0 || y1 <= y0 || quad.size.width <= 0 || quad.size.height <= 0) return;

    const Rect& texRect = sprite_->getTextureRect();
    const float sx = texRect.size.width / quad.size.width, sy = texRect.size.height / quad.size.height;
    // Texture rows run from the top; a mirrored sprite takes its columns from the other side.
    float left = sprite_->isFlippedX() ? quad.getMaxX() - x1 : x0 - quad.getMinX();
    float top = sprite_->isFlippedY() ? y0 - quad.getMinY() : quad.getMaxY() - y1;

    TextureQuad out;
    out.texture = sprite_->getTexture();
    out.source =
        Rect(texRect.origin.x + left * sx, texRect.origin.y + top * sy, (x1 - x0) * sx, (y1 - y0) * sy);
    out.transform = worldTransform * AffineTransform::translation(x0, y0);
    out.size = Size(x1 - x0, y1 - y0);
    const Color3B own = getDisplayedColor(), tint = sprite_->getColor();
    out.color =
        Color3B(uint8_t(own.r * tint.r / 255), uint8_t(own.g * tint.g / 255), uint8_t(own.b * tint.b / 255));
    out.opacity = opacity * (sprite_->getOpacity() / 255.0f);
    out.flipX = sprite_->isFlippedX();
    out.flipY = sprite_->isFlippedY();
    renderer.drawTexture(out);
}

}  // namespace engine
