#include <gtest/gtest.h>

#include <string>

#include "support/Numbers.h"
#include "support/TestEnv.h"
#include "text/PluralRules.h"

namespace {

using testenv::num;

constexpr PluralCategory ONE = PluralCategory::ONE;
constexpr PluralCategory FEW = PluralCategory::FEW;
constexpr PluralCategory MANY = PluralCategory::MANY;
constexpr PluralCategory OTHER = PluralCategory::OTHER;

struct Row {
    const char* n;
    PluralCategory en, de, fr, es, ru;
};

// Whole numbers as the counters and money give them; the long ones are BigNumber amounts, whose
// category only their last digits decide.
const Row ROWS[] = {
    {"0", OTHER, OTHER, ONE, OTHER, MANY},
    {"1", ONE, ONE, ONE, ONE, ONE},
    {"2", OTHER, OTHER, OTHER, OTHER, FEW},
    {"4", OTHER, OTHER, OTHER, OTHER, FEW},
    {"5", OTHER, OTHER, OTHER, OTHER, MANY},
    {"11", OTHER, OTHER, OTHER, OTHER, MANY},
    {"12", OTHER, OTHER, OTHER, OTHER, MANY},
    {"14", OTHER, OTHER, OTHER, OTHER, MANY},
    {"21", OTHER, OTHER, OTHER, OTHER, ONE},
    {"22", OTHER, OTHER, OTHER, OTHER, FEW},
    {"25", OTHER, OTHER, OTHER, OTHER, MANY},
    {"101", OTHER, OTHER, OTHER, OTHER, ONE},
    {"111", OTHER, OTHER, OTHER, OTHER, MANY},
    {"112", OTHER, OTHER, OTHER, OTHER, MANY},
    {"1000", OTHER, OTHER, OTHER, OTHER, MANY},
    {"1001", OTHER, OTHER, OTHER, OTHER, ONE},
    {"999999", OTHER, OTHER, OTHER, OTHER, MANY},
    {"1000000", OTHER, OTHER, MANY, MANY, MANY},
    {"1000001", OTHER, OTHER, OTHER, OTHER, ONE},
    {"2000000", OTHER, OTHER, MANY, MANY, MANY},
    {"1100000", OTHER, OTHER, OTHER, OTHER, MANY},
    {"1000000000000000000000000000001", OTHER, OTHER, OTHER, OTHER, ONE},
    {"1000000000000000000000000000023", OTHER, OTHER, OTHER, OTHER, FEW},
    {"1000000000000000000000000000013", OTHER, OTHER, OTHER, OTHER, MANY},
    {"5000000000000000000000000000000", OTHER, OTHER, MANY, MANY, MANY},
    {"5000000000000000000000000100000", OTHER, OTHER, OTHER, OTHER, MANY},
    // A number read from a text with leading zeros keeps them; they change nothing.
    {"001", ONE, ONE, ONE, ONE, ONE},
    {"0021", OTHER, OTHER, OTHER, OTHER, ONE},
};

TEST(PluralRulesTest, EachLanguageClassesWholeNumbersByItsRules) {
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.n);
        EXPECT_EQ(PluralRules::category(Language::EN, row.n), row.en);
        EXPECT_EQ(PluralRules::category(Language::DE, row.n), row.de);
        EXPECT_EQ(PluralRules::category(Language::FR, row.n), row.fr);
        EXPECT_EQ(PluralRules::category(Language::ES, row.n), row.es);
        EXPECT_EQ(PluralRules::category(Language::RU, row.n), row.ru);
    }
}

class PluralAmountTest : public testenv::EngineTest {};

TEST_F(PluralAmountTest, BigNumbersAndMachineNumbersAgreeWithTheDigits) {
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.n);
        const std::string digits = row.n;
        for (Language language : Languages::all()) {
            const PluralCategory expected = PluralRules::category(language, digits);
            EXPECT_EQ(PluralRules::category(language, num(row.n)), expected);
            if (digits.size() < 19) {
                EXPECT_EQ(PluralRules::category(language, std::stoull(digits)), expected);
            }
        }
    }
    EXPECT_EQ(PluralRules::category(Language::RU, static_cast<const BigNumber*>(nullptr)), MANY);
}

TEST(PluralRulesTest, CategoriesPickTheCatalogueFormsInHeaderOrder) {
    // The index a category takes must be the one the Plural-Forms header computes.
    const struct {
        Language language;
        const char* n;
        int index;
    } cases[] = {
        {Language::EN, "1", 0},  {Language::EN, "0", 1},       {Language::DE, "2", 1},
        {Language::FR, "0", 0},  {Language::FR, "1000000", 1}, {Language::FR, "2", 2},
        {Language::ES, "1", 0},  {Language::ES, "3000000", 1}, {Language::ES, "0", 2},
        {Language::RU, "21", 0}, {Language::RU, "22", 1},      {Language::RU, "25", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Languages::code(c.language)) + " " + c.n);
        const int index = PluralRules::formIndex(c.language, PluralRules::category(c.language, c.n));
        EXPECT_EQ(index, c.index);
        EXPECT_LT(index, PluralRules::formCount(c.language));
        EXPECT_NE(std::string(PluralRules::header(c.language))
                      .find("nplurals=" + std::to_string(PluralRules::formCount(c.language))),
                  std::string::npos);
    }
}

}  // namespace
