#include "data/PlayerText.h"

PlayerText PlayerText::plain(std::string text) {
    PlayerText out;
    out.text_ = std::move(text);
    out.plain_ = true;
    return out;
}

PlayerText& PlayerText::with(std::string_view name, PlayerText value) {
    values_.emplace_back(std::string(name), std::move(value));
    return *this;
}

PlayerText& PlayerText::with(std::string_view name, std::string plainValue) {
    return with(name, plain(std::move(plainValue)));
}

std::string PlayerText::shown(const Lookup& translated, const Lookup& plainShown) const {
    if (plain_) return plainShown(text_);
    const std::string text = translated(text_);
    std::vector<std::string> values;
    for (const auto& value : values_) values.push_back(value.second.shown(translated, plainShown));
    // In one pass over the text, so a value that holds braces is never read as a name.
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) break;
        const std::string_view name = std::string_view(text).substr(open + 1, close - open - 1);
        out.append(text, at, open - at);
        size_t i = 0;
        while (i < values_.size() && values_[i].first != name) ++i;
        if (i < values_.size()) {
            out += values[i];
        } else {
            out.append(text, open, close - open + 1);
        }
        at = close + 1;
    }
    out.append(text, at);
    return out;
}

std::string PlayerText::english() const {
    const Lookup same = [](const std::string& text) { return text; };
    return shown(same, same);
}
