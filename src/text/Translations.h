#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "numeric/Notation.h"
#include "text/Catalogue.h"
#include "text/Language.h"
#include "text/PluralRules.h"

class BigNumber;

// The language the game speaks and its catalogue. The code and the design tables hold the English
// texts; every other language is looked up by them, falling back to English (logged once per
// text) where its catalogue has no translation.
class Translations {
public:
    static Translations* getInstance();
    static void destroyInstance();

    // Loads the language's catalogue, "i18n/CODE.mo" through FileUtils (English needs none), and
    // chooses the language's art (LanguageArt). A catalogue that is missing or damaged is logged,
    // and the game then shows English, words and art.
    bool setLanguage(Language language);
    Language getLanguage() const { return language_; }
    const Catalogue& getCatalogue() const { return catalogue_; }

    std::string translate(std::string_view context, std::string_view english);
    // The form for a whole number given by its decimal digits.
    std::string translatePlural(std::string_view context, std::string_view singular, std::string_view plural,
                                const std::string& digits);
    // The form for the categories the language and English give the count.
    std::string translatePlural(std::string_view context, std::string_view singular, std::string_view plural,
                                PluralCategory category, PluralCategory englishCategory);

private:
    Translations() = default;
    void missing(std::string_view context, std::string_view english);

    Language language_ = Language::EN;
    Catalogue catalogue_;
    std::unordered_set<std::string> logged_;
};

// The marks of the texts the player sees. The catalogue check finds every text by these names
// (a literal first argument, or the context first for trc and trnc), so a text shown without one
// of them is never translated. Design-table texts go through trc with their table's context.
std::string tr(const char* english);
std::string trc(const char* context, const std::string& english);
std::string trn(const char* singular, const char* plural, unsigned long long n);
std::string trn(const char* singular, const char* plural, const BigNumber* n);
// For a noun after an amount shown in a notation: "{count} times" with "12 Thousands" as the
// count agrees with the scale word, not with the number (LocalNumbers::shownCategory).
std::string trn(const char* singular, const char* plural, const BigNumber* n, Notation notation);
std::string trnc(const char* context, const char* singular, const char* plural, unsigned long long n);

// Marks a text kept in a table of the code and translated where it is shown, tr(row.title): the
// catalogue check finds it here, the language in force when it is drawn.
constexpr const char* trMark(const char* english) {
    return english;
}

// Each {name} of the text replaced by its value; a name without a value stays as it is.
// fill(tr("You need: $ {price}"), {{"price", shown}}).
std::string fill(std::string_view text,
                 std::initializer_list<std::pair<std::string_view, std::string>> values);
