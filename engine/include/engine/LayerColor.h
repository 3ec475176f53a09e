#pragma once

#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour. The colour's alpha becomes the layer's opacity, so fading the
// layer fades the fill (and, cascading, its children).
class LayerColor : public Layer {
public:
    // Transparent black over the visible area.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }
    void changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;
};

}  // namespace engine
