/*
 * Lays out text, shrinks it to fit when asked, and draws it as one textured quad. Setters only
 * record a change and mark what is due: layoutDirty_ for text, style or fit, pictureDirty_ for the
 * pixels, paintStale_ when only the colours held by the layout are out of date. The layout is
 * caught up when a getter or draw needs it, the picture only in draw, so many changes in a row
 * cost one pass.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"

namespace engine {

Label* Label::create() {
    return createObject<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createObject<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init() {
    return init("", "", 12, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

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
    invalidate();
    return true;
}

void Label::invalidate() {
    layoutDirty_ = true;
    pictureDirty_ = true;
}

void Label::updateContentSize() const {
    // Laying out changes no visible state, only catches up with what was set.
    if (layoutDirty_) const_cast<Label*>(this)->layOut();
}

const TextLayout& Label::getLayout() const {
    updateContentSize();
    return layout_;
}

float Label::getShownFontSize() const {
    updateContentSize();
    return shownFontSize_;
}

TextLayout Label::layoutAt(float fontSize, const Size& dimensions) const {
    // Works on a copy, so trying out a size leaves style_ and layout_ as they are.
    TextStyle style = style_;
    style.fontSize = fontSize;
    style.dimensions = dimensions;
    // One line was measured to fit; words measured one by one may add up a pixel or two wider.
    style.wrap = fit_ != TextFit::WIDTH;
    return TextLayout(text_, style);
}

bool Label::fits(const TextLayout& trial) const {
    const Size& size = trial.getContentSize();
    if (fit_ == TextFit::WIDTH) {
        // The tighter limit wins, and a dimension of 0 sets none: a fit width of 200 with
        // dimensions 150 wide leaves room for 150. The 0.01 below absorbs float rounding.
        float room = fitSize_.width;
        if (style_.dimensions.width > 0) room = std::min(room, style_.dimensions.width);
        return size.width <= room + 0.01f;
    }
    float room = fitSize_.height;
    if (style_.dimensions.height > 0) room = std::min(room, style_.dimensions.height);
    // Width needs no test here, since the trial was wrapped to it; a word too long for a line
    // shows up as a cut word instead.
    return size.height <= room + 0.01f && !trial.hasCutWord();
}

void Label::layOut() {
    // Cleared before the work, so a getter reached from within it does not start the layout again.
    layoutDirty_ = false;
    ++layoutCount_;
    pictureDirty_ = true;
    // The new layout is built from style_ and so already has the current colours.
    paintStale_ = false;
    float size = style_.fontSize;
    if (fit_ == TextFit::NONE) {
        layout_ = TextLayout(text_, style_);
    } else {
        // Trials measure unboxed (one line) or only wrapped, so their size says whether it fits.
        const Size trialBox = fit_ == TextFit::WIDTH ? Size::ZERO : Size(fitSize_.width, 0);
        TextLayout trial = layoutAt(size, trialBox);
        float tooBig = 0;
        // Stops at MIN_FIT_FONT_SIZE even if the text still does not fit. A font size already at
        // or below it is not shrunk at all.
        while (!fits(trial) && size > MIN_FIT_FONT_SIZE) {
            tooBig = size;
            const Size& got = trial.getContentSize();
            // Used when the trial measured nothing to work a ratio from.
            float ratio = 0.9f;
            if (fit_ == TextFit::WIDTH && got.width > 0) {
                float room = fitSize_.width;
                if (style_.dimensions.width > 0) room = std::min(room, style_.dimensions.width);
                ratio = room / got.width;
            } else if (fit_ == TextFit::BOX && got.height > 0) {
                // More lines and taller ones: the height grows about with the square of the size.
                float room = fitSize_.height;
                if (style_.dimensions.height > 0) room = std::min(room, style_.dimensions.height);
                // At size 40, a height of 200 with room for 100 gives 0.707, so the next trial is
                // at 28. The 0.95 cap matters when the height fits but a word is cut: the root
                // would then be 1 or more and shrink nothing.
                ratio = std::min(0.95f, std::sqrt(std::max(0.0f, room) / got.height));
            }
            float next = std::floor(size * ratio);
            // Each round must get smaller, or the loop would not end.
            if (next >= size) next = size - 1;
            size = std::max(MIN_FIT_FONT_SIZE, next);
            trial = layoutAt(size, trialBox);
        }
        // The guess may undershoot by a point; one step back up when that still fits.
        if (tooBig > 0 && size + 1 < tooBig) {
            TextLayout larger = layoutAt(size + 1, trialBox);
            if (fits(larger)) {
                size += 1;
                trial = std::move(larger);
            }
        }
        const Size finalBox =
            fit_ == TextFit::WIDTH ? style_.dimensions : Size(fitSize_.width, style_.dimensions.height);
        // Trials leave out the label's own dimensions, so the chosen size is laid out again in the
        // real box, unless the trial already used the same one.
        layout_ = finalBox == trialBox ? std::move(trial) : layoutAt(size, finalBox);
    }
    shownFontSize_ = size;
    setContentSize(layout_.getContentSize());
}

void Label::changeStyle(const TextStyle& style) {
    // Setters that may change the measure edit a copy of style_ and end here, so setting the same
    // value again costs no layout.
    if (style == style_) return;
    style_ = style;
    invalidate();
}

void Label::changeFit(TextFit fit, const Size& size) {
    if (fit == fit_ && size == fitSize_) return;
    fit_ = fit;
    fitSize_ = size;
    invalidate();
}

void Label::shrinkToWidth(float width) {
    changeFit(TextFit::WIDTH, Size(std::max(0.0f, width), 0));
}

void Label::shrinkToBox(float width, float height) {
    // The width is kept at 1 or more because a 0 in the trial box would mean no wrapping limit.
    changeFit(TextFit::BOX, Size(std::max(1.0f, width), std::max(0.0f, height)));
}

void Label::clearFit() {
    changeFit(TextFit::NONE, Size::ZERO);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    invalidate();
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
    // paintStale_ makes draw hand the new colours to the layout first; without it the picture
    // would be rendered again in the old ones.
    pictureDirty_ = paintStale_ = true;
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    setAlignment(alignment, style_.vAlignment);
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    setAlignment(style_.hAlignment, alignment);
}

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
    if (style_.shadow && style_.shadowColor == color &&
        style_.shadowOffset == Vec2(offset.width, offset.height))
        return;
    // The shadow lies outside the box's measure: the content size stays, only the picture changes.
    style_.shadow = true;
    style_.shadowColor = color;
    style_.shadowOffset = Vec2(offset.width, offset.height);
    pictureDirty_ = paintStale_ = true;
}

void Label::disableEffect() {
    // The shadow is cleared before style_ is copied for the outline; a copy taken earlier would
    // bring it back through changeStyle.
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
    // Returns with the flags still set, so a hidden label puts off its layout and picture until it
    // shows.
    if (opacity <= 0) return;
    updateContentSize();
    if (pictureDirty_) {
        pictureDirty_ = false;
        // Colour and shadow changes move no glyph, but the layout carries the colours it draws with.
        if (paintStale_) layout_.setPaint(style_);
        paintStale_ = false;
        TextImage image = layout_.render();
        boxOrigin_ = image.boxOrigin;
        if (image.width <= 0 || image.height <= 0) {
            // Nothing to show, as with empty text: dropping the texture keeps the old picture from
            // being drawn.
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
    // The picture can reach past the text box, for a shadow say. With the box's corner at (4, 6)
    // inside the picture, the quad moves by (-4, -6) and that corner lands on the node's origin.
    quad.transform = worldTransform * AffineTransform::translation(-boxOrigin_.x, -boxOrigin_.y);
    quad.size = texture_->getContentSize();
    quad.color = getDisplayedColor();
    quad.opacity = opacity;
    renderer.drawTexture(quad);
}

}  // namespace engine
