#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/Numbers.h"
#include "support/TestEnv.h"
#include "text/Catalogue.h"
#include "text/PluralRules.h"
#include "text/TableTexts.h"
#include "text/Translations.h"

namespace {

using testenv::num;

class TranslationsTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        Translations::destroyInstance();
        EngineTest::TearDown();
    }
    static std::string speak(Language language) {
        EXPECT_TRUE(Translations::getInstance()->setLanguage(language)) << Languages::code(language);
        return Languages::code(language);
    }
};

TEST_F(TranslationsTest, EveryLanguageLoadsItsCatalogueWithItsPluralForms) {
    for (Language language : Languages::all()) {
        SCOPED_TRACE(speak(language));
        if (language == Language::EN) continue;
        const Catalogue& catalogue = Translations::getInstance()->getCatalogue();
        EXPECT_GT(catalogue.size(), 500u);
        EXPECT_EQ(catalogue.pluralFormCount(), PluralRules::formCount(language));
    }
}

TEST_F(TranslationsTest, TextsAndTableTextsComeInTheLanguage) {
    const struct {
        Language language;
        const char* start;
        const char* grandma;
        const char* legend;
    } cases[] = {
        {Language::EN, "Start game", "Grandma", "Legend of Large Numbers"},
        {Language::DE, "Spiel starten", "Oma", "Legende der großen Zahlen"},
        {Language::FR, "Jouer", "Mamie", "Légende des grands nombres"},
        {Language::ES, "Empezar", "Abuela", "Leyenda de los números grandes"},
        {Language::RU, "Начать игру", "Бабуля", "Большие числа: легенда"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(speak(c.language));
        EXPECT_EQ(tr("Start game"), c.start);
        EXPECT_EQ(trc(TABLE_TEXT_STAFF_NAME, "Grandma"), c.grandma);
        EXPECT_EQ(tr("Legend of Large Numbers"), c.legend);
    }
    // The same English in another context is another text.
    speak(Language::DE);
    EXPECT_EQ(tr("ATM"), "Automat");
    EXPECT_EQ(trc(TABLE_TEXT_PICTURE, "ATM"), "AUTOMAT");
}

TEST_F(TranslationsTest, PluralsFollowTheLanguageForCountsAndAmounts) {
    const struct {
        Language language;
        unsigned long long n;
        const char* shown;
    } cases[] = {
        {Language::EN, 1, "{count} level"},
        {Language::EN, 0, "{count} levels"},
        {Language::EN, 21, "{count} levels"},
        {Language::DE, 1, "{count} Stufe"},
        {Language::DE, 2, "{count} Stufen"},
        {Language::FR, 0, "{count} niveau"},
        {Language::FR, 1, "{count} niveau"},
        {Language::FR, 2, "{count} niveaux"},
        {Language::FR, 1000000, "{count} de niveaux"},
        {Language::ES, 1, "{count} nivel"},
        {Language::ES, 0, "{count} niveles"},
        {Language::ES, 2000000, "{count} de niveles"},
        {Language::RU, 1, "{count} уровень"},
        {Language::RU, 21, "{count} уровень"},
        {Language::RU, 22, "{count} уровня"},
        {Language::RU, 25, "{count} уровней"},
        {Language::RU, 11, "{count} уровней"},
        {Language::RU, 111, "{count} уровней"},
        {Language::RU, 101, "{count} уровень"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(speak(c.language) + " " + std::to_string(c.n));
        EXPECT_EQ(trn("{count} level", "{count} levels", c.n), c.shown);
    }
    speak(Language::RU);
    EXPECT_EQ(trn("{count} time", "{count} times", num("1000000000000000000000000000000000022")),
              "{count} раза");
    EXPECT_EQ(trn("{count} time", "{count} times", num("1000000000000000000000000000000000021")),
              "{count} раз");
}

TEST_F(TranslationsTest, AMissingTranslationShowsEnglishAndIsLoggedOnce) {
    speak(Language::FR);
    engine::LogCapture log;
    EXPECT_EQ(tr("A text nobody translated"), "A text nobody translated");
    EXPECT_EQ(tr("A text nobody translated"), "A text nobody translated");
    EXPECT_EQ(trc("staff name", "Nobody"), "Nobody");
    EXPECT_EQ(trn("{count} cat", "{count} cats", 3), "{count} cats");
    EXPECT_EQ(log.count("no fr for \"A text nobody translated\""), 1u);
    EXPECT_EQ(log.count("no fr for \"Nobody\" in staff name"), 1u);
    EXPECT_EQ(log.count("no fr for \"{count} cat\""), 1u);
    // A new language starts a new log: its gaps are its own.
    speak(Language::DE);
    EXPECT_EQ(tr("A text nobody translated"), "A text nobody translated");
    EXPECT_EQ(log.count("no de for \"A text nobody translated\""), 1u);
    EXPECT_EQ(tr(""), "");
}

TEST_F(TranslationsTest, WithoutItsCatalogueALanguageShowsEnglish) {
    testenv::TempDir empty;
    engine::FileUtils::getInstance()->setResourceRoot(empty.path());
    engine::LogCapture log;
    EXPECT_FALSE(Translations::getInstance()->setLanguage(Language::RU));
    EXPECT_TRUE(log.contains("no catalogue i18n/ru.mo"));
    EXPECT_EQ(Translations::getInstance()->getLanguage(), Language::RU);
    EXPECT_EQ(tr("Start game"), "Start game");
    EXPECT_EQ(trn("{count} level", "{count} levels", 5), "{count} levels");
}

TEST_F(TranslationsTest, EveryTableTextIsTranslatedUnderItsContext) {
    const struct {
        const char* file;
        std::vector<const char*> path;
        const char* field;
        const char* context;
    } fields[] = {
        {"character.json", {"characters"}, "name", TABLE_TEXT_STAFF_NAME},
        {"character.json", {"characters", "avatars"}, "caption", TABLE_TEXT_STAFF_LOOK},
        {"character.json", {"characters", "avatars"}, "description", TABLE_TEXT_STAFF_LOOK_DESCRIPTION},
        {"character.json", {"characters", "avatars"}, "effect", TABLE_TEXT_STAFF_LOOK_EFFECT},
        {"character.json", {"characters", "avatars"}, "requiredString", TABLE_TEXT_STAFF_LOOK_REQUIREMENT},
        {"fingers.json", {"fingers", "fingerUpgrade"}, "name", TABLE_TEXT_FINGER_UPGRADE},
        {"fingers.json", {"fingers", "fingerUpgrade"}, "description", TABLE_TEXT_FINGER_UPGRADE_DESCRIPTION},
        {"fingers.json", {"fingers", "fingerUpgrade"}, "effect", TABLE_TEXT_FINGER_UPGRADE_EFFECT},
        {"fingers.json",
         {"fingers", "fingerUpgrade"},
         "requiredString",
         TABLE_TEXT_FINGER_UPGRADE_REQUIREMENT},
        {"fingers.json", {"fingers", "fingerBonus"}, "name", TABLE_TEXT_FINGER_BONUS},
        {"fingers.json", {"fingers", "fingerBonus"}, "description", TABLE_TEXT_FINGER_BONUS_DESCRIPTION},
        {"fingers.json", {"fingers", "fingerBonus"}, "effect", TABLE_TEXT_FINGER_BONUS_EFFECT},
        {"atm.json", {"atm", "atmBonus"}, "name", TABLE_TEXT_MACHINE_BONUS},
        {"atm.json", {"atm", "atmBonus"}, "description", TABLE_TEXT_MACHINE_BONUS_DESCRIPTION},
        {"atm.json", {"atm", "atmBonus"}, "effect", TABLE_TEXT_MACHINE_BONUS_EFFECT},
        {"achievement.json", {"achievement"}, "name", TABLE_TEXT_ACHIEVEMENT},
        {"achievement.json", {"achievement"}, "description", TABLE_TEXT_ACHIEVEMENT_DESCRIPTION},
    };
    std::map<std::string, std::vector<std::pair<const char*, std::string>>> texts;
    size_t count = 0;
    for (const auto& f : fields) {
        std::ifstream in(std::string(CASH_TABLES_SOURCE_DIR) + "/" + f.file);
        std::vector<nlohmann::json> records = {nlohmann::json::parse(in)};
        for (const char* key : f.path) {
            std::vector<nlohmann::json> next;
            for (const auto& record : records) {
                for (const auto& item : record.value(key, nlohmann::json::array())) next.push_back(item);
            }
            records = next;
        }
        for (const auto& record : records) {
            const std::string text = record.value(f.field, "");
            if (text.empty()) continue;
            texts[f.file].push_back({f.context, text});
            ++count;
        }
    }
    EXPECT_GT(count, 400u);
    for (Language language : Languages::all()) {
        if (language == Language::EN) continue;
        speak(language);
        for (const auto& [file, list] : texts) {
            for (const auto& [context, english] : list) {
                EXPECT_NE(Translations::getInstance()->getCatalogue().find(context, english), nullptr)
                    << Languages::code(language) << ": " << file << " " << context << " \"" << english
                    << "\"";
            }
        }
    }
}

TEST(FillTest, PlaceholdersAreReplacedByName) {
    EXPECT_EQ(fill("{name} can {effect} by this upgrade. Unlock special upgrade level {level}",
                   {{"level", "3"}, {"name", "Oma"}, {"effect", "fly"}}),
              "Oma can fly by this upgrade. Unlock special upgrade level 3");
    EXPECT_EQ(fill("{a}{a} {b}", {{"a", "x"}}), "xx {b}");
    EXPECT_EQ(fill("100 % {", {{"a", "x"}}), "100 % {");
    EXPECT_EQ(fill("{value}", {{"value", "{value}"}}), "{value}");
}

// A .mo file as msgfmt writes one: originals sorted, either byte order.
std::vector<unsigned char> moFile(const std::vector<std::pair<std::string, std::string>>& entries,
                                  bool bigEndian) {
    std::vector<unsigned char> out;
    auto word = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out.push_back(static_cast<unsigned char>(value >> shift));
        }
    };
    const uint32_t n = uint32_t(entries.size());
    const uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t data = translations + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(data);
    std::string strings;
    std::vector<uint32_t> table;
    for (int side = 0; side < 2; ++side) {
        for (const auto& entry : entries) {
            const std::string& text = side == 0 ? entry.first : entry.second;
            table.push_back(uint32_t(text.size()));
            table.push_back(data + uint32_t(strings.size()));
            strings += text;
            strings += '\0';
        }
    }
    for (uint32_t value : table) word(value);
    out.insert(out.end(), strings.begin(), strings.end());
    return out;
}

