#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/Script.h"
#include "support/TestEnv.h"

namespace {

using Kind = ScriptCommand::Kind;

// Parses one line as a whole script named "t". The checks here are EXPECTs because ASSERT cannot
// be used in a function that returns a value; a failed parse therefore goes on to the return,
// where a default command stands in so that the empty list is not indexed.
ScriptCommand only(const std::string& line) {
    const ScriptParse parse = parseScript(line + "\n", "t");
    EXPECT_TRUE(parse.ok()) << parse.error;
    EXPECT_EQ(parse.script.commands.size(), 1u) << line;
    return parse.script.commands.empty() ? ScriptCommand{} : parse.script.commands[0];
}

TEST(ScriptParserTest, ReadsEveryCommandWithItsValues) {
    ScriptCommand c = only("tap 480 50.5");
    EXPECT_EQ(c.kind, Kind::TAP);
    EXPECT_FLOAT_EQ(c.x, 480);
    EXPECT_FLOAT_EQ(c.y, 50.5f);
    EXPECT_EQ(only("press 1 2").kind, Kind::PRESS);
    EXPECT_EQ(only("move -3 2e2").kind, Kind::MOVE);
    EXPECT_FLOAT_EQ(only("move -3 2e2").y, 200);
    EXPECT_EQ(only("release 1 2").kind, Kind::RELEASE);

    c = only("drag 512 420 700 420 0.5");
    EXPECT_EQ(c.kind, Kind::DRAG);
    EXPECT_FLOAT_EQ(c.x2, 700);
    EXPECT_DOUBLE_EQ(c.seconds, 0.5);

    EXPECT_DOUBLE_EQ(only("wait 2.25").seconds, 2.25);
    EXPECT_DOUBLE_EQ(only("wait 0").seconds, 0);

    c = only("resize 1280 720");
    EXPECT_EQ(c.kind, Kind::RESIZE);
    EXPECT_EQ(c.width, 1280);
    EXPECT_EQ(c.height, 720);

    c = only("screenshot out/first minutes.png");
    EXPECT_EQ(c.kind, Kind::SCREENSHOT);
    EXPECT_EQ(c.text, "out/first minutes.png");

    // The rest of the line is the text, inner spaces and a '#' included.
    c = only("expect-text   Are you sure  to spend #1  ");
    EXPECT_EQ(c.kind, Kind::EXPECT_TEXT);
    EXPECT_EQ(c.text, "Are you sure  to spend #1");

    c = only("expect-no-text  Welcome back ");
    EXPECT_EQ(c.kind, Kind::EXPECT_NO_TEXT);
    EXPECT_EQ(c.text, "Welcome back");
    for (const char* board : SCRIPT_BOARDS) {
        c = only(std::string("expect-board ") + board);
        EXPECT_EQ(c.kind, Kind::EXPECT_BOARD);
        EXPECT_EQ(c.text, board);
    }
    c = only("expect-stat total-money >= 0120");
    EXPECT_EQ(c.kind, Kind::EXPECT_STAT);
    EXPECT_EQ(c.stat, "total-money");
    EXPECT_EQ(c.compare, ScriptCommand::Compare::AT_LEAST);
    EXPECT_EQ(c.text, "120");

    // repeat N COMMAND is N copies of the command, all of its line.
    const ScriptParse repeated = parseScript("wait 1\nrepeat 3 tap 480 150\n", "r.txt");
    ASSERT_TRUE(repeated.ok()) << repeated.error;
    ASSERT_EQ(repeated.script.commands.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(repeated.script.commands[i].kind, Kind::TAP);
        EXPECT_FLOAT_EQ(repeated.script.commands[i].y, 150);
        EXPECT_EQ(repeated.script.commands[i].line, 2);
    }
    EXPECT_EQ(parseScript("repeat 2 expect-text  a b ", "r").script.commands.at(1).text, "a b");

    EXPECT_EQ(only("expect-scene home").text, "home");
    EXPECT_EQ(only("expect-scene game").text, "game");
    EXPECT_EQ(only("quit").kind, Kind::QUIT);
}

TEST(ScriptParserTest, ReadsMoneyOfAllNinetyNineDigitsAndEveryComparison) {
    // A number of 99 digits fits no built-in integer type, so the amount is carried in the
    // command's text and compared here as a string.
    const std::string big(99, '9');
    ScriptCommand c = only("expect-money >= " + big);
    EXPECT_EQ(c.compare, ScriptCommand::Compare::AT_LEAST);
    EXPECT_EQ(c.text, big);
    EXPECT_EQ(only("expect-money <= 5").compare, ScriptCommand::Compare::AT_MOST);
    EXPECT_EQ(only("expect-money == 0").compare, ScriptCommand::Compare::EQUAL);
    // Stripping leading zeros must leave one digit, so zero stays "0" and does not become empty.
    EXPECT_EQ(only("expect-money == 0").text, "0");
    // Leading zeros do not count against the 99 digits, nor make the number larger.
    EXPECT_EQ(only("expect-money == 000" + big).text, big);
    EXPECT_EQ(only("expect-money == 0042").text, "42");
}

TEST(ScriptParserTest, ReadsKeysBySdlNameInAnyCaseWithModifiers) {
    struct Case {
        const char* line;
        SDL_Keycode key;
        int modifiers;
    };
    // "esc" and "enter" are short forms beside SDL's own names, Escape and Return. A modifier sets
    // only the left-hand key's bit, such as KMOD_LALT, and the comparison below is exact, so an
    // additional bit would fail.
    const Case cases[] = {
        {"key escape", SDLK_ESCAPE, 0},
        {"key Escape", SDLK_ESCAPE, 0},
        {"key esc", SDLK_ESCAPE, 0},
        {"key space", SDLK_SPACE, 0},
        {"key F11", SDLK_F11, 0},
        {"key f11", SDLK_F11, 0},
        {"key enter", SDLK_RETURN, 0},
        {"key a", SDLK_a, 0},
        {"key alt+return", SDLK_RETURN, KMOD_LALT},
        {"key Ctrl+Shift+q", SDLK_q, KMOD_LCTRL | KMOD_LSHIFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptCommand command = only(c.line);
        EXPECT_EQ(command.kind, Kind::KEY);
        EXPECT_EQ(command.key, c.key);
        EXPECT_EQ(command.modifiers, c.modifiers);
    }
}

TEST(ScriptParserTest, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    const ScriptParse parse =
        parseScript("# a first start\n\n   \n  tap 1 2\r\n\t# indented comment\nquit", "t");
    ASSERT_TRUE(parse.ok()) << parse.error;
    ASSERT_EQ(parse.script.commands.size(), 2u);
    EXPECT_EQ(parse.script.commands[0].line, 4);
    EXPECT_EQ(parse.script.commands[1].line, 6);
    EXPECT_TRUE(parseScript("", "t").script.commands.empty());
}

TEST(ScriptParserTest, NamesTheFirstBadLineAndWhatIsWrongWithIt) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"tap 1", "tap takes X Y"},
        {"tap 1 2 3", "tap takes X Y"},
        {"release", "release takes X Y"},
        {"tap one 2", "tap: 'one' is not a number"},
        {"tap 1 2px", "tap: '2px' is not a number"},
        {"move nan 2", "move: 'nan' is not a number"},
        {"move inf 2", "move: 'inf' is not a number"},
        {"press 0x10 2", "press: '0x10' is not a number"},
        {"press 1e999 2", "press: '1e999' is not a number"},
        {"drag 1 2 3 4", "drag takes X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 4 -1", "drag: SECONDS must not be negative, not '-1'"},
        {"wait", "wait takes SECONDS"},
        {"wait -0.5", "wait: SECONDS must not be negative, not '-0.5'"},
        {"wait soon", "wait: 'soon' is not a number"},
        {"key", "key takes one key NAME (escape, space, f11, alt+return...)"},
        {"key left shift", "key takes one key NAME (escape, space, f11, alt+return...)"},
        {"key bogus", "key: unknown key 'bogus'"},
        {"key alt+", "key: unknown key 'alt+'"},
        {"resize 800", "resize takes W H"},
        {"resize 0 600", "resize: W and H are whole numbers from 1 to 16384, not '0'"},
        {"resize 800 16385", "resize: W and H are whole numbers from 1 to 16384, not '16385'"},
        {"resize 800.5 600", "resize: W and H are whole numbers from 1 to 16384, not '800.5'"},
        {"resize -800 600", "resize: W and H are whole numbers from 1 to 16384, not '-800'"},
        {"screenshot", "screenshot takes a FILE"},
        {"expect-text", "expect-text takes the TEXT to look for"},
        {"expect-text    ", "expect-text takes the TEXT to look for"},
        {"expect-money 5", "expect-money takes OP NUMBER"},
        {"expect-money > 5", "expect-money: OP is one of >= <= ==, not '>'"},
        {"expect-money = 5", "expect-money: OP is one of >= <= ==, not '='"},
        {"expect-money >= 5.5",
         "expect-money: NUMBER is a whole decimal number of up to 99 digits, not '5.5'"},
        {"expect-money >= -5", "expect-money: NUMBER is a whole decimal number of up to 99 digits, not '-5'"},
        {"expect-money >= 1e6",
         "expect-money: NUMBER is a whole decimal number of up to 99 digits, not '1e6'"},
        {"expect-money >= 1,000",
         "expect-money: NUMBER is a whole decimal number of up to 99 digits, not '1,000'"},
        {"expect-scene", "expect-scene takes home or game"},
        {"expect-scene menu", "expect-scene takes home or game, not 'menu'"},
        {"expect-scene home game", "expect-scene takes home or game"},
        {"quit now", "quit takes nothing"},
        {"expect-no-text", "expect-no-text takes the TEXT that must not show"},
        {"expect-board",
         "expect-board takes one of none, upgrade, pause, achievements, statistics, options, "
         "settings, legend, popup, welcome, keys"},
        {"expect-board menu",
         "expect-board takes one of none, upgrade, pause, achievements, statistics, "
         "options, settings, legend, popup, welcome, keys, not 'menu'"},
        {"expect-stat touches 5", "expect-stat takes NAME OP NUMBER"},
        {"expect-stat taps >= 5",
         "expect-stat: NAME is one of touches, total-money, money-by-touch, not 'taps'"},
        {"expect-stat touches > 5", "expect-stat: OP is one of >= <= ==, not '>'"},
        {"expect-stat touches >= x",
         "expect-stat: NUMBER is a whole decimal number of up to 99 digits, not 'x'"},
        {"repeat 3", "repeat takes N (1 to 100000) and a COMMAND"},
        {"repeat 0 tap 1 2", "repeat takes N (1 to 100000) and a COMMAND"},
        {"repeat 100001 tap 1 2", "repeat takes N (1 to 100000) and a COMMAND"},
        {"repeat two tap 1 2", "repeat takes N (1 to 100000) and a COMMAND"},
        {"repeat 2 repeat 2 tap 1 2", "repeat: the COMMAND cannot be another repeat"},
        {"repeat 2 tap 1", "tap takes X Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Good lines around it: the error still names line 3, and no command survives.
        const ScriptParse parse =
            parseScript(std::string("wait 1\n# note\n") + c.line + "\nquit\n", "play.txt");
        EXPECT_EQ(parse.error, std::string("play.txt:3: ") + c.error);
        EXPECT_TRUE(parse.script.commands.empty());
    }
    const std::string hundred(100, '1');
    EXPECT_EQ(
        parseScript("expect-money == " + hundred, "t").error,
        "t:1: expect-money: NUMBER is a whole decimal number of up to 99 digits, not '" + hundred + "'");
}

