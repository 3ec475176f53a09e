#include "text/PluralRules.h"

#include <memory>

#include "numeric/BigNumber.h"

namespace PluralRules {

PluralCategory category(Language language, const std::string& digits) {
    const size_t first = digits.find_first_not_of('0');
    const bool zero = first == std::string::npos;
    const std::string significant = zero ? "0" : digits.substr(first);
    // n % 1000000 is all the rules below ever look at, besides "is it 0" and "is it 1".
    unsigned long last6 = 0;
    for (size_t i = significant.size() > 6 ? significant.size() - 6 : 0; i < significant.size(); ++i) {
        const char c = significant[i];
        last6 = last6 * 10 + (c >= '0' && c <= '9' ? unsigned(c - '0') : 0);
    }
    const bool isOne = significant == "1";
    const bool wholeMillions = !zero && last6 == 0;
    const unsigned long mod10 = last6 % 10, mod100 = last6 % 100;
    switch (language) {
        case Language::EN:
        case Language::DE:
            return isOne ? PluralCategory::ONE : PluralCategory::OTHER;
        case Language::FR:
            if (zero || isOne) return PluralCategory::ONE;
            return wholeMillions ? PluralCategory::MANY : PluralCategory::OTHER;
        case Language::ES:
            if (isOne) return PluralCategory::ONE;
            return wholeMillions ? PluralCategory::MANY : PluralCategory::OTHER;
        case Language::RU:
            if (mod10 == 1 && mod100 != 11) return PluralCategory::ONE;
            if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14)) return PluralCategory::FEW;
            return PluralCategory::MANY;
    }
    return PluralCategory::OTHER;
}

PluralCategory category(Language language, unsigned long long n) {
    return category(language, std::to_string(n));
}

PluralCategory category(Language language, const BigNumber* n) {
    if (!n) return category(language, std::string("0"));
    std::unique_ptr<char[]> digits(n->toString());
    return category(language, std::string(digits.get()));
}

int formCount(Language language) {
    return language == Language::EN || language == Language::DE ? 2 : 3;
}

int formIndex(Language language, PluralCategory category) {
    if (category == PluralCategory::ONE) return 0;
    if (formCount(language) == 2) return 1;
    if (language == Language::RU) return category == PluralCategory::FEW ? 1 : 2;
    return category == PluralCategory::MANY ? 1 : 2;
}

const char* header(Language language) {
    switch (language) {
        case Language::EN:
        case Language::DE:
            return "nplurals=2; plural=(n != 1);";
        case Language::FR:
            return "nplurals=3; plural=(n == 0 || n == 1) ? 0 : (n % 1000000 == 0) ? 1 : 2;";
        case Language::ES:
            return "nplurals=3; plural=(n == 1) ? 0 : (n != 0 && n % 1000000 == 0) ? 1 : 2;";
        case Language::RU:
            return "nplurals=3; plural=(n % 10 == 1 && n % 100 != 11) ? 0 : (n % 10 >= 2 && n % 10 <= 4 && "
                   "(n % 100 < 12 || n % 100 > 14)) ? 1 : 2;";
    }
    return "";
}

}  // namespace PluralRules
