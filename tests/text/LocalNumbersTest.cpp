#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "numeric/BigNumber.h"
#include "numeric/NumberNotation.h"
#include "support/Numbers.h"
#include "support/TestEnv.h"
#include "text/LocalNumbers.h"

namespace {

using testenv::num;

class LocalNumbersTest : public testenv::EngineTest {};

const std::string NNBSP = "\u202F";  // French groups
const std::string NBSP = "\u00A0";   // Russian groups

std::string zeros(int count) {
    return std::string(size_t(count), '0');
}
std::string nines(int count) {
    return std::string(size_t(count), '9');
}

TEST_F(LocalNumbersTest, EnglishWordsAreExactlyTheGameDisplay) {
    std::vector<std::string> values = {"0",      "7",          "999",      "1000",          "99999",
                                       "100000", "123456",     "12345678", "100000000",     "1000000000",
                                       "007",    "0001234567", nines(26),  "1" + zeros(26), "1" + zeros(30),
                                       nines(99)};
    std::mt19937 random(27);
    for (int i = 0; i < 200; ++i) {
        std::string digits(1, char('1' + random() % 9));
        const int length = int(random() % 99);
        for (int j = 0; j < length; ++j) digits += char('0' + random() % 10);
        values.push_back(digits);
    }
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        BigNumber* number = num(value);
        std::unique_ptr<char[]> shown(number->display());
        EXPECT_EQ(LocalNumbers::words(number, Language::EN), shown.get());
        EXPECT_EQ(LocalNumbers::text(number, Notation::WORDS, Language::EN),
                  NumberNotation::text(number, Notation::WORDS));
    }
}

struct WordsRow {
    std::string value, en, de, fr, es, ru;
};

TEST_F(LocalNumbersTest, WordsInEachLanguageFromOneToTheLargestAmount) {
    const WordsRow rows[] = {
        {"0", "0", "0", "0", "0", "0"},
        {"1", "1", "1", "1", "1", "1"},
        {"999", "999", "999", "999", "999", "999"},
        {"1000", "1,000", "1.000", "1" + NNBSP + "000", "1000", "1" + NBSP + "000"},
        {"12345", "12,345", "12.345", "12" + NNBSP + "345", "12.345", "12" + NBSP + "345"},
        {"100000", "100 Thousands", "100 Tausend", "100 mille", "100 mil", "100 тысяч"},
        {"101999", "101 Thousands", "101 Tausend", "101 mille", "101 mil", "101 тысяча"},
        {"102000", "102 Thousands", "102 Tausend", "102 mille", "102 mil", "102 тысячи"},
        {"111000", "111 Thousands", "111 Tausend", "111 mille", "111 mil", "111 тысяч"},
        {"1234567", "1,234 Thousands", "1.234 Tausend", "1" + NNBSP + "234 mille", "1234 mil",
         "1" + NBSP + "234 тысячи"},
        {"1234567890", "1,234 Millions", "1.234 Millionen", "1" + NNBSP + "234 millions", "1234 millones",
         "1" + NBSP + "234 миллиона"},
        {"21000000000", "21,000 Millions", "21.000 Millionen", "21" + NNBSP + "000 millions",
         "21.000 millones", "21" + NBSP + "000 миллионов"},
        {"121" + zeros(9), "121 Billions", "121 Milliarden", "121 milliards", "121 mil millones",
         "121 миллиард"},
        {"5" + zeros(18), "5,000 Quadrillions", "5.000 Billiarden", "5" + NNBSP + "000 billiards",
         "5000 mil billones", "5" + NBSP + "000 квадриллионов"},
        {"1" + zeros(30), "1,000,000 Septillion", "1.000.000 Quadrillionen",
         "1" + NNBSP + "000" + NNBSP + "000 de quadrillions", "1.000.000 de cuatrillones",
         "1" + NBSP + "000" + NBSP + "000 септиллионов"},
        {"1000001" + zeros(24), "1,000,001 Septillion", "1.000.001 Quadrillionen",
         "1" + NNBSP + "000" + NNBSP + "001 quadrillions", "1.000.001 cuatrillones",
         "1" + NBSP + "000" + NBSP + "001 септиллион"},
        {"1001" + zeros(24), "1,001 Septillion", "1.001 Quadrillionen", "1" + NNBSP + "001 quadrillions",
         "1001 cuatrillones", "1" + NBSP + "001 септиллион"},
        {"1" + zeros(98), "", "", "", "", ""},
    };
    for (const WordsRow& row : rows) {
        SCOPED_TRACE(row.value);
        BigNumber* number = num(row.value);
        if (row.en.empty()) {
            // The largest amounts: 75 leading digits in groups under the last word.
            auto lead = [](const std::string& separator) {
                std::string out = "100";
                for (int i = 0; i < 24; ++i) out += separator + "000";
                return out;
            };
            EXPECT_EQ(LocalNumbers::words(number, Language::EN), lead(",") + " Septillion");
            EXPECT_EQ(LocalNumbers::words(number, Language::DE), lead(".") + " Quadrillionen");
            EXPECT_EQ(LocalNumbers::words(number, Language::FR), lead(NNBSP) + " de quadrillions");
            EXPECT_EQ(LocalNumbers::words(number, Language::ES), lead(".") + " de cuatrillones");
            EXPECT_EQ(LocalNumbers::words(number, Language::RU), lead(NBSP) + " септиллионов");
            continue;
        }
        EXPECT_EQ(LocalNumbers::words(number, Language::EN), row.en);
        EXPECT_EQ(LocalNumbers::words(number, Language::DE), row.de);
        EXPECT_EQ(LocalNumbers::words(number, Language::FR), row.fr);
        EXPECT_EQ(LocalNumbers::words(number, Language::ES), row.es);
        EXPECT_EQ(LocalNumbers::words(number, Language::RU), row.ru);
    }
}

