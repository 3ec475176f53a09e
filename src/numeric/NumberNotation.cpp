#include "numeric/NumberNotation.h"

#include <memory>

#include "numeric/BigNumber.h"

namespace {

// The letters of the number legend: thousand (K) up to duodecillion (D); past it, two small
// letters count on (aa = 1,000D, ab = 1,000aa, ...) as far as money goes.
const char* const LETTERS[] = {"", "K", "M", "B", "T", "q", "Q", "s", "S", "O", "N", "d", "U", "D"};
constexpr int LAST_LETTER = 13;
// The group of the largest money: 99 digits.
constexpr int LAST_GROUP = (BIGNUMBER_MAX_DIGITS - 1) / 3;

const char* const LEGEND_NAMES[] = {"One Thousand",
                                    "One Million",
                                    "One Billion",
                                    "One Trillion",
                                    "One Quadrillion",
                                    "One Quintillion",
                                    "One Sextillion",
                                    "One Septillion",
                                    "One Octillion",
                                    "One Nonillion",
                                    "One Decillion",
                                    "One Undecillion",
                                    "One Duodecillion",
                                    "One Tredecillion",
                                    "One Quattuordecillion",
                                    "One Quindecillion",
                                    "One Sexdecillion",
                                    "One Septendecillion",
                                    "One Octodecillion",
                                    "One Novemdecillion",
                                    "One Vigintillion",
                                    "One Unvigintillion",
                                    "One Duovigintillion",
                                    "One Trevigintillion",
                                    "One Quattuorvigintillion",
                                    "One Quinvigintillion",
                                    "One Sexvigintillion",
                                    "One Septenvigintillion",
                                    "One Octovigintillion",
                                    "One Novemvigintillion",
                                    "One Trigintillion",
                                    "One Untrigintillion"};
static_assert(sizeof(LEGEND_NAMES) / sizeof(LEGEND_NAMES[0]) >= LAST_GROUP, "a name for every group");

// The unit of a group of three digits: "" for none, "K" ... "D", then "aa", "ab", ...
std::string unitOf(int group) {
    if (group <= LAST_LETTER) return LETTERS[group];
    const int index = group - LAST_LETTER - 1;
    return {char('a' + index / 26), char('a' + index % 26)};
}

const char* const WORDS_LEGEND =
    "Legend of Large Numbers\n1K\t=\t1,000\t=\tOne Thousand\n1M\t=\t1,000K\t=\tOne "
    "Million\n1B\t=\t1,000M\t=\tOne "
    "Billion\n1T\t=\t1,000B\t=\tOne Trillion\n1q\t=\t1,000T\t=\tOne Quadrillion\n1Q\t=\t1,000q\t=\tOne "
    "Quintillion\n1s\t=\t1,000Q\t=\tOne Sextillion\n1S\t=\t1,000s\t=\tOne Septillion\n1O\t=\t1,000S\t=\tOne "
    "Octillion\n1N\t=\t1,000O\t=\tOne Nonillion\n1d\t=\t1,000N\t=\tOne Decillion\n1U\t=\t1,000d\t=\tOne "
    "Undecillion\n1D\t=\t1,000U\t=\tOne Duodecillion\n";

std::string digitsOf(const BigNumber* number) {
    // toString() hands over a new[] buffer, so the array form of unique_ptr frees it with
    // delete[].
    std::unique_ptr<char[]> text(number->toString());
    std::string digits = text ? text.get() : "0";
    // A number read from a text with leading zeros counts them as digits; they show nothing.
    const size_t first = digits.find_first_not_of('0');
    // All zeros leave nothing to find, and one "0" is kept; "007" becomes "7".
    return first == std::string::npos ? "0" : digits.substr(first);
}

std::string grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits still to come form whole groups of three: "12345" gets
        // it at i = 2, giving "12,345". The i > 0 test keeps "123" from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The leading part followed by up to (3 - its length) more digits after a point, trailing zeros
// dropped: "2" + "000" -> "2", "1" + "234" -> "1.23".
std::string shortLead(const std::string& lead, const std::string& rest) {
    // More than three digits arrive here only when letters() has run out of suffixes, hence the
    // commas.
    if (lead.size() >= 3) return grouped(lead);
    std::string fraction = rest.substr(0, 3 - lead.size());
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? lead : lead + "." + fraction;
}

std::string letters(const std::string& digits) {
    const int n = static_cast<int>(digits.size());
    const int group = (n - 1) / 3;
    const size_t leadLength = size_t(n - 3 * group);
    return shortLead(digits.substr(0, leadLength), digits.substr(leadLength)) + unitOf(group);
}

// Mantissa with three significant digits: intDigits before the point, the rest after it.
std::string mantissa(const std::string& digits, size_t intDigits) {
    std::string out = digits.substr(0, intDigits);
    // Trailing zeros stay here, unlike in shortLead(), so "2000000000" gives "2.00".
    if (intDigits < 3) out += "." + digits.substr(intDigits, 3 - intDigits);
    return out;
}

std::string scientific(const std::string& digits) {
    return mantissa(digits, 1) + "e" + std::to_string(digits.size() - 1);
}

std::string engineering(const std::string& digits) {
    // The exponent is rounded down to a multiple of three, leaving 1 to 3 digits before the point:
    // 11 digits give 9 and two digits, as in "20.0e9".
    const size_t exponent = 3 * ((digits.size() - 1) / 3);
    return mantissa(digits, digits.size() - exponent) + "e" + std::to_string(exponent);
}

BigNumber* powerOfTen(int exponent) {
    BigNumber* number = BigNumber::create();
    // Built as text because the legend goes up to 10^39, too large for initialize(int). The
    // exponent must not be negative, since the cast would turn it into a huge length.
    number->initialize(("1" + std::string(size_t(exponent), '0')).c_str());
    return number;
}

}  // namespace

