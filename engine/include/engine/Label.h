#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/TextLayout.h"
#include "engine/Texture.h"

namespace engine {

// A text label drawn from a TrueType or OpenType file. The content size follows the laid-out text
// (real font metrics, known with no window); the picture is made only when the label is first
// drawn after a change. The anchor starts at the centre.
//
// Setting a property to the value it already has costs nothing: no new layout, no new picture.
class Label : public Node {
public:
    static Label* create();
    // Dimensions zero: as wide and as high as the text.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return style_.fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }

    // The colour of the glyphs themselves; setColor tints the whole label on top of it.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return style_.textColor; }

    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return style_.vAlignment; }
    void setAlignment(TextHAlignment h, TextVAlignment v);

    // A width of 0 means one line per line feed; a height of 0 means as high as the lines.
    void setDimensions(float width, float height);
    void setDimensions(const Size& dimensions) { setDimensions(dimensions.width, dimensions.height); }
    const Size& getDimensions() const { return style_.dimensions; }
    void setWidth(float width) { setDimensions(width, style_.dimensions.height); }
    void setHeight(float height) { setDimensions(style_.dimensions.width, height); }

    // An outline of `size` points around every glyph (0 or less turns it off).
    void enableOutline(const Color4B& color, int size);
    // A hard shadow at `offset` (x right, y up); the blur is accepted for callers but not drawn.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2), int blur = 0);
    // Turns outline and shadow off.
    void disableEffect();
    const TextStyle& getStyle() const { return style_; }

    // Lines as laid out now (for tests and for callers that place things after the text).
    const TextLayout& getLayout() const { return layout_; }
    // How many times the text was laid out; a label that was given its own text again keeps it.
    unsigned getLayoutCount() const { return layoutCount_; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;

private:
    void changeStyle(const TextStyle& style);
    void relayout();

    std::string text_;
    TextStyle style_;
    TextLayout layout_;
    unsigned layoutCount_ = 0;
    RefPtr<Texture> texture_;
    Vec2 boxOrigin_;
    bool pictureDirty_ = true;
    // The layout's own copy of the style lags behind a colour or shadow change.
    bool paintStale_ = false;
};

}  // namespace engine
