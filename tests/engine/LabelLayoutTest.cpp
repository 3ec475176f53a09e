#include <gtest/gtest.h>

#include <cmath>

#include "VisualFixture.h"
#include "engine/Log.h"
#include "engine/TextLayout.h"

using namespace engine;

namespace {

class LabelLayoutTest : public VisualTest {
protected:
    void TearDown() override {
        // Fonts are closed while the base fixture is still set up, so the next test does not start
        // with fonts this one opened.
        closeAllFonts();
        VisualTest::TearDown();
    }
    // The plain style the tests start from: no box, outline or shadow. It is returned by value, so
    // a test can change its copy without touching the others.
    static TextStyle style(float size = 20) {
        TextStyle s;
        s.fontFile = FALLBACK_FONT_FILE;
        s.fontSize = size;
        return s;
    }
};

TEST_F(LabelLayoutTest, SizesComeFromTheFontsMetrics) {
    TextLayout one("Hello", style());
    const Size a = one.getContentSize();
    // A loose range, enough to catch a width of zero or one in the wrong unit.
    EXPECT_GT(a.width, 30);
    EXPECT_LT(a.width, 80);
    EXPECT_EQ(a.height, one.getLineHeight());
    EXPECT_GE(one.getLineHeight(), 20);

    // Doubling the text or the font size doubles the width only roughly, hence the tolerance of 2
    // or 3 points; line heights are compared exactly.
    EXPECT_NEAR(TextLayout("HelloHello", style()).getContentSize().width, 2 * a.width, 2);
    EXPECT_NEAR(TextLayout("Hello", style(40)).getContentSize().width, 2 * a.width, 3);
    EXPECT_EQ(TextLayout("Hello\nHi", style()).getContentSize().height, 2 * a.height);
    // A last line feed ends the line; it does not open an empty one.
    EXPECT_EQ(TextLayout("Hello\n", style()).getContentSize(), a);
    EXPECT_EQ(TextLayout("", style()).getContentSize(), Size(0, 0));
    // With a box width set, empty text still reports that width, but no height.
    EXPECT_EQ(TextLayout("",
                         [] {
                             auto s = style();
                             s.dimensions = Size(20, 0);
                             return s;
                         }())
                  .getContentSize(),
              Size(20, 0));

    auto outlined = style();
    outlined.outlineSize = 3;
    // The outline adds its size on each side, so 3 makes the box 6 wider and 6 higher.
    EXPECT_EQ(TextLayout("Hello", outlined).getContentSize(), Size(a.width + 6, a.height + 6));
}

TEST_F(LabelLayoutTest, WordsWrapInsideTheWidth) {
    auto s = style();
    s.dimensions = Size(120, 0);
    const std::string text = "The quick brown fox jumps over the lazy dog";
    TextLayout layout(text, s);
    ASSERT_GT(layout.getLines().size(), 2u);
    EXPECT_EQ(layout.getContentSize().width, 120);
    // Lines are stacked without extra spacing, so the height is the line height times the number
    // of lines.
    EXPECT_EQ(layout.getContentSize().height, layout.getLineHeight() * layout.getLines().size());
    std::string joined;
    for (const auto& line : layout.getLines()) {
        EXPECT_LE(line.width, 120);
        ASSERT_EQ(line.segments.size(), 1u);
        // The space at a break belongs to neither line, so one is put back between lines to get
        // the input again.
        joined += (joined.empty() ? "" : " ") + line.segments[0].text;
    }
    EXPECT_EQ(joined, text);

    // A single word has no space to break at and is cut between characters, so here the pieces
    // join with nothing between them.
    TextLayout lone("Incomprehensibilities", [] {
        auto t = style();
        t.dimensions = Size(60, 0);
        return t;
    }());
    EXPECT_GT(lone.getLines().size(), 1u);
    std::string pieces;
    for (const auto& line : lone.getLines()) {
        EXPECT_LE(line.width, 60);
        pieces += line.segments[0].text;
    }
    EXPECT_EQ(pieces, "Incomprehensibilities");
}

TEST_F(LabelLayoutTest, AWordWiderThanTheBoxIsCutIntoFullLines) {
    // 99 digits of money in one piece, and letters of two bytes: every piece fills its line, no
    // character is split, and nothing is lost.
    const std::string digits(99, '9');
    std::string accents;
    // Every third character is a one-byte W and the others take two bytes: a cut that counted
    // bytes could land in the middle of a letter.
    for (int i = 0; i < 300; ++i) accents += i % 3 ? "\xc3\xa9" : "W";
    for (const std::string& word : {digits, accents, digits + digits + digits + digits}) {
        auto s = style();
        s.dimensions = Size(70, 0);
        TextLayout layout(word, s);
        EXPECT_TRUE(layout.hasCutWord());
        ASSERT_GT(layout.getLines().size(), 2u);
        std::string pieces;
        const auto& lines = layout.getLines();
        for (size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].segments.size(), 1u);
            const std::string& piece = lines[i].segments[0].text;
            EXPECT_LE(lines[i].width, 70);
            if (i + 1 < lines.size()) {
                // One character more would not have fitted.
                const std::string& next = lines[i + 1].segments[0].text;
                // Finds the length of the next line's first character from its lead byte. A value
                // of 0xC0 or more starts a two-byte letter in this data; longer sequences do not
                // occur here.
                size_t length = (static_cast<unsigned char>(next[0]) >= 0xC0) ? 2 : 1;
                // No box here: the piece and its next character have to be measured on one line,
                // as wrapping would hide the extra width.
                auto wider = style();
                EXPECT_GT(TextLayout(piece + next.substr(0, length), wider).getContentSize().width, 70);
            }
            pieces += piece;
        }
        EXPECT_EQ(pieces, word);
    }
    auto s = style();
    s.dimensions = Size(70, 0);
    // Breaking at a space does not count as cutting a word.
    EXPECT_FALSE(TextLayout("Two words", s).hasCutWord());
}

