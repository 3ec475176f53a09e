#include "text/LocalNumbers.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "numeric/BigNumber.h"
#include "numeric/NumberNotation.h"
#include "text/PluralRules.h"

namespace {

// A scale word in each plural category the language uses; the unused ones are never read.
struct ScaleWord {
    const char* one;
    const char* few;
    const char* many;
    const char* other;
};

constexpr int LAST_SCALE = 8;  // 10^24, the last word; above it the leading part grows

// Scale k stands for 10^(3k). English keeps the game's own words: always plural, the last one
// singular. French and Spanish put "de" before the word after whole millions ("1 000 000 de ...").
const ScaleWord SCALES[][LAST_SCALE] = {
    // en
    {{"Thousands", "", "", "Thousands"},
     {"Millions", "", "", "Millions"},
     {"Billions", "", "", "Billions"},
     {"Trillions", "", "", "Trillions"},
     {"Quadrillions", "", "", "Quadrillions"},
     {"Quintillions", "", "", "Quintillions"},
     {"Sextillions", "", "", "Sextillions"},
     {"Septillion", "", "", "Septillion"}},
    // de, long scale
    {{"Tausend", "", "", "Tausend"},
     {"Million", "", "", "Millionen"},
     {"Milliarde", "", "", "Milliarden"},
     {"Billion", "", "", "Billionen"},
     {"Billiarde", "", "", "Billiarden"},
     {"Trillion", "", "", "Trillionen"},
     {"Trilliarde", "", "", "Trilliarden"},
     {"Quadrillion", "", "", "Quadrillionen"}},
    // fr, long scale; "mille" never takes an s
    {{"mille", "", "mille", "mille"},
     {"million", "", "de millions", "millions"},
     {"milliard", "", "de milliards", "milliards"},
     {"billion", "", "de billions", "billions"},
     {"billiard", "", "de billiards", "billiards"},
     {"trillion", "", "de trillions", "trillions"},
     {"trilliard", "", "de trilliards", "trilliards"},
     {"quadrillion", "", "de quadrillions", "quadrillions"}},
    // es, long scale: a thousand millions has no word of its own in common use
    {{"mil", "", "mil", "mil"},
     {"millón", "", "de millones", "millones"},
     {"mil millones", "", "de mil millones", "mil millones"},
     {"billón", "", "de billones", "billones"},
     {"mil billones", "", "de mil billones", "mil billones"},
     {"trillón", "", "de trillones", "trillones"},
     {"mil trillones", "", "de mil trillones", "mil trillones"},
     {"cuatrillón", "", "de cuatrillones", "cuatrillones"}},
    // ru, short scale
    {{"тысяча", "тысячи", "тысяч", "тысяч"},
     {"миллион", "миллиона", "миллионов", "миллионов"},
     {"миллиард", "миллиарда", "миллиардов", "миллиардов"},
     {"триллион", "триллиона", "триллионов", "триллионов"},
     {"квадриллион", "квадриллиона", "квадриллионов", "квадриллионов"},
     {"квинтиллион", "квинтиллиона", "квинтиллионов", "квинтиллионов"},
     {"секстиллион", "секстиллиона", "секстиллионов", "секстиллионов"},
     {"септиллион", "септиллиона", "септиллионов", "септиллионов"}},
};

// The legend names every unit the letters notation has, 10^3 (K) to 10^96 (as); the other notations'
// legends stop at 10^39 (D), as the shipped one does.
constexpr int LEGEND_ROWS = 32;

const char* const LEGEND_NAMES[][LEGEND_ROWS] = {
    {},  // English: the shipped legend
    {"Eintausend",
     "Eine Million",
     "Eine Milliarde",
     "Eine Billion",
     "Eine Billiarde",
     "Eine Trillion",
     "Eine Trilliarde",
     "Eine Quadrillion",
     "Eine Quadrilliarde",
     "Eine Quintillion",
     "Eine Quintilliarde",
     "Eine Sextillion",
     "Eine Sextilliarde",
     "Eine Septillion",
     "Eine Septilliarde",
     "Eine Oktillion",
     "Eine Oktilliarde",
     "Eine Nonillion",
     "Eine Nonilliarde",
     "Eine Dezillion",
     "Eine Dezilliarde",
     "Eine Undezillion",
     "Eine Undezilliarde",
     "Eine Duodezillion",
     "Eine Duodezilliarde",
     "Eine Tredezillion",
     "Eine Tredezilliarde",
     "Eine Quattuordezillion",
     "Eine Quattuordezilliarde",
     "Eine Quindezillion",
     "Eine Quindezilliarde",
     "Eine Sedezillion"},
    {"Mille",
     "Un million",
     "Un milliard",
     "Un billion",
     "Un billiard",
     "Un trillion",
     "Un trilliard",
     "Un quadrillion",
     "Un quadrilliard",
     "Un quintillion",
     "Un quintilliard",
     "Un sextillion",
     "Un sextilliard",
     "Un septillion",
     "Un septilliard",
     "Un octillion",
     "Un octilliard",
     "Un nonillion",
     "Un nonilliard",
     "Un décillion",
     "Un décilliard",
     "Un undécillion",
     "Un undécilliard",
     "Un duodécillion",
     "Un duodécilliard",
     "Un trédécillion",
     "Un trédécilliard",
     "Un quattuordécillion",
     "Un quattuordécilliard",
     "Un quindécillion",
     "Un quindécilliard",
     "Un sexdécillion"},
    {"Mil",
     "Un millón",
     "Mil millones",
     "Un billón",
     "Mil billones",
     "Un trillón",
     "Mil trillones",
     "Un cuatrillón",
     "Mil cuatrillones",
     "Un quintillón",
     "Mil quintillones",
     "Un sextillón",
     "Mil sextillones",
     "Un septillón",
     "Mil septillones",
     "Un octillón",
     "Mil octillones",
     "Un nonillón",
     "Mil nonillones",
     "Un decillón",
     "Mil decillones",
     "Un undecillón",
     "Mil undecillones",
     "Un duodecillón",
     "Mil duodecillones",
     "Un tredecillón",
     "Mil tredecillones",
     "Un cuatordecillón",
     "Mil cuatordecillones",
     "Un quindecillón",
     "Mil quindecillones",
     "Un sexdecillón"},
    {"Одна тысяча",
     "Один миллион",
     "Один миллиард",
     "Один триллион",
     "Один квадриллион",
     "Один квинтиллион",
     "Один секстиллион",
     "Один септиллион",
     "Один октиллион",
     "Один нониллион",
     "Один дециллион",
     "Один ундециллион",
     "Один дуодециллион",
     "Один тредециллион",
     "Один кваттуордециллион",
     "Один квиндециллион",
     "Один сексдециллион",
     "Один септендециллион",
     "Один октодециллион",
     "Один новемдециллион",
     "Один вигинтиллион",
     "Один унвигинтиллион",
     "Один дуовигинтиллион",
     "Один тревигинтиллион",
     "Один кваттуорвигинтиллион",
     "Один квинвигинтиллион",
     "Один сексвигинтиллион",
     "Один септенвигинтиллион",
     "Один октовигинтиллион",
     "Один новемвигинтиллион",
     "Один тригинтиллион",
     "Один унтригинтиллион"},
};

// The units of the shipped legend's rows, in order ("K", ..., "D", "aa", ...): each row starts
// with "1", its unit and a tab.
std::vector<std::string> legendUnits(Notation notation) {
    std::vector<std::string> units;
    const std::string shipped = NumberNotation::legendText(notation);
    for (size_t at = shipped.find('\n'); at != std::string::npos && at + 1 < shipped.size();
         at = shipped.find('\n', at + 1)) {
        const size_t tab = shipped.find('\t', at + 1);
        if (tab == std::string::npos) break;
        units.push_back(shipped.substr(at + 2, tab - at - 2));
    }
    return units;
}

int index(Language language) {
    return static_cast<int>(language);
}

std::string digitsOf(const BigNumber* number) {
    std::unique_ptr<char[]> text(number->toString());
    // The words show every counted digit, leading zeros of a number read from text included, as
    // BigNumber::display() does.
    return text ? text.get() : "0";
}

const char* scaleWord(const ScaleWord& word, PluralCategory category) {
    switch (category) {
        case PluralCategory::ONE:
            return word.one;
        case PluralCategory::FEW:
            return word.few;
        case PluralCategory::MANY:
            return word.many;
        case PluralCategory::OTHER:
            return word.other;
    }
    return word.other;
}

BigNumber* powerOfTen(int exponent) {
    BigNumber* number = BigNumber::create();
    number->initialize(("1" + std::string(size_t(exponent), '0')).c_str());
    return number;
}

}  // namespace

