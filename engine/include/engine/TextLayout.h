#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// How a label's text is set.
struct TextStyle {
    // A TrueType or OpenType file, resolved through FileUtils. A file that cannot be found or opened
    // is logged once and replaced by DejaVu Sans.
    std::string fontFile;
    float fontSize = 12;
    // Width 0: one line per line feed, as wide as the longest. Otherwise words wrap inside the width;
    // a number written with group commas may also break after a comma.
    // Height 0: as high as the lines; otherwise fixed, and lines outside it are cut off.
    Size dimensions;
    // False: lines break only at line feeds, even inside a fixed width (a label shrunk to a width).
    bool wrap = true;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    Color4B textColor = Color4B::WHITE;
    // Outline width in points; 0 for none. The outline widens the box by its width on every side.
    int outlineSize = 0;
    Color4B outlineColor = Color4B::BLACK;
    // The drop shadow is drawn outside the box when its offset points there (x right, y up).
    bool shadow = false;
    Vec2 shadowOffset;
    Color4B shadowColor = Color4B::BLACK;

    bool operator==(const TextStyle&) const = default;
};

// A picture of laid-out text. The box of the label sits at `boxOrigin` inside the picture (from its
// bottom-left, y up), which only differs from (0, 0) when a shadow reaches beyond the box.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows from the top
    Vec2 boxOrigin;
};

// Lines of text measured with the font's own metrics: no window or video driver is needed.
// Tabs advance to the next multiple of four space widths; a final line feed ends the last line
// without starting an empty one.
class TextLayout {
public:
    struct Segment {
        float x = 0;  // from the left edge of the box
        std::string text;
    };
    struct Line {
        std::vector<Segment> segments;
        float width = 0;
        float top = 0;  // from the top edge of the box
    };

    TextLayout() = default;
    TextLayout(const std::string& text, const TextStyle& style);

    const Size& getContentSize() const { return contentSize_; }
    const TextStyle& getStyle() const { return style_; }
    // Takes the text colour and the shadow of `paint`; they move no glyph, so nothing is laid out.
    void setPaint(const TextStyle& paint) {
        style_.textColor = paint.textColor;
        style_.shadow = paint.shadow;
        style_.shadowColor = paint.shadowColor;
        style_.shadowOffset = paint.shadowOffset;
    }
    const std::vector<Line>& getLines() const { return lines_; }
    float getLineHeight() const { return lineHeight_; }
    // Whether a usable font was found (the requested one or the fallback).
    bool hasFont() const { return hasFont_; }
    // Whether a word wider than the whole width had to be cut between characters.
    bool hasCutWord() const { return cutWord_; }

    TextImage render() const;

private:
    std::string text_;
    TextStyle style_;
    std::vector<Line> lines_;
    Size contentSize_;
    float lineHeight_ = 0;
    bool hasFont_ = false;
    bool cutWord_ = false;
};

// For a label's font, the font that draws the glyphs it lacks, character by character (null for
// none). The game sets it once; labels laid out after that use it.
using GlyphFallback = std::function<const char*(const std::string& font)>;
void setGlyphFallback(GlyphFallback fallback);

// The font used when a requested one cannot be opened.
extern const char* const FALLBACK_FONT_FILE;

// Closes every open font (tests; the game keeps them for the run).
void closeAllFonts();

}  // namespace engine
