#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Language.h"

namespace {

TEST(LanguageTest, CodesRoundTripAndAreListedInOrder) {
    std::string codes;
    for (Language language : Languages::all()) {
        codes += std::string(Languages::code(language)) + " ";
        EXPECT_EQ(Languages::parse(Languages::code(language)), language);
    }
    EXPECT_EQ(codes, "en de fr es ru ");
}

TEST(LanguageTest, ParsingTakesEitherCaseAndRefusesEverythingElse) {
    EXPECT_EQ(Languages::parse("DE"), Language::DE);
    EXPECT_EQ(Languages::parse("Ru"), Language::RU);
    for (const char* bad : {"", "it", "deu", "de-DE", " en", "english"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Languages::parse(bad).has_value());
    }
}

TEST(LanguageTest, TheUsageErrorNamesTheCodeAndEveryLanguage) {
    EXPECT_EQ(Languages::usageError("it"), "unknown language 'it' (the languages are en, de, fr, es, ru)");
}

TEST(LanguageTest, ThePreferredLanguageIsTheFirstLocaleTheGameSpeaks) {
    const struct {
        std::vector<std::string> locales;
        Language expected;
    } cases[] = {
        {{}, Language::EN},
        {{"de"}, Language::DE},
        {{"fr-CA", "en-US"}, Language::FR},
        {{"pt-BR", "it", "es-419", "ru"}, Language::ES},
        {{"ru_RU.UTF-8"}, Language::RU},
        {{"DE_at"}, Language::DE},
        {{"sr@latin", "de@euro"}, Language::DE},
        {{"C", "POSIX"}, Language::EN},
        {{"ja", "zh-Hans"}, Language::EN},
        {{"", "frr", "fr"}, Language::FR},
    };
    for (const auto& c : cases) {
        std::string name;
        for (const auto& locale : c.locales) name += locale + " ";
        SCOPED_TRACE(name);
        EXPECT_EQ(Languages::preferred(c.locales), c.expected);
    }
}

}  // namespace
