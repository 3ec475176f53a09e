#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The languages the game is written in. English is the language of the code and the design
// tables; the others come from the catalogues.
enum class Language { EN = 0, DE, FR, ES, RU };

namespace Languages {

// Every language, in the order the settings board and the usage text list them.
const std::vector<Language>& all();

// "en", "de", "fr", "es", "ru": the catalogue's file name and the --language value.
const char* code(Language language);

// The language of a code as typed on the command line or kept in the settings: one of the codes,
// upper or lower case. Nothing for anything else, so the caller can stop with usageError().
std::optional<Language> parse(std::string_view code);

// The usage error for a code that names no language: "unknown language 'xx' (the languages are
// en, de, fr, es, ru)".
std::string usageError(std::string_view code);

// The first of the system's preferred locales, best first, that the game speaks; English when none
// does. A locale is "de", "de-CH", "de_CH.UTF-8" or "DE" (SDL_GetPreferredLocales gives language
// and country apart, navigator.languages joins them with '-'); only its language part counts.
Language preferred(const std::vector<std::string>& locales);

}  // namespace Languages
