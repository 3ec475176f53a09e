#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Marks a text of this layer for the translation catalogues, as trMark does for the layers that
// know the player's language: the English stays here, and the screen that shows it translates it.
constexpr const char* textMark(const char* english) {
    return english;
}

// A message for the player made where no language is known (the save files' code, which the
// command-line tools share): its English with {names}, marked (PlayerText("...") is found by the
// catalogues like textMark), and each name's value, either another such message or a plain text
// that reads the same in every language (a file name, a parser's or the system's words). A
// screen shows it translated part by part; a tool or a log line takes english().
class PlayerText {
public:
    PlayerText() = default;
    explicit PlayerText(const char* english) : text_(english ? english : "") {}
    // Shown as it is: no catalogue holds it.
    static PlayerText plain(std::string text);

    PlayerText& with(std::string_view name, PlayerText value);
    PlayerText& with(std::string_view name, std::string plainValue);

    bool empty() const { return text_.empty() && values_.empty(); }
    // The marked English of this part alone, {names} and all ("" for none).
    const std::string& getEnglish() const { return text_; }
    bool isPlain() const { return plain_; }

    // The message with every part first through `translated` (marked parts) or `plainShown`
    // (plain ones), the values then put in their places.
    using Lookup = std::function<std::string(const std::string&)>;
    std::string shown(const Lookup& translated, const Lookup& plainShown) const;
    std::string english() const;

private:
    std::string text_;
    bool plain_ = false;
    std::vector<std::pair<std::string, PlayerText>> values_;
};
