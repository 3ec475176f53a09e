#include "text/Language.h"

#include <cctype>

namespace {

constexpr const char* CODES[] = {"en", "de", "fr", "es", "ru"};

std::string lowerCase(std::string_view text) {
    std::string out;
    for (char c : text) out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

namespace Languages {

const std::vector<Language>& all() {
    static const std::vector<Language> languages = {Language::EN, Language::DE, Language::FR, Language::ES,
                                                    Language::RU};
    return languages;
}

const char* code(Language language) {
    return CODES[static_cast<int>(language)];
}

std::optional<Language> parse(std::string_view text) {
    const std::string lower = lowerCase(text);
    for (Language language : all()) {
        if (lower == code(language)) return language;
    }
    return std::nullopt;
}

std::string usageError(std::string_view text) {
    std::string list;
    for (Language language : all()) list += std::string(list.empty() ? "" : ", ") + code(language);
    return "unknown language '" + std::string(text) + "' (the languages are " + list + ")";
}

Language preferred(const std::vector<std::string>& locales) {
    for (const std::string& locale : locales) {
        const size_t end = locale.find_first_of("-_.@");
        if (auto language = parse(std::string_view(locale).substr(0, end))) return *language;
    }
    return Language::EN;
}

}  // namespace Languages
