#include "engine/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "FontCache.h"

namespace engine {

namespace {

GlyphFallback& glyphFallback() {
    static GlyphFallback fallback;
    return fallback;
}

// A label's font and the one that draws the glyphs it lacks (null for none), with how far the
// fallback's glyphs move down so both stand on one baseline.
struct Fonts {
    TTF_Font* main = nullptr;
    TTF_Font* fallback = nullptr;
    int lift = 0;
};

Fonts fontsFor(const TextStyle& style, int size, int outline) {
    Fonts fonts;
    fonts.main = FontCache::get().font(style.fontFile, size, outline);
    const GlyphFallback& fallback = glyphFallback();
    const char* name = fallback && fonts.main ? fallback(style.fontFile) : nullptr;
    if (name && name != style.fontFile) fonts.fallback = FontCache::get().font(name, size, outline);
    if (fonts.fallback == fonts.main) fonts.fallback = nullptr;
    if (fonts.fallback) fonts.lift = TTF_FontAscent(fonts.main) - TTF_FontAscent(fonts.fallback);
    return fonts;
}

// The high bits of the lead byte give the length: 0xE2 >> 4 is 0xE, so three bytes. A stray
// continuation byte or invalid lead counts as one, which keeps a scan moving forward.
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

uint32_t decode(std::string_view text, size_t at, size_t length);

bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Whether the fallback draws this character: the label's font lacks it and the fallback has it.
bool fromFallback(const Fonts& fonts, uint32_t code) {
    return fonts.fallback && !TTF_GlyphIsProvided32(fonts.main, code) &&
           TTF_GlyphIsProvided32(fonts.fallback, code);
}

// The text cut where it passes between the two fonts.
struct Run {
    std::string text;
    bool fallback = false;
};
std::vector<Run> runsOf(const Fonts& fonts, std::string_view text) {
    if (!fonts.fallback || isAscii(text)) return {Run{std::string(text), false}};
    std::vector<Run> runs;
    for (size_t at = 0; at < text.size();) {
        const size_t length = std::min(utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
        const bool fallback = fromFallback(fonts, decode(text, at, length));
        if (runs.empty() || runs.back().fallback != fallback) runs.push_back(Run{"", fallback});
        runs.back().text.append(text.substr(at, length));
        at += length;
    }
    return runs;
}

float measureIn(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

float measure(const Fonts& fonts, const std::string& text) {
    if (!fonts.fallback || isAscii(text)) return measureIn(fonts.main, text);
    float width = 0;
    for (const Run& run : runsOf(fonts, text))
        width += measureIn(run.fallback ? fonts.fallback : fonts.main, run.text);
    return width;
}

enum class TokenKind { WORD, SPACE, TAB };
struct Token {
    TokenKind kind;
    std::string text;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether paragraph[..end) ends with a digit group's separator that has digits on both sides.
bool groupSeparatorEndsAt(const std::string& paragraph, size_t end) {
    if (end >= paragraph.size() || !isDigit(paragraph[end])) return false;
    size_t length = 0;
    if (paragraph[end - 1] == ',' || paragraph[end - 1] == '.')
        length = 1;
    else if (end >= 2 && paragraph.compare(end - 2, 2, "\xC2\xA0") == 0)
        length = 2;
    else if (end >= 3 && paragraph.compare(end - 3, 3, "\xE2\x80\xAF") == 0)
        length = 3;
    return length > 0 && end > length && isDigit(paragraph[end - length - 1]);
}

std::vector<Token> tokenize(const std::string& paragraph) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < paragraph.size();) {
        char c = paragraph[i];
        if (c == '\t') {
            tokens.push_back({TokenKind::TAB, "\t"});
            ++i;
            continue;
        }
        bool space = c == ' ';
        size_t j = i;
        while (j < paragraph.size() && paragraph[j] != '\t' && (paragraph[j] == ' ') == space) {
            ++j;
            // A long number may break after a group's separator ("999,|999", "999.|999", and the
            // no-break spaces some languages group with), never inside a group.
            if (!space && groupSeparatorEndsAt(paragraph, j)) break;
        }
        tokens.push_back({space ? TokenKind::SPACE : TokenKind::WORD, paragraph.substr(i, j - i)});
        i = j;
    }
    return tokens;
}

uint32_t decode(std::string_view text, size_t at, size_t length) {
    const auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(text[i])); };
    if (length == 1 || at + length > text.size()) return byte(at);
    // The shift leaves just the payload bits of the lead: 0x1F, 0x0F or 0x07 for two, three or
    // four bytes. For C3 A9 this gives 3, and the loop then makes (3 << 6) | 0x29 = 0xE9.
    uint32_t code = byte(at) & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) code = (code << 6) | (byte(at + i) & 0x3F);
    return code;
}