TEST_F(LabelLayoutTest, LongNumbersBreakAfterAGroupsSeparatorNotInsideIt) {
    auto s = style();
    s.dimensions = Size(120, 0);
    // The separators the languages group digits with: comma, full stop, no-break and narrow
    // no-break space.
    for (const std::string separator : {",", ".", "\xC2\xA0", "\xE2\x80\xAF"}) {
        const std::string number =
            "123" + separator + "456" + separator + "789" + separator + "012" + separator + "345";
        TextLayout layout("$ " + number + " Septillion", s);
        EXPECT_FALSE(layout.hasCutWord()) << separator;
        ASSERT_GT(layout.getLines().size(), 2u) << separator;
        std::string joined;
        for (const auto& line : layout.getLines()) {
            EXPECT_LE(line.width, 120);
            const std::string& text = line.segments[0].text;
            // Every line ends a word, a group's separator or the text; none splits a group of digits.
            const bool endsGroup =
                text.size() >= separator.size() &&
                text.compare(text.size() - separator.size(), separator.size(), separator) == 0;
            const char last = text.back();
            EXPECT_TRUE(endsGroup || last == '$' || text == "Septillion" ||
                        (last >= '0' && last <= '9' && text.size() >= 3))
                << text;
            const bool glued =
                joined.size() >= separator.size() &&
                joined.compare(joined.size() - separator.size(), separator.size(), separator) == 0;
            joined += (joined.empty() || glued ? "" : " ") + text;
        }
        EXPECT_EQ(joined, "$ " + number + " Septillion") << separator;
    }
    // A comma or a full stop in words is no break: "a,b" and "a.b" stay whole.
    s.dimensions = Size(10, 0);
    EXPECT_TRUE(TextLayout("ab,cd", s).hasCutWord());
    EXPECT_TRUE(TextLayout("ab.cd", s).hasCutWord());
}

TEST_F(LabelLayoutTest, WithoutWrappingOnlyLineFeedsBreakEvenInANarrowBox) {
    auto s = style();
    s.dimensions = Size(40, 0);
    s.wrap = false;
    TextLayout layout("one line of text\nand a second", s);
    ASSERT_EQ(layout.getLines().size(), 2u);
    EXPECT_EQ(layout.getLines()[0].segments[0].text, "one line of text");
    // The line keeps its full width and runs past the box, while the content size still reports
    // the box's 40.
    EXPECT_GT(layout.getLines()[0].width, 40);
    EXPECT_EQ(layout.getContentSize().width, 40);
}

