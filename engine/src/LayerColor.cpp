/*
 * A layer that paints its whole content area in one flat colour. The colour is split into the
 * node's own colour and opacity at init and put together again in draw, so later changes to either
 * show in the next frame.
 */
#include "engine/LayerColor.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
    return createObject<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createObjectWith<LayerColor>([&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createObjectWith<LayerColor>(
        [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    // Zero while the director has no view; such a layer draws nothing until it is given a size.
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Set after Layer::init, so the size asked for has the last word.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) {
    if (opacity <= 0 || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    Color3B color = getDisplayedColor();
    // An opacity of 0.5 gives 127.5, rounded to 128.
    auto alpha = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
    renderer.fillRect(worldTransform, contentSize_, Color4B(color, alpha));
}

}  // namespace engine