namespace NumberNotation {

std::string text(const BigNumber* number, Notation notation) {
    if (!number) return "0";
    if (notation == Notation::WORDS) {
        std::unique_ptr<char[]> shown(number->display());
        return shown ? shown.get() : "0";
    }
    const std::string digits = digitsOf(number);
    // The formatters rely on this exit: scientific() would turn "5" into "5.e0".
    if (digits.size() <= 3) return digits;
    switch (notation) {
        case Notation::LETTERS:
            return letters(digits);
        case Notation::SCIENTIFIC:
            return scientific(digits);
        case Notation::ENGINEERING:
            return engineering(digits);
        default:
            return digits;
    }
}

std::string legendText(Notation notation) {
    if (notation == Notation::WORDS) return WORDS_LEGEND;
    std::string legend = "Legend of Large Numbers\n";
    if (notation == Notation::LETTERS) {
        // Every unit the letters use, up to the largest money, each a thousand of the one before.
        for (int i = 1; i <= LAST_GROUP; ++i)
            legend += "1" + unitOf(i) + "\t=\t" + (i == 1 ? std::string("1,000") : "1,000" + unitOf(i - 1)) +
                      "\t=\t" + LEGEND_NAMES[i - 1] + "\n";
        return legend;
    }
    for (int i = 1; i <= LAST_LETTER; ++i) {
        legend += std::string("1") + LETTERS[i] + "\t=\t" + text(powerOfTen(3 * i), notation) + "\t=\t" +
                  LEGEND_NAMES[i - 1] + "\n";
    }
    return legend;
}

std::string example(Notation notation) {
    BigNumber* number = BigNumber::create();
    number->initialize("2000000000");
    // At two thousand million, scientific and engineering both read "2.00e9"; the tenfold sample
    // shows the difference, "20.0e9" against "2.00e10".
    if (notation != Notation::ENGINEERING) return text(number, notation);
    BigNumber* tenTimes = BigNumber::create();
    tenTimes->initialize("20000000000");
    return text(number, notation) + " / " + text(tenTimes, notation);
}

}  // namespace NumberNotation