// Bytes of `text` that fit in `room` points, at least one character. The advances are summed once
// (linear in the text), then the kerned width of that piece is checked and it backs off a character
// while it is still too wide.
size_t fittingPrefix(const Fonts& fonts, std::string_view text, float room) {
    std::vector<size_t> ends;
    float x = 0;
    for (size_t at = 0; at < text.size();) {
        size_t length = std::min(utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
        int advance = 0;
        const uint32_t code = decode(text, at, length);
        TTF_Font* font = fromFallback(fonts, code) ? fonts.fallback : fonts.main;
        if (TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
        x += float(advance);
        if (x > room && !ends.empty()) break;
        at += length;
        ends.push_back(at);
    }
    while (ends.size() > 1 && measure(fonts, std::string(text.substr(0, ends.back()))) > room)
        ends.pop_back();
    return ends.empty() ? text.size() : ends.back();
}

// Where a tab after x goes: the next stop that leaves at least a space (a quarter of a stop) after
// the text before it, so a column of text that ends just short of a stop never touches the next.
float nextTabStop(float x, float tabWidth) {
    return tabWidth > 0 ? (std::floor((x + tabWidth / 4) / tabWidth) + 1) * tabWidth : x;
}

// Lines of tokens, wrapped greedily at spaces (and after the commas of long numbers); a word wider than the
// whole width is cut between characters (and `cutWord` is set).
std::vector<std::vector<Token>> wrap(const Fonts& font, const std::string& paragraph, float width,
                                     float tabWidth, bool& cutWord) {
    std::vector<std::vector<Token>> lines(1);
    float x = 0;
    std::string pendingSpaces;
    auto newLine = [&] {
        lines.emplace_back();
        x = 0;
        pendingSpaces.clear();
    };
    for (Token& token : tokenize(paragraph)) {
        if (token.kind == TokenKind::SPACE) {
            pendingSpaces += token.text;
            continue;
        }
        if (token.kind == TokenKind::TAB) {
            float before = x + measure(font, pendingSpaces);
            float after = nextTabStop(before, tabWidth);
            if (width > 0 && after > width && !lines.back().empty()) {
                newLine();
                continue;
            }
            if (!pendingSpaces.empty()) lines.back().push_back({TokenKind::SPACE, pendingSpaces});
            pendingSpaces.clear();
            lines.back().push_back(token);
            x = after;
            continue;
        }
        float spaces = measure(font, pendingSpaces);
        float w = measure(font, token.text);
        if (width > 0 && !lines.back().empty() && x + spaces + w > width) {
            newLine();
            spaces = 0;
        }
        if (!pendingSpaces.empty()) lines.back().push_back({TokenKind::SPACE, pendingSpaces});
        pendingSpaces.clear();
        x += spaces;
        if (width > 0 && x + w > width && token.text.size() > 1) {
            // Too wide even for a line of its own: cut it into pieces that each fill a line.
            cutWord = true;
            std::string_view rest = token.text;
            for (;;) {
                size_t cut = fittingPrefix(font, rest, std::max(1.0f, width - x));
                if (cut >= rest.size()) break;
                lines.back().push_back({TokenKind::WORD, std::string(rest.substr(0, cut))});
                rest.remove_prefix(cut);
                newLine();
            }
            token.text = std::string(rest);
            w = measure(font, token.text);
        }
        lines.back().push_back({TokenKind::WORD, token.text});
        x += w;
    }
    if (!pendingSpaces.empty()) lines.back().push_back({TokenKind::SPACE, pendingSpaces});
    return lines;
}

// Straight-alpha "over" of one coverage mask in one colour.
void blend(TextImage& image, const SDL_Surface* mask, int left, int top, const Color4B& colour) {
    if (!mask || colour.a == 0) return;
    const SDL_PixelFormat* format = mask->format;
    for (int y = 0; y < mask->h; ++y) {
        int ty = top + y;
        if (ty < 0 || ty >= image.height) continue;
        // The pitch is in bytes and may include padding, so the row is found with byte arithmetic
        // before the cast to 32-bit pixels.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mask->pixels) +
                                                                size_t(y) * size_t(mask->pitch));
        for (int x = 0; x < mask->w; ++x) {
            int tx = left + x;
            if (tx < 0 || tx >= image.width) continue;
            uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], format, &r, &g, &b, &a);
            float sa = a / 255.0f * colour.a / 255.0f;
            if (sa <= 0) continue;
            uint8_t* d = image.rgba.data() + (size_t(ty) * size_t(image.width) + size_t(tx)) * 4;
            float da = d[3] / 255.0f;
            // The sum is above zero because sa is, so the division below is defined. Red 255 at
            // alpha 0.5 over red 0 at alpha 0.5 gives alpha 0.75 and red 255 * 0.5 / 0.75 = 170.
            float oa = sa + da * (1 - sa);
            const float src[3] = {float(colour.r), float(colour.g), float(colour.b)};
            for (int k = 0; k < 3; ++k)
                d[k] = uint8_t(std::lround((src[k] * sa + d[k] * da * (1 - sa)) / oa));
            d[3] = uint8_t(std::lround(oa * 255));
        }
    }
}
}  // namespace

