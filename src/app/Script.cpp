#include "app/Script.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

using Kind = ScriptCommand::Kind;

// Largest window side `resize` asks for, as for --size.
constexpr long MAX_WINDOW_SIDE = 16384;
constexpr size_t MAX_MONEY_DIGITS = 99;
// `repeat` makes at most this many copies of its command.
constexpr long MAX_REPEAT = 100000;

// A carriage return counts as blank, so scripts with Windows line ends parse alike. A line feed
// does not: trimBlanks leaves it in place.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Splits at runs of blanks, so "tap  10 20" gives three words and no empty one.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Reads one line at a time; the first fault of the line is kept in `error`, and what follows a
// fault is not looked at.
struct LineReader {
    std::string error;

    // Later faults are dropped, so callers may go on checking after a failure without losing the
    // first message.
    void fail(const std::string& message) {
        if (error.empty()) error = message;
    }

    // A finite decimal number; "nan", "inf" and hexadecimal are not positions or times.
    double number(const std::string& command, const std::string& word) {
        // strtod alone would skip leading white space and accept "nan" and "inf", so the first
        // character is checked beforehand. "-inf" passes this check and is stopped by isfinite,
        // and "0x10" by the search for an x.
        const char first = word.empty() ? '\0' : word[0];
        const bool plausible = (first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.';
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old value
        // would look like a fault.
        errno = 0;
        const double value = plausible ? std::strtod(word.c_str(), &end) : 0;
        if (!plausible || end != word.c_str() + word.size() || errno == ERANGE || !std::isfinite(value) ||
            word.find_first_of("xXpP") != std::string::npos)
            fail(command + ": '" + word + "' is not a number");
        // A value comes back even after a fault; it is harmless because parseScript discards the
        // command once error is set.
        return value;
    }

    // For "-1x" both checks fail, and the message kept is number()'s.
    double seconds(const std::string& command, const std::string& word) {
        const double value = number(command, word);
        if (value < 0) fail(command + ": SECONDS must not be negative, not '" + word + "'");
        return value;
    }

    // The end pointer must reach the end of the word, so "800.5" and "1e3" are refused rather than
    // cut to 800 and 1. A leading plus, which strtol would take, is refused by hand.
    int windowSide(const std::string& word) {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(word.c_str(), &end, 10);
        if (word.empty() || end != word.c_str() + word.size() || errno == ERANGE || value < 1 ||
            value > MAX_WINDOW_SIDE || word[0] == '+' || word[0] == ' ')
            fail("resize: W and H are whole numbers from 1 to 16384, not '" + word + "'");
        return static_cast<int>(value);
    }

    // The count leaves out the command word: "tap 10 20" has three words for a count of 2. Callers
    // must return on false, since the arguments they would read next may not exist.
    bool expectCount(const std::vector<std::string>& w, size_t count, const std::string& usage) {
        if (w.size() != count + 1) fail(usage);
        return error.empty();
    }

    // "escape", "f11", "space", "ctrl+q", "alt+return": SDL's own key names, any case, with
    // modifier prefixes.
    void parseKey(const std::string& name, ScriptCommand& command) {
        std::string rest = name;
        int modifiers = 0;
        struct Prefix {
            const char* text;
            int mod;
        };
        static const Prefix PREFIXES[] = {
            {"ctrl+", KMOD_LCTRL}, {"shift+", KMOD_LSHIFT}, {"alt+", KMOD_LALT}, {"gui+", KMOD_LGUI}};
        // Passes repeat until one strips nothing, so prefixes may come in any order. For
        // "alt+ctrl+q" the first pass takes alt+, the second ctrl+, and the third finds only "q"
        // and ends the loop.
        for (bool found = true; found;) {
            found = false;
            for (const Prefix& prefix : PREFIXES) {
                const size_t n = std::strlen(prefix.text);
                // The name must be longer than the prefix, so a bare "ctrl+" is not stripped to
                // nothing but looked up whole as a key name.
                if (rest.size() > n && SDL_strncasecmp(rest.c_str(), prefix.text, n) == 0) {
                    modifiers |= prefix.mod;
                    rest = rest.substr(n);
                    found = true;
                }
            }
        }
        // Two names people reach for that SDL spells otherwise.
        if (SDL_strcasecmp(rest.c_str(), "esc") == 0) rest = "Escape";
        if (SDL_strcasecmp(rest.c_str(), "enter") == 0) rest = "Return";
        const SDL_Keycode key = SDL_GetKeyFromName(rest.c_str());
        if (key == SDLK_UNKNOWN) fail("key: unknown key '" + name + "'");
        command.key = key;
        command.modifiers = modifiers;
        command.text = name;
    }

    // The text after the command word (the line is trimmed, so it starts the line), spaces inside kept.
    std::string restOfLine(const std::string& line, const std::string& word) {
        // Cuts the raw line instead of joining words, because words() would lose double spaces
        // inside a label or file name.
        return trimBlanks(line.substr(word.size()));
    }

    // OP NUMBER of expect-money and expect-stat.
    void comparison(const std::string& command, const std::string& op, const std::string& digits,
                    ScriptCommand& c) {
        if (op == ">=") {
            c.compare = ScriptCommand::Compare::AT_LEAST;
        } else if (op == "<=") {
            c.compare = ScriptCommand::Compare::AT_MOST;
        } else if (op == "==") {
            c.compare = ScriptCommand::Compare::EQUAL;
        } else {
            fail(command + ": OP is one of >= <= ==, not '" + op + "'");
        }
        // Leading zeros say nothing, but would count as digits of the number.
        const size_t significant = digits.find_first_not_of('0');
        c.text = significant == std::string::npos ? "0" : digits.substr(significant);
        if (digits.find_first_not_of("0123456789") != std::string::npos || c.text.size() > MAX_MONEY_DIGITS)
            fail(command + ": NUMBER is a whole decimal number of up to 99 digits, not '" + digits + "'");
    }

    ScriptCommand parseLine(const std::string& line) {
        const std::vector<std::string> w = words(line);
        const std::string& name = w[0];
        ScriptCommand c;
        if (name == "tap" || name == "press" || name == "move" || name == "release") {
            c.kind = name == "tap"     ? Kind::TAP
                     : name == "press" ? Kind::PRESS
                     : name == "move"  ? Kind::MOVE
                                       : Kind::RELEASE;
            if (!expectCount(w, 2, (name + " takes X Y"))) return c;
            c.x = static_cast<float>(number(name, w[1]));
            c.y = static_cast<float>(number(name, w[2]));
        } else if (name == "drag") {
            c.kind = Kind::DRAG;
            if (!expectCount(w, 5, "drag takes X1 Y1 X2 Y2 SECONDS")) return c;
            c.x = static_cast<float>(number(name, w[1]));
            c.y = static_cast<float>(number(name, w[2]));
            c.x2 = static_cast<float>(number(name, w[3]));
            c.y2 = static_cast<float>(number(name, w[4]));
            c.seconds = seconds(name, w[5]);
        } else if (name == "wait") {
            c.kind = Kind::WAIT;
            if (!expectCount(w, 1, "wait takes SECONDS")) return c;
            c.seconds = seconds(name, w[1]);
        } else if (name == "key") {
            c.kind = Kind::KEY;
            if (!expectCount(w, 1, "key takes one key NAME (escape, space, f11, alt+return...)")) return c;
            parseKey(w[1], c);
        } else if (name == "resize") {
            c.kind = Kind::RESIZE;
            if (!expectCount(w, 2, "resize takes W H")) return c;
            c.width = windowSide(w[1]);
            c.height = windowSide(w[2]);
        } else if (name == "screenshot") {
            c.kind = Kind::SCREENSHOT;
            c.text = restOfLine(line, name);
            if (c.text.empty()) fail("screenshot takes a FILE");
        } else if (name == "expect-text") {
            c.kind = Kind::EXPECT_TEXT;
            c.text = restOfLine(line, name);
            if (c.text.empty()) fail("expect-text takes the TEXT to look for");
        } else if (name == "expect-no-text") {
            c.kind = Kind::EXPECT_NO_TEXT;
            c.text = restOfLine(line, name);
            if (c.text.empty()) fail("expect-no-text takes the TEXT that must not show");
        } else if (name == "expect-board") {
            c.kind = Kind::EXPECT_BOARD;
            std::string names;
            bool known = false;
            for (const char* board : SCRIPT_BOARDS) {
                names += std::string(names.empty() ? "" : ", ") + board;
                known = known || (w.size() == 2 && w[1] == board);
            }
            if (!known) {
                fail("expect-board takes one of " + names +
                     (w.size() == 2 ? ", not '" + w[1] + "'" : std::string()));
                return c;
            }
            c.text = w[1];
        } else if (name == "expect-stat") {
            c.kind = Kind::EXPECT_STAT;
            if (!expectCount(w, 3, "expect-stat takes NAME OP NUMBER")) return c;
            std::string names;
            bool known = false;
            for (const char* stat : SCRIPT_STATS) {
                names += std::string(names.empty() ? "" : ", ") + stat;
                known = known || w[1] == stat;
            }
            if (!known) fail("expect-stat: NAME is one of " + names + ", not '" + w[1] + "'");
            c.stat = w[1];
            comparison(name, w[2], w[3], c);
        } else if (name == "expect-money") {
            c.kind = Kind::EXPECT_MONEY;
            if (!expectCount(w, 2, "expect-money takes OP NUMBER")) return c;
            comparison(name, w[1], w[2], c);
        } else if (name == "expect-scene") {
            c.kind = Kind::EXPECT_SCENE;
            if (w.size() != 2 || (w[1] != "home" && w[1] != "game")) {
                fail("expect-scene takes home or game" +
                     (w.size() == 2 ? ", not '" + w[1] + "'" : std::string()));
                return c;
            }
            c.text = w[1];
        } else if (name == "quit") {
            c.kind = Kind::QUIT;
            if (!expectCount(w, 0, "quit takes nothing")) return c;
        } else {
            fail("unknown command '" + name + "'");
        }
        return c;
    }
};

}  // namespace

