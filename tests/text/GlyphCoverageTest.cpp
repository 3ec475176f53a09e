#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/FileUtils.h"
#include "engine/TextLayout.h"
#include "support/Numbers.h"
#include "support/TestEnv.h"
#include "text/FontFallback.h"
#include "text/LocalNumbers.h"
#include "text/Translations.h"

namespace {

using testenv::num;

const char* const FONTS[] = {"fonts/Transformers Movie.ttf", "fonts/MyriadPro-Regular.ttf",
                             "fonts/MYRIADPRO-BOLD.OTF", "fonts/MYRIADPRO-SEMIBOLDIT.OTF"};

void addCharacters(const std::string& text, std::set<char32_t>& out) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + size_t(k) < text.size(); ++k)
            code = code << 6 | (text[i + size_t(k)] & 0x3F);
        if (code != '\n' && code != '\t') out.insert(code);
        i += size_t(length);
    }
}

class GlyphCoverageTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fonts are packaged with the pictures, as the game finds them.
        engine::FileUtils::getInstance()->setSearchPaths({"xhdpi"});
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    void TearDown() override {
        Translations::destroyInstance();
        TTF_Quit();
        EngineTest::TearDown();
    }
    TTF_Font* open(const std::string& name) {
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
        TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), 20);
        EXPECT_NE(font, nullptr) << name << ": " << TTF_GetError();
        return font;
    }
};

// Every character any language shows (the catalogues and the number formats) is drawn by the font
// a label asks for, or by that font's glyph fallback: none becomes a missing-glyph box.
TEST_F(GlyphCoverageTest, EveryCharacterOfEveryLanguageHasAGlyph) {
    std::set<char32_t> characters;
    for (Language language : Languages::all()) {
        ASSERT_TRUE(Translations::getInstance()->setLanguage(language));
        Translations::getInstance()->getCatalogue().forEachText(
            [&](const std::string& text) { addCharacters(text, characters); });
        for (const char* value :
             {"1234", "1234567", "100000000000000000000000000000", "1000000000000000000000000000000"}) {
            addCharacters(LocalNumbers::words(num(value), language), characters);
        }
        addCharacters(LocalNumbers::decimal(1234.5, 2, language), characters);
        addCharacters(LocalNumbers::legend(Notation::WORDS, language, ""), characters);
    }
    EXPECT_GT(characters.size(), 150u);  // Latin, accents and Cyrillic

    std::string missing;
    for (const char* name : FONTS) {
        TTF_Font* font = open(name);
        const char* fallbackName = glyphFallbackFont(name);
        TTF_Font* fallback = fallbackName ? open(fallbackName) : nullptr;
        if (!font) continue;
        for (char32_t c : characters) {
            if (TTF_GlyphIsProvided32(font, Uint32(c))) continue;
            if (fallback && TTF_GlyphIsProvided32(fallback, Uint32(c))) continue;
            char line[96];
            std::snprintf(line, sizeof line, "%s: U+%04X\n", name, unsigned(c));
            missing += line;
        }
        if (fallback) TTF_CloseFont(fallback);
        TTF_CloseFont(font);
    }
    EXPECT_EQ(missing, "") << "glyphs no font draws";
}

// The fallback is there for a reason: the display font lacks a glyph French numbers need.
TEST_F(GlyphCoverageTest, TheDisplayFontNeedsItsFallbackForFrenchDigitGroups) {
    const char* fallbackName = glyphFallbackFont(FONTS[0]);
    ASSERT_NE(fallbackName, nullptr);
    TTF_Font* display = open(FONTS[0]);
    TTF_Font* fallback = open(fallbackName);
    ASSERT_TRUE(display && fallback);
    std::set<char32_t> french;
    addCharacters(LocalNumbers::words(num("1234567"), Language::FR), french);
    bool needed = false;
    for (char32_t c : french) {
        needed = needed || !TTF_GlyphIsProvided32(display, Uint32(c));
        EXPECT_TRUE(TTF_GlyphIsProvided32(display, Uint32(c)) || TTF_GlyphIsProvided32(fallback, Uint32(c)));
    }
    // A stand-in display font (fonts-dejavu-core) has the glyph itself; the shipped one does not.
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(FONTS[0]);
    if (TTF_FontFaceFamilyName(display) &&
        std::string(TTF_FontFaceFamilyName(display)).find("Bebas") != std::string::npos) {
        EXPECT_TRUE(needed) << path;
    }
    TTF_CloseFont(fallback);
    TTF_CloseFont(display);
}

// Labels draw what their font lacks with its fallback, character by character: French digit groups
// in the display font keep their narrow space rather than showing a missing-glyph box, and take the
// fallback's width for it.
TEST_F(GlyphCoverageTest, LabelsDrawTheGlyphsTheirFontLacksFromItsFallback) {
    TTF_Font* display = open(FONTS[0]);
    TTF_Font* fallback = open(glyphFallbackFont(FONTS[0]));
    ASSERT_TRUE(display && fallback);
    const std::string narrow = "\u202F";
    const bool lacks = !TTF_GlyphIsProvided32(display, 0x202F);
    int narrowWidth = 0, digitsWidth = 0, h = 0;
    TTF_SizeUTF8(fallback, narrow.c_str(), &narrowWidth, &h);
    TTF_SizeUTF8(display, "2000", &digitsWidth, &h);
    TTF_CloseFont(fallback);
    TTF_CloseFont(display);
    if (!lacks) GTEST_SKIP() << "this display font has the narrow space itself";

    engine::TextStyle style;
    style.fontFile = FONTS[0];
    style.fontSize = 20;
    const auto coverage = [](const engine::TextImage& image) {
        int covered = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4) covered += image.rgba[i] > 0;
        return covered;
    };
    engine::closeAllFonts();
    engine::setGlyphFallback(nullptr);
    const engine::TextLayout alone("2" + narrow + "000", style);
    engine::setGlyphFallback(glyphFallbackFont);
    const engine::TextImage drawn = engine::TextLayout(narrow, style).render();
    const engine::TextLayout grouped("2" + narrow + "000", style);
    engine::setGlyphFallback(nullptr);
    engine::closeAllFonts();

    EXPECT_EQ(coverage(drawn), 0) << "a space draws nothing";
    EXPECT_NEAR(grouped.getContentSize().width, float(digitsWidth + narrowWidth), 2.0f);
    // Without the fallback the font's own missing glyph stands there, as wide as it is.
    EXPECT_GT(std::abs(alone.getContentSize().width - grouped.getContentSize().width), 1.0f);
}

}  // namespace