TEST_F(LabelLayoutTest, LinesAreAlignedInsideTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    };
    const float lineHeight = TextLayout("x", style()).getLineHeight();
    // Three pairs are enough to use each horizontal and each vertical setting once.
    for (Case c : {Case{TextHAlignment::LEFT, TextVAlignment::TOP},
                   Case{TextHAlignment::CENTER, TextVAlignment::CENTER},
                   Case{TextHAlignment::RIGHT, TextVAlignment::BOTTOM}}) {
        auto s = style();
        s.dimensions = Size(300, 100);
        s.hAlignment = c.h;
        s.vAlignment = c.v;
        TextLayout layout("Hi", s);
        ASSERT_EQ(layout.getLines().size(), 1u);
        const auto& line = layout.getLines()[0];
        const float expectX = c.h == TextHAlignment::LEFT     ? 0
                              : c.h == TextHAlignment::CENTER ? (300 - line.width) / 2
                                                              : 300 - line.width;
        // `top` is measured downwards from the upper edge of the box, so bottom alignment gives
        // the largest value.
        const float expectTop = c.v == TextVAlignment::TOP      ? 0
                                : c.v == TextVAlignment::CENTER ? (100 - lineHeight) / 2
                                                                : 100 - lineHeight;
        EXPECT_FLOAT_EQ(line.segments[0].x, expectX);
        EXPECT_FLOAT_EQ(line.top, expectTop);
        EXPECT_EQ(layout.getContentSize(), Size(300, 100));
    }
}

TEST_F(LabelLayoutTest, TabsAdvanceToStopsOfFourSpaces) {
    const float space =
        TextLayout("a b", style()).getContentSize().width - TextLayout("ab", style()).getContentSize().width;
    TextLayout layout("1K\t=\t1,000", style());
    ASSERT_EQ(layout.getLines().size(), 1u);
    const auto& segments = layout.getLines()[0].segments;
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[1].text, "=");
    const float stop = 4 * space;
    EXPECT_NEAR(std::fmod(segments[1].x, stop), 0, 1.5);
    EXPECT_GT(segments[1].x, TextLayout("1K", style()).getContentSize().width);
    EXPECT_GT(segments[2].x, segments[1].x);

    // Text that ends just short of a stop still keeps a space's room before the next column: of
    // these widths, several end within a space of a stop.
    for (const char* piece : {"1", "i", ".", "K", "W", "1.000"}) {
        std::string before;
        for (int n = 1; n <= 8; ++n) {
            before += piece;
            TextLayout columns(before + "\t=", style());
            const auto& parts = columns.getLines()[0].segments;
            ASSERT_EQ(parts.size(), 2u) << before;
            EXPECT_NEAR(std::fmod(parts[1].x, stop), 0, 1.5) << before;
            EXPECT_GE(parts[1].x - TextLayout(before, style()).getContentSize().width, space - 0.5f)
                << before;
        }
    }
}

TEST_F(LabelLayoutTest, MissingFontFallsBackWithOneLogLine) {
    // The capture has to exist before the first layout, which is the one that logs.
    LogCapture log;
    auto s = style();
    s.fontFile = "fonts/NoSuchFont.ttf";
    TextLayout first("Hello", s);
    TextLayout second("Hello", s);
    EXPECT_TRUE(first.hasFont());
    // The fallback is used at the same size, so the text measures as if the fallback font had been
    // asked for.
    EXPECT_EQ(first.getContentSize(), TextLayout("Hello", style()).getContentSize());
    EXPECT_EQ(log.count("NoSuchFont.ttf"), 1u);
}

TEST_F(LabelLayoutTest, RenderingDrawsTextOutlineAndShadowInTheirColours) {
    auto s = style(30);
    s.textColor = Color4B(255, 255, 255, 255);
    s.outlineSize = 2;
    s.outlineColor = Color4B(255, 0, 0, 255);
    s.shadow = true;
    s.shadowOffset = Vec2(4, -4);
    s.shadowColor = Color4B(0, 0, 255, 255);
    TextLayout layout("I", s);
    TextImage image = layout.render();
    const Size box = layout.getContentSize();
    // The box already includes the outline, so only the shadow's offset of 4 is added to each
    // dimension.
    EXPECT_EQ(image.width, int(box.width) + 4);
    EXPECT_EQ(image.height, int(box.height) + 4);
    // The shadow falls to the right and below, so the box starts 4 pixels above the picture's
    // lower edge and level with its left edge.
    EXPECT_EQ(image.boxOrigin, Vec2(0, 4));
    int white = 0, red = 0, blue = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const uint8_t* p = &image.rgba[i];
        // Skips the half-transparent pixels at the edges, whose colours say little; only nearly
        // opaque ones are counted.
        if (p[3] < 250) continue;
        if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++white;
        if (p[0] > 240 && p[1] < 20 && p[2] < 20) ++red;
        if (p[0] < 20 && p[1] < 20 && p[2] > 240) ++blue;
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(red, 20);
    // The bound for blue is the lowest, as the letter and its outline can cover part of the
    // shadow.
    EXPECT_GT(blue, 4);
}

}  // namespace