namespace LocalNumbers {

const char* groupSeparator(Language language) {
    switch (language) {
        case Language::EN:
            return ",";
        case Language::DE:
        case Language::ES:
            return ".";
        case Language::FR:
            return "\u202F";
        case Language::RU:
            return "\u00A0";
    }
    return ",";
}

const char* decimalMark(Language language) {
    return language == Language::EN ? "." : ",";
}

std::string grouped(const std::string& digits, Language language) {
    const size_t n = digits.size();
    if (language == Language::ES && n <= 4) return digits;
    const std::string separator = groupSeparator(language);
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string decimal(double value, int decimals, Language language) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals < 0 ? 0 : decimals, value);
    std::string text = buffer;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    const size_t point = text.find('.');
    std::string out = grouped(text.substr(0, point), language);
    if (point != std::string::npos) out += decimalMark(language) + text.substr(point + 1);
    return negative ? "-" + out : out;
}

std::string words(const BigNumber* number, Language language) {
    if (!number) return "0";
    const std::string digits = digitsOf(number);
    const int n = static_cast<int>(digits.size());
    // Each scale word covers three digit counts; from 27 digits on the last word takes it all.
    int scale = n <= 5 ? 0 : (n - 3) / 3;
    if (scale > LAST_SCALE) scale = LAST_SCALE;
    const std::string lead = digits.substr(0, size_t(n - 3 * scale));
    std::string out = grouped(lead, language);
    if (scale > 0) {
        const PluralCategory category = PluralRules::category(language, lead);
        out += std::string(" ") + scaleWord(SCALES[index(language)][scale - 1], category);
    }
    return out;
}