TEST_F(LocalNumbersTest, EachScaleWordStartsAtAHundredOfItsUnit) {
    // Scale k (10^3k) starts at 10^(3k+2); one below is 99,999 of the word before.
    const struct {
        Language language;
        std::string separator;
        std::vector<std::string> words;  // the form after 100 and after 99,999
    } languages[] = {
        {Language::EN,
         ",",
         {"Thousands", "Millions", "Billions", "Trillions", "Quadrillions", "Quintillions", "Sextillions",
          "Septillion"}},
        {Language::DE,
         ".",
         {"Tausend", "Millionen", "Milliarden", "Billionen", "Billiarden", "Trillionen", "Trilliarden",
          "Quadrillionen"}},
        {Language::FR,
         NNBSP,
         {"mille", "millions", "milliards", "billions", "billiards", "trillions", "trilliards",
          "quadrillions"}},
        {Language::ES,
         ".",
         {"mil", "millones", "mil millones", "billones", "mil billones", "trillones", "mil trillones",
          "cuatrillones"}},
        {Language::RU,
         NBSP,
         {"тысяч", "миллионов", "миллиардов", "триллионов", "квадриллионов", "квинтиллионов", "секстиллионов",
          "септиллионов"}},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(Languages::code(l.language));
        EXPECT_EQ(LocalNumbers::words(num(nines(5)), l.language), "99" + l.separator + "999");
        for (int k = 1; k <= 8; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(LocalNumbers::words(num("1" + zeros(3 * k + 2)), l.language),
                      "100 " + l.words[size_t(k - 1)]);
            if (k > 1) {
                EXPECT_EQ(LocalNumbers::words(num(nines(3 * k + 2)), l.language),
                          "99" + l.separator + "999 " + l.words[size_t(k - 2)]);
            }
        }
        // The last word keeps the growing leading part.
        EXPECT_EQ(LocalNumbers::words(num(nines(30)), l.language), "999" + l.separator + "999 " + l.words[7]);
    }
}