TEST(CatalogueTest, ReadsEitherByteOrderWithContextsAndPlurals) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"", "Plural-Forms: nplurals=3; plural=0;\n"},
        {std::string("Cat\0Cats", 8), std::string("Kot\0Kota\0Kotov", 14)},
        {"Dog", "Pies"},
        {"picture\4Dog", "PIES"},
        {"Untranslated", ""},
    };
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        Catalogue catalogue;
        ASSERT_TRUE(catalogue.load(moFile(entries, bigEndian)));
        EXPECT_EQ(catalogue.pluralFormCount(), 3);
        ASSERT_NE(catalogue.find("", "Dog"), nullptr);
        EXPECT_EQ(*catalogue.find("", "Dog"), "Pies");
        EXPECT_EQ(*catalogue.find("picture", "Dog"), "PIES");
        EXPECT_EQ(*catalogue.findPlural("", "Cat", 2), "Kotov");
        EXPECT_EQ(catalogue.findPlural("", "Cat", 3), nullptr);
        EXPECT_EQ(catalogue.find("", "Untranslated"), nullptr);
        EXPECT_EQ(catalogue.find("staff name", "Dog"), nullptr);
    }
}

TEST(CatalogueTest, AnythingButACatalogueLoadsNothing) {
    std::vector<unsigned char> good = moFile({{"Dog", "Pies"}}, false);
    std::vector<unsigned char> truncated(good.begin(), good.end() - 3);
    std::vector<unsigned char> wrongMagic = good;
    wrongMagic[0] ^= 1;
    std::vector<unsigned char> pastEnd = good;
    pastEnd[28 + 4] = 0xff;  // the first original's offset
    for (const auto& bytes : {std::vector<unsigned char>{}, truncated, wrongMagic, pastEnd}) {
        Catalogue catalogue;
        EXPECT_FALSE(catalogue.load(bytes));
        EXPECT_EQ(catalogue.size(), 0u);
        EXPECT_EQ(catalogue.find("", "Dog"), nullptr);
    }
}

}  // namespace

