#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "data/Settings.h"
#include "genre/SettingsFixture.h"
#include "numeric/BigNumber.h"
#include "numeric/NumberNotation.h"
#include "screens/ConversionLayer.h"
#include "screens/ScreenUtils.h"
#include "support/Numbers.h"
#include "support/TestEnv.h"

namespace {

using testenv::num;

using NumberNotationTest = genretest::FreshSettingsTest;

TEST_F(NumberNotationTest, EachNotationShowsThreeSignificantDigitsCutNotRounded) {
    const struct {
        const char* value;
        const char* letters;
        const char* scientific;
        const char* engineering;
    } cases[] = {
        {"0", "0", "0", "0"},
        {"999", "999", "999", "999"},
        {"1000", "1K", "1.00e3", "1.00e3"},
        {"12345", "12.3K", "1.23e4", "12.3e3"},
        {"999999", "999K", "9.99e5", "999e3"},
        {"1234567", "1.23M", "1.23e6", "1.23e6"},
        {"2000000000", "2B", "2.00e9", "2.00e9"},
        {"20000000000", "20B", "2.00e10", "20.0e9"},
        {"200000000000", "200B", "2.00e11", "200e9"},
        {"1050000000000", "1.05T", "1.05e12", "1.05e12"},
        {"1000000000000000000000000000000000000000", "1D", "1.00e39", "1.00e39"},
        // Past D two small letters count on, as far as money goes (99 digits).
        {"1000000000000000000000000000000000000000000", "1aa", "1.00e42", "1.00e42"},
        {"1000000000000000000000000000000000000000000000", "1ab", "1.00e45", "1.00e45"},
        {"123456789012345678901234567890123456789012345678901234567890", "123af", "1.23e59", "123e57"},
        {"99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9",
         "999as", "9.99e98", "999e96"},
        // Leading zeros read from a text show nothing.
        {"0001500", "1.5K", "1.50e3", "1.50e3"},
    };
    for (const auto& c : cases) {
        BigNumber* n = num(c.value);
        EXPECT_EQ(NumberNotation::text(n, Notation::LETTERS), c.letters) << c.value;
        EXPECT_EQ(NumberNotation::text(n, Notation::SCIENTIFIC), c.scientific) << c.value;
        EXPECT_EQ(NumberNotation::text(n, Notation::ENGINEERING), c.engineering) << c.value;
    }
    for (Notation notation :
         {Notation::WORDS, Notation::LETTERS, Notation::SCIENTIFIC, Notation::ENGINEERING})
        EXPECT_EQ(NumberNotation::text(nullptr, notation), "0");
}

TEST_F(NumberNotationTest, TheDefaultShowsEveryAmountExactlyAsTheGameAlwaysDid) {
    // A fixed seed gives the same 300 numbers in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string digits(1 + random() % 60, '0');
        for (char& d : digits) d = char('0' + random() % 10);
        // A longer number must not start with zero, or it would be shorter than the drawn length.
        // A lone 0 is left in as a valid amount.
        if (digits.size() > 1 && digits[0] == '0') digits[0] = '7';
        BigNumber* n = num(digits);
        // The array from display() is released here with delete[].
        std::unique_ptr<char[]> shown(n->display());
        EXPECT_EQ(Utils::displayText(n), shown.get()) << digits;
    }
    EXPECT_EQ(Utils::displayText(num("2000000000")), "2,000 Millions");
    EXPECT_EQ(NumberNotation::legendText(Notation::WORDS), ConversionLayer::LEGEND_TEXT);
}

TEST_F(NumberNotationTest, TheShownTextFollowsTheChosenNotation) {
    BigNumber* n = num("2000000000");
    const std::pair<Notation, const char*> choices[] = {{Notation::LETTERS, "2B"},
                                                        {Notation::SCIENTIFIC, "2.00e9"},
                                                        {Notation::ENGINEERING, "2.00e9"},
                                                        {Notation::WORDS, "2,000 Millions"}};
    for (auto [notation, expected] : choices) {
        SettingsStore::current().notation = notation;
        EXPECT_EQ(Utils::displayText(n), expected);
    }
}

TEST_F(NumberNotationTest, TheLegendShowsEachUnitInTheChosenNotation) {
    const std::string scientific = NumberNotation::legendText(Notation::SCIENTIFIC);
    EXPECT_EQ(scientific.rfind("Legend of Large Numbers\n1K\t=\t1.00e3\t=\tOne Thousand\n", 0), 0u)
        << scientific;
    EXPECT_NE(scientific.find("1D\t=\t1.00e39\t=\tOne Duodecillion\n"), std::string::npos);
    // The letters' legend is the shipped one, then every two-letter unit up to the largest money.
    const std::string letters = NumberNotation::legendText(Notation::LETTERS);
    EXPECT_EQ(letters.rfind(ConversionLayer::LEGEND_TEXT, 0), 0u) << letters;
    EXPECT_NE(letters.find("\n1aa\t=\t1,000D\t=\tOne Tredecillion\n"), std::string::npos) << letters;
    const std::string last = "1as\t=\t1,000ar\t=\tOne Untrigintillion\n";
    EXPECT_EQ(letters.substr(letters.size() - last.size()), last);
    EXPECT_EQ(NumberNotation::example(Notation::ENGINEERING), "2.00e9 / 20.0e9");
}

}  // namespace