TEST(LocalNumbersMarksTest, GroupsAndDecimalsFollowEachLanguage) {
    const struct {
        Language language;
        std::string digits, grouped;
        double value;
        int decimals;
        std::string decimal;
    } cases[] = {
        {Language::EN, "1234567", "1,234,567", 1234.5, 2, "1,234.50"},
        {Language::DE, "1234567", "1.234.567", 1234.5, 2, "1.234,50"},
        {Language::FR, "1234567", "1" + NNBSP + "234" + NNBSP + "567", 0.125, 2, "0,12"},
        {Language::ES, "1234", "1234", 1234.5, 1, "1234,5"},
        {Language::ES, "12345", "12.345", 12345.0, 0, "12.345"},
        {Language::RU, "1234567", "1" + NBSP + "234" + NBSP + "567", 10.0, 2, "10,00"},
        {Language::EN, "12", "12", -2.5, 1, "-2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Languages::code(c.language)) + " " + c.digits);
        EXPECT_EQ(LocalNumbers::grouped(c.digits, c.language), c.grouped);
        EXPECT_EQ(LocalNumbers::decimal(c.value, c.decimals, c.language), c.decimal);
    }
}

TEST_F(LocalNumbersTest, OtherNotationsAreTheSameInEveryLanguage) {
    BigNumber* number = num("1234567890123");
    for (Notation notation : {Notation::LETTERS, Notation::SCIENTIFIC, Notation::ENGINEERING}) {
        for (Language language : Languages::all()) {
            EXPECT_EQ(LocalNumbers::text(number, notation, language), NumberNotation::text(number, notation));
        }
    }
}

TEST_F(LocalNumbersTest, TheEnglishLegendIsTheShippedOneInEveryNotation) {
    for (Notation notation :
         {Notation::WORDS, Notation::LETTERS, Notation::SCIENTIFIC, Notation::ENGINEERING}) {
        EXPECT_EQ(LocalNumbers::legend(notation, Language::EN, "Legend of Large Numbers"),
                  NumberNotation::legendText(notation));
    }
}

TEST_F(LocalNumbersTest, TheLegendNamesTheNumbersInTheLanguage) {
    const std::string de = LocalNumbers::legend(Notation::WORDS, Language::DE, "Große Zahlen");
    EXPECT_EQ(de.substr(0, de.find('\n', de.find('\n', de.find('\n') + 1) + 1) + 1),
              "Große Zahlen\n1K\t=\t1.000\t=\tEintausend\n1M\t=\t1.000K\t=\tEine Million\n");
    EXPECT_NE(de.find("1B\t=\t1.000M\t=\tEine Milliarde\n1T\t=\t1.000B\t=\tEine Billion\n"),
              std::string::npos);
    EXPECT_NE(de.find("\n1D\t=\t1.000U\t=\tEine Sextilliarde\n"), std::string::npos);
    const std::string es = LocalNumbers::legend(Notation::SCIENTIFIC, Language::ES, "Números grandes");
    EXPECT_NE(es.find("\n1K\t=\t1.00e3\t=\tMil\n"), std::string::npos);
    EXPECT_NE(es.find("\n1B\t=\t1.00e9\t=\tMil millones\n"), std::string::npos);
    const std::string ru = LocalNumbers::legend(Notation::WORDS, Language::RU, "Большие числа");
    EXPECT_NE(ru.find("\n1K\t=\t1" + NBSP + "000\t=\tОдна тысяча\n"), std::string::npos);
    EXPECT_EQ(std::count(ru.begin(), ru.end(), '\n'), 14);
}

// The letters legend has a row for every unit up to the largest money (aa = 1.000D ... as), named
// in the language's own scale; every notation's legend has as many rows as the English one.
TEST_F(LocalNumbersTest, EveryLanguagesLegendHasTheRowsOfTheEnglishOne) {
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            out.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return out;
    };
    struct Row {
        Language language;
        size_t row;
        std::string line;
    };
    const Row rows[] = {
        {Language::DE, 13, "1D\t=\t1.000U\t=\tEine Sextilliarde"},
        {Language::DE, 14, "1aa\t=\t1.000D\t=\tEine Septillion"},
        {Language::DE, 15, "1ab\t=\t1.000aa\t=\tEine Septilliarde"},
        {Language::DE, 32, "1as\t=\t1.000ar\t=\tEine Sedezillion"},
        {Language::FR, 14, "1aa\t=\t1" + NNBSP + "000D\t=\tUn septillion"},
        {Language::FR, 31, "1ar\t=\t1" + NNBSP + "000aq\t=\tUn quindécilliard"},
        {Language::FR, 32, "1as\t=\t1" + NNBSP + "000ar\t=\tUn sexdécillion"},
        {Language::ES, 14, "1aa\t=\t1000D\t=\tUn septillón"},
        {Language::ES, 15, "1ab\t=\t1000aa\t=\tMil septillones"},
        {Language::ES, 32, "1as\t=\t1000ar\t=\tUn sexdecillón"},
        {Language::RU, 14, "1aa\t=\t1" + NBSP + "000D\t=\tОдин тредециллион"},
        {Language::RU, 21, "1ah\t=\t1" + NBSP + "000ag\t=\tОдин вигинтиллион"},
        {Language::RU, 32, "1as\t=\t1" + NBSP + "000ar\t=\tОдин унтригинтиллион"},
    };
    for (const Row& row : rows) {
        const std::vector<std::string> legend =
            lines(LocalNumbers::legend(Notation::LETTERS, row.language, "T"));
        ASSERT_EQ(legend.size(), 33u) << Languages::code(row.language);
        EXPECT_EQ(legend[row.row], row.line) << Languages::code(row.language) << " row " << row.row;
    }
    for (Notation notation :
         {Notation::WORDS, Notation::LETTERS, Notation::SCIENTIFIC, Notation::ENGINEERING}) {
        const size_t english = lines(NumberNotation::legendText(notation)).size();
        for (Language language : Languages::all())
            EXPECT_EQ(lines(LocalNumbers::legend(notation, language, "T")).size(), english)
                << Languages::code(language) << " " << int(notation);
    }
    EXPECT_EQ(lines(LocalNumbers::legend(Notation::SCIENTIFIC, Language::FR, "T"))[13],
              "1D\t=\t1.00e39\t=\tUn sextilliard");
}

}  // namespace
