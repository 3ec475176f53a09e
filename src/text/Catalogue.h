#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One language's compiled catalogue: the translations of a gettext .mo file, which msgfmt makes
// from the language's .po at build time. Read from bytes, so it works wherever FileUtils can read.
class Catalogue {
public:
    // Fills the catalogue from the bytes of a .mo file (either byte order). False, leaving the
    // catalogue empty, for anything that is not one.
    bool load(const std::vector<unsigned char>& bytes);
    void clear();

    // The translation of an English text in a context ("" for none), or null when the catalogue
    // has none or it is empty.
    const std::string* find(std::string_view context, std::string_view english) const;
    // The translation's plural form `index` of a text with a plural, or null.
    const std::string* findPlural(std::string_view context, std::string_view singular, int index) const;

    // The catalogue's own header, "Plural-Forms: nplurals=3; ..." and the like; empty when absent.
    const std::string& header() const { return header_; }
    // The form count of the header's Plural-Forms (0 when it names none).
    int pluralFormCount() const;
    size_t size() const { return entries_.size(); }
    // Every translated text, each plural form on its own, in no particular order.
    void forEachText(const std::function<void(const std::string&)>& visit) const;

private:
    static std::string key(std::string_view context, std::string_view english);
    // Keyed by context, \4, English singular: a plural's forms are its value, split at \0.
    std::unordered_map<std::string, std::vector<std::string>> entries_;
    std::string header_;
};