std::string text(const BigNumber* number, Notation notation, Language language) {
    if (notation == Notation::WORDS) return words(number, language);
    return NumberNotation::text(number, notation);
}

PluralCategory shownCategory(const BigNumber* number, Notation notation, Language language) {
    if (!number) return PluralRules::category(language, std::string("0"));
    std::string digits = digitsOf(number);
    const size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    const int n = static_cast<int>(digits.size());
    // Scale k: 10^(3k) is the unit the amount is shown in; 0 when it is shown in full.
    int scale = 0;
    if (notation == Notation::WORDS) {
        scale = n <= 5 ? 0 : std::min((n - 3) / 3, LAST_SCALE);
    } else if (n > 3) {
        scale = (n - 1) / 3;
    }
    if (scale == 0) return PluralRules::category(language, digits);
    switch (language) {
        case Language::RU:
            return PluralCategory::MANY;
        case Language::FR:
        case Language::ES:
            return scale >= 2 ? PluralCategory::MANY : PluralCategory::OTHER;
        default:
            return PluralCategory::OTHER;
    }
}

std::string legend(Notation notation, Language language, const std::string& title) {
    // English is the shipped legend itself, with every unit the letters notation has.
    if (language == Language::EN) {
        const std::string shipped = NumberNotation::legendText(notation);
        return title + shipped.substr(shipped.find('\n'));
    }
    std::string out = title + "\n";
    const std::vector<std::string> units = legendUnits(notation);
    for (size_t row = 0; row < units.size() && row < size_t(LEGEND_ROWS); ++row) {
        std::string value;
        if (notation == Notation::WORDS || notation == Notation::LETTERS) {
            value = grouped("1000", language);
            if (row > 0) value += units[row - 1];
        } else {
            value = NumberNotation::text(powerOfTen(3 * int(row + 1)), notation);
        }
        out += "1" + units[row] + "\t=\t" + value + "\t=\t" + LEGEND_NAMES[index(language)][row] + "\n";
    }
    return out;
}

}  // namespace LocalNumbers
