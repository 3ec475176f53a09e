#pragma once

#include <string>
#include <vector>

#include "text/Language.h"

// Which language the game speaks at start: --language for this run, else the one chosen on the
// settings board, else the system's first preferred language the game speaks, else English.
namespace LanguageChoice {

// The language of --language ("" for none), kept for the launch.
void setForced(const std::string& code);

// The language by those rules, given the system's preferred locales.
Language pick(const std::string& forced, const std::string& saved, const std::vector<std::string>& system);

// The system's preferred locales, best first (SDL_GetPreferredLocales; in the browser SDL reads
// navigator.languages).
std::vector<std::string> systemLocales();

// Picks the language for the current settings and the system and loads its catalogue.
void applyAtStart();

}  // namespace LanguageChoice