void setGlyphFallback(GlyphFallback fallback) {
    glyphFallback() = std::move(fallback);
}

TextLayout::TextLayout(const std::string& text, const TextStyle& style) : text_(text), style_(style) {
    const int size = std::max(1, int(std::lround(style.fontSize)));
    const int outline = std::max(0, style.outlineSize);
    const Fonts font = fontsFor(style, size, 0);
    hasFont_ = font.main != nullptr;
    const Size& dims = style.dimensions;
    if (!font.main) {
        contentSize_ = Size(std::max(0.0f, dims.width), std::max(0.0f, dims.height));
        return;
    }
    lineHeight_ = float(TTF_FontLineSkip(font.main));
    const float tabWidth = 4 * measure(font, " ");
    const float wrapWidth = dims.width > 0 && style.wrap ? std::max(1.0f, dims.width - 2 * outline) : 0;

    std::vector<std::string> paragraphs;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        paragraphs.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    float widest = 0;
    for (const auto& paragraph : paragraphs) {
        for (const auto& tokens : wrap(font, paragraph, wrapWidth, tabWidth, cutWord_)) {
            Line line;
            Segment segment;
            float x = 0;
            auto closeSegment = [&] {
                if (!segment.text.empty()) {
                    segment.x = x;
                    x += measure(font, segment.text);
                    line.segments.push_back(segment);
                }
                segment = Segment();
            };
            for (const auto& token : tokens) {
                if (token.kind == TokenKind::TAB) {
                    closeSegment();
                    x = nextTabStop(x, tabWidth);
                } else {
                    segment.text += token.text;
                }
            }
            // Spaces at the end of a wrapped or aligned line take no room.
            while (!segment.text.empty() && segment.text.back() == ' ') segment.text.pop_back();
            closeSegment();
            line.width = line.segments.empty() ? 0 : x;
            widest = std::max(widest, line.width);
            lines_.push_back(std::move(line));
        }
    }

    const float blockHeight = lineHeight_ * float(lines_.size());
    contentSize_.width = dims.width > 0 ? dims.width : std::ceil(widest) + 2 * outline;
    contentSize_.height = dims.height > 0 ? dims.height : (lines_.empty() ? 0 : blockHeight + 2 * outline);

    float top = float(outline);
    if (style.vAlignment == TextVAlignment::CENTER) top = (contentSize_.height - blockHeight) / 2;
    if (style.vAlignment == TextVAlignment::BOTTOM) top = contentSize_.height - outline - blockHeight;
    for (auto& line : lines_) {
        float left = float(outline);
        if (style.hAlignment == TextHAlignment::CENTER) left = (contentSize_.width - line.width) / 2;
        if (style.hAlignment == TextHAlignment::RIGHT) left = contentSize_.width - outline - line.width;
        for (auto& segment : line.segments) segment.x += left;
        line.top = top;
        top += lineHeight_;
    }
}

