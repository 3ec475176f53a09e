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
// Changes are gathered: the text is laid out once, when its size is next asked for or it is drawn.
//
// A fit rule keeps text inside the room it is given by shrinking the font (never beyond the size
// set with setFontSize, never below MIN_FIT_FONT_SIZE).
enum class TextFit {
    NONE,
    WIDTH,  // one line (line feeds still break) no wider than the fit width, outline included
    BOX,    // words wrap inside the fit width; no higher than the fit height and no word cut
};

class Label : public Node {
public:
    static Label* create();
    // Dimensions zero: as wide and as high as the text.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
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
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                      int blur = 0);
    // Turns outline and shadow off.
    void disableEffect();
    const TextStyle& getStyle() const { return style_; }

    static constexpr float MIN_FIT_FONT_SIZE = 6;
    // One line at most `width` wide. With dimensions of its own the label's box stays as they say
    // (the text then also keeps inside their width).
    void shrinkToWidth(float width);
    // Wrapped inside `width`, at most `height` high. The label is `width` wide; its height follows
    // the lines unless the dimensions give one.
    void shrinkToBox(float width, float height);
    void clearFit();
    TextFit getFit() const { return fit_; }
    const Size& getFitSize() const { return fitSize_; }
    // The size the text is drawn at: the font size, or less when a fit rule shrank it.
    float getShownFontSize() const;

    // Lines as laid out now (for tests and for callers that place things after the text).
    const TextLayout& getLayout() const;
    // How many times the text was laid out; a label that was given its own text again keeps it.
    unsigned getLayoutCount() const { return layoutCount_; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;

protected:
    void updateContentSize() const override;

private:
    void changeStyle(const TextStyle& style);
    void changeFit(TextFit fit, const Size& size);
    void invalidate();
    void layOut();
    TextLayout layoutAt(float fontSize, const Size& dimensions) const;
    bool fits(const TextLayout& trial) const;

    std::string text_;
    TextStyle style_;
    TextFit fit_ = TextFit::NONE;
    Size fitSize_;
    TextLayout layout_;
    float shownFontSize_ = 0;
    unsigned layoutCount_ = 0;
    bool layoutDirty_ = true;
    RefPtr<Texture> texture_;
    Vec2 boxOrigin_;
    bool pictureDirty_ = true;
    // The layout's own copy of the style lags behind a colour or shadow change.
    bool paintStale_ = false;
};

}  // namespace engine
