#include "app/LanguageChoice.h"

#include <SDL.h>

#include "data/Settings.h"
#include "text/Translations.h"

namespace {

std::string& forcedCode() {
    static std::string code;
    return code;
}

}  // namespace

namespace LanguageChoice {

void setForced(const std::string& code) {
    forcedCode() = code;
}

Language pick(const std::string& forced, const std::string& saved, const std::vector<std::string>& system) {
    if (auto language = Languages::parse(forced)) return *language;
    if (auto language = Languages::parse(saved)) return *language;
    return Languages::preferred(system);
}

std::vector<std::string> systemLocales() {
    std::vector<std::string> locales;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return locales;
    for (const SDL_Locale* locale = list; locale->language; ++locale) {
        std::string name = locale->language;
        if (locale->country) name += std::string("-") + locale->country;
        locales.push_back(name);
    }
    SDL_free(list);
    return locales;
}

void applyAtStart() {
    const std::string& saved = SettingsStore::current().language;
    // The system is asked only when nothing else says.
    const bool needSystem = !Languages::parse(forcedCode()) && !Languages::parse(saved);
    Translations::getInstance()->setLanguage(
        pick(forcedCode(), saved, needSystem ? systemLocales() : std::vector<std::string>()));
}

}  // namespace LanguageChoice