TextImage TextLayout::render() const {
    TextImage image;
    const int boxW = int(std::ceil(contentSize_.width));
    const int boxH = int(std::ceil(contentSize_.height));
    const int dx = style_.shadow ? int(std::lround(style_.shadowOffset.x)) : 0;
    const int dy = style_.shadow ? int(std::lround(style_.shadowOffset.y)) : 0;
    // The shadow may reach beyond the box; the picture grows on that side.
    const int padLeft = std::max(0, -dx), padRight = std::max(0, dx);
    const int padTop = std::max(0, dy), padBottom = std::max(0, -dy);
    image.width = boxW + padLeft + padRight;
    image.height = boxH + padTop + padBottom;
    image.boxOrigin = Vec2(float(padLeft), float(padBottom));
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 0);
    if (!hasFont_ || lines_.empty() || boxW <= 0 || boxH <= 0) return image;

    const int size = std::max(1, int(std::lround(style_.fontSize)));
    const int outline = std::max(0, style_.outlineSize);
    const Fonts font = fontsFor(style_, size, 0);
    const Fonts outlined = outline > 0 ? fontsFor(style_, size, outline) : Fonts();
    if (!font.main) return image;

    // Lines outside a fixed box are cut off: draw into the box only, then the shadow around it.
    TextImage box;
    box.width = boxW;
    box.height = boxH;
    box.rgba.assign(size_t(boxW) * size_t(boxH) * 4, 0);
    TextImage shape = box;
    const SDL_Color white{255, 255, 255, 255};
    for (const auto& line : lines_) {
        for (const auto& segment : line.segments) {
            float runX = segment.x;
            for (const Run& run : runsOf(font, segment.text)) {
                TTF_Font* face = run.fallback ? font.fallback : font.main;
                TTF_Font* wideFace = run.fallback ? outlined.fallback : outlined.main;
                const int x = int(std::lround(runX));
                const int y = int(std::lround(line.top)) + (run.fallback ? font.lift : 0);
                SDL_Surface* plain = TTF_RenderUTF8_Blended(face, run.text.c_str(), white);
                SDL_Surface* wide =
                    wideFace ? TTF_RenderUTF8_Blended(wideFace, run.text.c_str(), white) : nullptr;
                if (wide) {
                    blend(box, wide, x - outline, y - outline, style_.outlineColor);
                    blend(shape, wide, x - outline, y - outline, Color4B::WHITE);
                }
                if (plain) {
                    blend(box, plain, x, y, style_.textColor);
                    blend(shape, plain, x, y, Color4B::WHITE);
                }
                if (plain) SDL_FreeSurface(plain);
                if (wide) SDL_FreeSurface(wide);
                runX += measureIn(face, run.text);
            }
        }
    }

    auto at = [](TextImage& img, int x, int y) {
        return img.rgba.data() + (size_t(y) * size_t(img.width) + size_t(x)) * 4;
    };
    if (style_.shadow && style_.shadowColor.a > 0) {
        for (int y = 0; y < boxH; ++y)
            for (int x = 0; x < boxW; ++x) {
                uint8_t coverage = at(shape, x, y)[3];
                if (!coverage) continue;
                uint8_t* d = at(image, x + padLeft + dx, y + padTop - dy);
                d[0] = style_.shadowColor.r;
                d[1] = style_.shadowColor.g;
                d[2] = style_.shadowColor.b;
                d[3] = uint8_t(coverage * style_.shadowColor.a / 255);
            }
    }
    for (int y = 0; y < boxH; ++y)
        for (int x = 0; x < boxW; ++x) {
            const uint8_t* s = at(box, x, y);
            if (!s[3]) continue;
            uint8_t* d = at(image, x + padLeft, y + padTop);
            float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            float oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k) d[k] = uint8_t(std::lround((s[k] * sa + d[k] * da * (1 - sa)) / oa));
            d[3] = uint8_t(std::lround(oa * 255));
        }
    return image;
}

}  // namespace engine