namespace {

class ShownAmountTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        Translations::destroyInstance();
        EngineTest::TearDown();
    }
};

TEST_F(ShownAmountTest, ANounAfterAScaleWordAgreesWithTheWord) {
    const struct {
        Language language;
        const char* value;
        Notation notation;
        const char* shown;
    } cases[] = {
        {Language::EN, "1", Notation::WORDS, "{count} time"},
        {Language::EN, "123001", Notation::WORDS, "{count} times"},  // "123 Thousands times"
        {Language::RU, "21", Notation::WORDS, "{count} раз"},
        {Language::RU, "22", Notation::WORDS, "{count} раза"},
        {Language::RU, "12322", Notation::WORDS, "{count} раза"},         // shown in full
        {Language::RU, "102022", Notation::WORDS, "{count} раз"},         // "102 тысячи раз"
        {Language::RU, "1022", Notation::LETTERS, "{count} раз"},         // "1.02K раз"
        {Language::FR, "123456", Notation::WORDS, "{count} fois"},        // "123 mille fois"
        {Language::FR, "123456789", Notation::WORDS, "{count} de fois"},  // "123 millions de fois"
        {Language::ES, "2000000000", Notation::WORDS, "{count} de veces"},
        {Language::ES, "1", Notation::SCIENTIFIC, "{count} vez"},
        {Language::DE, "1000000", Notation::ENGINEERING, "{count} Mal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Languages::code(c.language)) + " " + c.value);
        ASSERT_TRUE(Translations::getInstance()->setLanguage(c.language));
        EXPECT_EQ(trn("{count} time", "{count} times", num(c.value), c.notation), c.shown);
    }
}

}  // namespace
