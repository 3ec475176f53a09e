#pragma once

#include <string>
#include <vector>

// A play script: what `cash-clicker --script FILE` does to the running game, one command a line.
// Parsing is separate from playing, so that a script is checked whole before the first frame.
struct ScriptCommand {
    enum class Kind {
        TAP,
        PRESS,
        MOVE,
        RELEASE,
        DRAG,
        WAIT,
        KEY,
        RESIZE,
        SCREENSHOT,
        EXPECT_TEXT,
        EXPECT_NO_TEXT,
        EXPECT_MONEY,
        EXPECT_STAT,
        EXPECT_SCENE,
        EXPECT_BOARD,
        QUIT,
    };
    enum class Compare { AT_LEAST, AT_MOST, EQUAL };

    Kind kind = Kind::QUIT;
    int line = 0;
    // Points of the visible area, origin bottom left: x, y (and x2, y2 for a drag).
    float x = 0, y = 0, x2 = 0, y2 = 0;
    // wait and drag.
    double seconds = 0;
    // resize, in window pixels.
    int width = 0, height = 0;
    // key: the SDL key code and modifier bits.
    int key = 0;
    int modifiers = 0;
    // screenshot: the file; expect-text, expect-no-text: the text; expect-money, expect-stat: the
    // decimal digits; expect-scene: "home" or "game"; expect-board: the board's name; key: the
    // name as written.
    std::string text;
    // expect-stat: which counter ("touches", "total-money", "money-by-touch").
    std::string stat;
    Compare compare = Compare::EQUAL;
};

// What expect-board may name, and what expect-stat may compare.
extern const char* const SCRIPT_BOARDS[11];
extern const char* const SCRIPT_STATS[3];

struct Script {
    // As messages name it: the path, or "stdin" for standard input.
    std::string name;
    std::vector<ScriptCommand> commands;
};

// The outcome of reading a script: the commands, or the first line that does not parse.
struct ScriptParse {
    Script script;
    // "NAME:LINE: what is wrong"; empty when every line parsed.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Parses the text of a script. Blank lines and lines whose first non-blank character is '#' are
// skipped; every other line is one command (see README, "Scripted play").
ScriptParse parseScript(const std::string& text, const std::string& name);

// Reads and parses the script at path, or standard input for "-". An unreadable file gives an
// error naming it, with readFailed set so the caller can tell it from a bad line.
ScriptParse loadScript(const std::string& path, bool& readFailed);

// The text without the blanks (spaces, tabs, carriage returns) at either end.
std::string trimBlanks(const std::string& text);