const char* const SCRIPT_BOARDS[11] = {"none",       "upgrade", "pause",    "achievements",
                                       "statistics", "options", "settings", "legend",
                                       "popup",      "welcome", "keys"};
const char* const SCRIPT_STATS[3] = {"touches", "total-money", "money-by-touch"};

// For a text of blanks only, begin runs up to end, the second loop has nothing to do and the
// result is empty.
std::string trimBlanks(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

ScriptParse parseScript(const std::string& text, const std::string& name) {
    ScriptParse result;
    result.script.name = name;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string content = trimBlanks(line);
        if (content.empty() || content[0] == '#') continue;
        LineReader reader;
        long copies = 1;
        std::string commandText = content;
        const std::vector<std::string> w = words(content);
        if (w[0] == "repeat") {
            char* end = nullptr;
            errno = 0;
            copies = w.size() > 1 ? std::strtol(w[1].c_str(), &end, 10) : 0;
            if (w.size() < 3 || end != w[1].c_str() + w[1].size() || errno == ERANGE || copies < 1 ||
                copies > MAX_REPEAT || w[1][0] == '+') {
                reader.fail("repeat takes N (1 to 100000) and a COMMAND");
            } else if (w[2] == "repeat") {
                reader.fail("repeat: the COMMAND cannot be another repeat");
            } else {
                commandText = trimBlanks(content.substr(content.find(w[1], 6) + w[1].size()));
            }
        }
        ScriptCommand command;
        if (reader.error.empty()) command = reader.parseLine(commandText);
        if (!reader.error.empty()) {
            result.error = name + ":" + std::to_string(number) + ": " + reader.error;
            result.script.commands.clear();
            return result;
        }
        command.line = number;
        result.script.commands.insert(result.script.commands.end(), size_t(copies), command);
    }
    return result;
}

// The error is set both for an unreadable file and for a bad line; readFailed is true only for the
// first.
ScriptParse loadScript(const std::string& path, bool& readFailed) {
    readFailed = false;
    const bool standardInput = path == "-";
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    std::string text;
    int error = file ? 0 : errno;
    if (file) {
        char buffer[65536];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        // A folder opens but does not read (EISDIR).
        if (std::ferror(file)) error = errno ? errno : EIO;
        // Standard input was not opened here, so it is left open.
        if (!standardInput) std::fclose(file);
    }
    // Text read before a failure is thrown away, so half a script is never parsed.
    if (error != 0) {
        readFailed = true;
        ScriptParse result;
        result.error = "cannot read the script " +
                       (standardInput ? std::string("from standard input") : path) + ": " +
                       std::strerror(error);
        return result;
    }
    return parseScript(text, standardInput ? "stdin" : path);
}
