#include "text/Catalogue.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr uint32_t MAGIC = 0x950412de;
constexpr uint32_t MAGIC_SWAPPED = 0xde120495;

struct Reader {
    const std::vector<unsigned char>& bytes;
    bool swapped;

    bool word(size_t offset, uint32_t& out) const {
        if (offset > bytes.size() || bytes.size() - offset < 4) return false;
        const unsigned char* p = bytes.data() + offset;
        out = swapped ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                      : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        return true;
    }
    // The string of table entry i: a length and an offset, the bytes then a terminating zero.
    bool string(uint32_t table, uint32_t i, std::string& out) const {
        uint32_t length = 0, offset = 0;
        if (!word(size_t(table) + size_t(i) * 8, length) ||
            !word(size_t(table) + size_t(i) * 8 + 4, offset)) {
            return false;
        }
        if (offset > bytes.size() || bytes.size() - offset <= length) return false;
        out.assign(reinterpret_cast<const char*>(bytes.data()) + offset, length);
        return true;
    }
};

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\0', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::string Catalogue::key(std::string_view context, std::string_view english) {
    std::string k;
    if (!context.empty()) {
        k.assign(context);
        k += '\4';
    }
    k += english;
    return k;
}

bool Catalogue::load(const std::vector<unsigned char>& bytes) {
    clear();
    Reader reader{bytes, false};
    uint32_t magic = 0;
    if (!reader.word(0, magic) || (magic != MAGIC && magic != MAGIC_SWAPPED)) return false;
    reader.swapped = magic == MAGIC_SWAPPED;
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!reader.word(4, revision) || !reader.word(8, count) || !reader.word(12, originals) ||
        !reader.word(16, translations) || revision >> 16 > 1) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        std::string original, translation;
        if (!reader.string(originals, i, original) || !reader.string(translations, i, translation)) {
            clear();
            return false;
        }
        if (original.empty()) {
            header_ = translation;
            continue;
        }
        // A plural's original is "singular\0plural"; the singular is the key.
        const size_t end = original.find('\0');
        if (end != std::string::npos) original.resize(end);
        std::vector<std::string> forms = split(translation);
        bool empty = true;
        for (const std::string& form : forms) empty = empty && form.empty();
        if (!empty) entries_[original] = std::move(forms);
    }
    return true;
}

void Catalogue::clear() {
    entries_.clear();
    header_.clear();
}

const std::string* Catalogue::find(std::string_view context, std::string_view english) const {
    const auto it = entries_.find(key(context, english));
    if (it == entries_.end() || it->second.front().empty()) return nullptr;
    return &it->second.front();
}

const std::string* Catalogue::findPlural(std::string_view context, std::string_view singular,
                                         int index) const {
    const auto it = entries_.find(key(context, singular));
    if (it == entries_.end() || index < 0 || size_t(index) >= it->second.size() ||
        it->second[size_t(index)].empty()) {
        return nullptr;
    }
    return &it->second[size_t(index)];
}

int Catalogue::pluralFormCount() const {
    const size_t at = header_.find("nplurals=");
    if (at == std::string::npos) return 0;
    return std::atoi(header_.c_str() + at + 9);
}

void Catalogue::forEachText(const std::function<void(const std::string&)>& visit) const {
    for (const auto& [key, forms] : entries_) {
        for (const std::string& form : forms) visit(form);
    }
}