TEST(ScriptParserTest, LoadsAFileAndNamesOneItCannotRead) {
    testenv::TempDir dir;
    const std::string path = dir.file("play.txt");
    testenv::writeFile(path, "wait 1\nquit\n");
    // Starts as true so that the check below proves loadScript cleared it.
    bool unreadable = true;
    ScriptParse parse = loadScript(path, unreadable);
    EXPECT_FALSE(unreadable);
    ASSERT_TRUE(parse.ok()) << parse.error;
    EXPECT_EQ(parse.script.name, path);
    EXPECT_EQ(parse.script.commands.size(), 2u);

    testenv::writeFile(path, "wait 1\nwiat 2\n");
    parse = loadScript(path, unreadable);
    // The file was read but its content is wrong, so the flag stays false. This lets a caller tell
    // a bad script from a file it could not read.
    EXPECT_FALSE(unreadable);
    EXPECT_EQ(parse.error, path + ":2: unknown command 'wiat'");

    // On Linux a directory can be opened but not read like a file, so the second path covers a
    // failure that may show only at the read.
    for (const std::string& bad : {dir.file("missing.txt"), dir.path()}) {
        SCOPED_TRACE(bad);
        parse = loadScript(bad, unreadable);
        EXPECT_TRUE(unreadable);
        // rfind from position 0 tests for a prefix; the system's own reason follows it and is left
        // open.
        EXPECT_EQ(parse.error.rfind("cannot read the script " + bad + ": ", 0), 0u) << parse.error;
    }
}

}  // namespace
