#include "engine/Label.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

Label* Label::create() { return createObject<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createObject<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init() { return init("", "", 12, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP); }

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    style_.fontFile = fontFile;
    style_.fontSize = fontSize;
    style_.dimensions = dimensions;
    style_.hAlignment = hAlignment;
    style_.vAlignment = vAlignment;
    relayout();
    return true;
}

void Label::relayout() {
    layout_ = TextLayout(text_, style_);
    ++layoutCount_;
    pictureDirty_ = true;
    paintStale_ = false;
    setContentSize(layout_.getContentSize());
}

void Label::changeStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    relayout();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontFile(const std::string& fontFile) {
    TextStyle style = style_;
    style.fontFile = fontFile;
    changeStyle(style);
}

void Label::setFontSize(float size) {
    TextStyle style = style_;
    style.fontSize = size;
    changeStyle(style);
}

void Label::setTextColor(const Color4B& color) {
    if (color == style_.textColor) return;
    // Colours do not move any glyph; only the picture changes.
    style_.textColor = color;
    pictureDirty_ = paintStale_ = true;
}

void Label::setHorizontalAlignment(TextHAlignment alignment) { setAlignment(alignment, style_.vAlignment); }

void Label::setVerticalAlignment(TextVAlignment alignment) { setAlignment(style_.hAlignment, alignment); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    TextStyle style = style_;
    style.hAlignment = h;
    style.vAlignment = v;
    changeStyle(style);
}

void Label::setDimensions(float width, float height) {
    TextStyle style = style_;
    style.dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    changeStyle(style);
}

void Label::enableOutline(const Color4B& color, int size) {
    TextStyle style = style_;
    style.outlineColor = color;
    style.outlineSize = std::max(0, size);
    changeStyle(style);
}

void Label::enableShadow(const Color4B& color, const Size& offset, int) {
    if (style_.shadow && style_.shadowColor == color && style_.shadowOffset == Vec2(offset.width, offset.height))
        return;
    // The shadow lies outside the box's measure: the content size stays, only the picture changes.
    style_.shadow = true;
    style_.shadowColor = color;
    style_.shadowOffset = Vec2(offset.width, offset.height);
    pictureDirty_ = paintStale_ = true;
}

void Label::disableEffect() {
    if (style_.shadow) {
        style_.shadow = false;
        pictureDirty_ = paintStale_ = true;
    }
    if (style_.outlineSize > 0) {
        TextStyle style = style_;
        style.outlineSize = 0;
        changeStyle(style);
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) {
    if (opacity <= 0) return;
    if (pictureDirty_) {
        pictureDirty_ = false;
        // Colour and shadow changes move no glyph, but the layout carries the style it draws with.
        if (paintStale_) layout_ = TextLayout(text_, style_);
        paintStale_ = false;
        TextImage image = layout_.render();
        boxOrigin_ = image.boxOrigin;
        if (image.width <= 0 || image.height <= 0) {
            texture_ = nullptr;
        } else if (texture_) {
            texture_->setPixels(image.width, image.height, std::move(image.rgba));
        } else {
            texture_ = Texture::createWithPixels(image.width, image.height, std::move(image.rgba));
        }
    }
    if (!texture_) return;
    TextureQuad quad;
    quad.texture = texture_;
    quad.source = Rect(Vec2::ZERO, texture_->getContentSize());
    quad.transform = worldTransform * AffineTransform::translation(-boxOrigin_.x, -boxOrigin_.y);
    quad.size = texture_->getContentSize();
    quad.color = getDisplayedColor();
    quad.opacity = opacity;
    renderer.drawTexture(quad);
}

}  // namespace engine
