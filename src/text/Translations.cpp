#include "text/Translations.h"

#include <cctype>
#include <memory>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "numeric/BigNumber.h"
#include "text/LanguageArt.h"
#include "text/LocalNumbers.h"
#include "text/PluralRules.h"

namespace {

Translations* instance = nullptr;

}  // namespace

Translations* Translations::getInstance() {
    if (!instance) instance = new Translations();
    return instance;
}

void Translations::destroyInstance() {
    delete instance;
    instance = nullptr;
    LanguageArt::use(Language::EN);
}

bool Translations::setLanguage(Language language) {
    language_ = language;
    catalogue_.clear();
    logged_.clear();
    // The pictures speak English with the texts when the catalogue cannot be had.
    LanguageArt::use(Language::EN);
    if (language == Language::EN) return true;
    const std::string name = std::string("i18n/") + Languages::code(language) + ".mo";
    bool ok = false;
    const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(name, &ok);
    if (!ok || !catalogue_.load(bytes)) {
        engine::log("Translations: no catalogue %s, showing English", name.c_str());
        return false;
    }
    LanguageArt::use(language);
    if (catalogue_.pluralFormCount() != PluralRules::formCount(language)) {
        engine::log("Translations: %s has %d plural forms, not %d; its plurals are shown in English",
                    name.c_str(), catalogue_.pluralFormCount(), PluralRules::formCount(language));
    }
    return true;
}

void Translations::missing(std::string_view context, std::string_view english) {
    // Digits and signs ("0", "$ 0") read the same in every language.
    bool words = false;
    for (char c : english) words = words || std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80);
    if (!words) return;
    std::string key(context);
    key += '\4';
    key += english;
    if (!logged_.insert(key).second) return;
    const std::string text(english);
    engine::log("Translations: no %s for \"%s\"%s%s", Languages::code(language_), text.c_str(),
                context.empty() ? "" : " in ", std::string(context).c_str());
}

std::string Translations::translate(std::string_view context, std::string_view english) {
    if (language_ == Language::EN || english.empty()) return std::string(english);
    if (const std::string* text = catalogue_.find(context, english)) return *text;
    missing(context, english);
    return std::string(english);
}

std::string Translations::translatePlural(std::string_view context, std::string_view singular,
                                          std::string_view plural, const std::string& digits) {
    return translatePlural(context, singular, plural, PluralRules::category(language_, digits),
                           PluralRules::category(Language::EN, digits));
}

std::string Translations::translatePlural(std::string_view context, std::string_view singular,
                                          std::string_view plural, PluralCategory category,
                                          PluralCategory englishCategory) {
    const std::string_view english = englishCategory == PluralCategory::ONE ? singular : plural;
    if (language_ == Language::EN) return std::string(english);
    if (catalogue_.pluralFormCount() == PluralRules::formCount(language_)) {
        if (const std::string* text =
                catalogue_.findPlural(context, singular, PluralRules::formIndex(language_, category))) {
            return *text;
        }
    }
    missing(context, singular);
    return std::string(english);
}

std::string tr(const char* english) {
    return Translations::getInstance()->translate("", english ? english : "");
}

std::string trc(const char* context, const std::string& english) {
    return Translations::getInstance()->translate(context ? context : "", english);
}

std::string trn(const char* singular, const char* plural, unsigned long long n) {
    return Translations::getInstance()->translatePlural("", singular, plural, std::to_string(n));
}

std::string trn(const char* singular, const char* plural, const BigNumber* n) {
    std::string digits = "0";
    if (n) {
        std::unique_ptr<char[]> text(n->toString());
        digits = text.get();
    }
    return Translations::getInstance()->translatePlural("", singular, plural, digits);
}

std::string trn(const char* singular, const char* plural, const BigNumber* n, Notation notation) {
    Translations* translations = Translations::getInstance();
    return translations->translatePlural(
        "", singular, plural, LocalNumbers::shownCategory(n, notation, translations->getLanguage()),
        LocalNumbers::shownCategory(n, notation, Language::EN));
}

std::string trnc(const char* context, const char* singular, const char* plural, unsigned long long n) {
    return Translations::getInstance()->translatePlural(context ? context : "", singular, plural,
                                                        std::to_string(n));
}

std::string fill(std::string_view text,
                 std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        out += text.substr(at, open - at);
        const auto* value = values.begin();
        while (value != values.end() && value->first != name) ++value;
        if (value != values.end()) {
            out += value->second;
        } else {
            out += text.substr(open, close - open + 1);
        }
        at = close + 1;
    }
    out += text.substr(at);
    return out;
}
