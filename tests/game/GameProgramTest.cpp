#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace {

// True for a folder as well as a file, and for an empty file. A path that cannot be reached gives
// false, just like a missing one.
bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// Runs the game with the arguments and its output captured.
class GameProgramTest : public ::testing::Test {
protected:
    // Takes the list by value because the program's path is inserted as the first argument before
    // the list is moved on.
    testenv::ProgramOutcome run(std::vector<std::string> args) {
        args.insert(args.begin(), CASH_CLICKER_PROGRAM);
        return testenv::runProgram(std::move(args));
    }

    testenv::TempDir dir_;
};

TEST_F(GameProgramTest, StartsOffscreenOnThePackagedResourcesAndStopsAfterItsFrames) {
    const std::string saves = dir_.file("saves");
    const std::string shot = dir_.file("shot.png");
    const testenv::ProgramOutcome outcome =
        run({"--offscreen", "--frames", "10", "--resources", testenv::resourceDir(), "--save-dir", saves,
             "--screenshot", shot});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(exists(shot));
    // The design tables are refreshed into the save folder at start.
    EXPECT_TRUE(exists(saves + "/character.dat"));
    EXPECT_EQ(outcome.err.find("Failed to parse FINGER"), std::string::npos) << outcome.err;
    // Every line it writes says whose it is.
    size_t start = 0;
    ASSERT_FALSE(outcome.err.empty());
    while (start < outcome.err.size()) {
        const size_t end = outcome.err.find('\n', start);
        const std::string line = outcome.err.substr(start, end - start);
        EXPECT_EQ(line.rfind("cash-clicker: ", 0), 0u) << line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

TEST_F(GameProgramTest, StopsWithAMessageNamingTheTableWhenTheDesignTablesAreMissing) {
    // file() is used here for a path only, so the folder has to be made. Without it the run would
    // test a missing resource folder, which has a case of its own below, and not missing tables.
    const std::string empty = dir_.file("no-tables");
    ASSERT_EQ(::mkdir(empty.c_str(), 0700), 0);
    const testenv::ProgramOutcome outcome =
        run({"--offscreen", "--frames", "3", "--resources", empty, "--save-dir", dir_.file("s")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("character.dat"), std::string::npos) << outcome.err;
}

TEST_F(GameProgramTest, RejectsBadCommandLinesInOneStyle) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"--frames", "0"}, 2, "cash-clicker: --frames takes"},
        {{"--frames=-3"}, 2, "cash-clicker: --frames takes"},
        {{"--size", "wide"}, 2, "cash-clicker: --size takes"},
        {{"--size=800x"}, 2, "cash-clicker: --size takes"},
        {{"--bogus"}, 2, "cash-clicker: unknown option --bogus. Try --help."},
        {{"-q"}, 2, "cash-clicker: unknown option -q. Try --help."},
        {{"--resources"}, 2, "cash-clicker: --resources needs a value. Try --help."},
        {{"stray"}, 2, "cash-clicker: unexpected argument 'stray'. Try --help."},
        {{"--language", "xx"},
         2,
         "cash-clicker: unknown language 'xx' (the languages are en, de, fr, es, ru). Try --help."},
        {{"--language"}, 2, "cash-clicker: --language needs a value. Try --help."},
        {{"--text-size", "120"},
         2,
         "cash-clicker: --text-size takes 100, 125 or 150, not '120'. Try --help."},
        {{"--text-size=big"}, 2, "cash-clicker: --text-size takes 100, 125 or 150, not 'big'"},
        {{"--resources", "/nonexistent/cash-clicker"}, 1, "no resource folder"},
        {{"--resources=/nonexistent/cash-clicker"}, 1, "no resource folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const testenv::ProgramOutcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}

TEST_F(GameProgramTest, AnswersHelpAndVersion) {
    for (const char* option : {"--help", "-h"}) {
        const testenv::ProgramOutcome help = run({option});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("--save-dir"), std::string::npos);
    }
    const testenv::ProgramOutcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // The whole output is compared, so even one extra line fails, while the help text is only
    // searched for one option.
    EXPECT_EQ(version.out, std::string("cash-clicker ") + CASH_PROJECT_VERSION + "\n");
}

TEST_F(GameProgramTest, TakesValuesAfterAnEqualsSign) {
    const std::string shot = dir_.file("shot.png");
    const testenv::ProgramOutcome outcome =
        run({"--offscreen", "--frames=3", "--size=800x600", "--resources=" + testenv::resourceDir(),
             "--save-dir=" + dir_.file("saves"), "--screenshot=" + shot});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(exists(shot));
}

// The language is --language's, else the system's (what SDL reads from the locale variables);
// --language holds for its run only and is not kept.
TEST_F(GameProgramTest, SpeaksTheSystemsLanguageUnlessTheCommandLineNamesOne) {
    const std::string script = dir_.file("pause.txt");
    testenv::writeFile(script,
                       "wait 0.5\ntap 480 50\nwait 1\nkey escape\nwait 0.2\nexpect-board pause\n"
                       "expect-text {text}\nquit\n");
    struct Case {
        const char* lang;
        std::vector<std::string> args;
        const char* text;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", {}, "Erfolge"},
        {"ru_RU.UTF-8", {}, "Достижения"},
        {"de_DE.UTF-8", {"--language", "fr"}, "Succès"},
        {"pt_BR.UTF-8", {}, "Achievements"},
        {"de_DE.UTF-8", {}, "Erfolge"},  // the French run kept nothing
        {"C", {"--language=ES"}, "Logros"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + (c.args.empty() ? "" : c.args.back()));
        std::string text = testenv::readFile(script);
        testenv::writeFile(dir_.file("run.txt"), text.replace(text.find("{text}"), 6, c.text));
        std::vector<std::string> args = {CASH_CLICKER_PROGRAM,
                                         "--offscreen",
                                         "--mute",
                                         "--resources=" + testenv::resourceDir(),
                                         "--save-dir=" + dir_.file("saves"),
                                         "--script=" + dir_.file("run.txt")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const testenv::ProgramOutcome outcome = testenv::runProgram(
            args, {{"LANG", c.lang}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANGUAGE", ""}});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
    }
}

// A language chosen on the settings board shows on every board at once and is kept for the next
// start, over the system's.
TEST_F(GameProgramTest, TheLanguageChosenOnTheSettingsBoardShowsAtOnceAndIsKept) {
    const std::vector<std::pair<std::string, std::string>> english = {
        {"LANG", "C"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANGUAGE", ""}};
    const auto play = [&](const std::string& commands) {
        testenv::writeFile(dir_.file("run.txt"), commands);
        return testenv::runProgram(
            {CASH_CLICKER_PROGRAM, "--offscreen", "--mute", "--resources=" + testenv::resourceDir(),
             "--save-dir=" + dir_.file("saves"), "--script=" + dir_.file("run.txt")},
            english);
    };
    // Play, pause, options, settings; then the row's second button (Deutsch) on a 960 x 640 window.
    const testenv::ProgramOutcome chosen = play(
        "wait 0.5\ntap 480 50\nwait 1\nkey escape\nwait 0.2\ntap 480 255\nwait 0.2\ntap 480 247\n"
        "wait 0.2\nexpect-text Language\ntap 467 469\nwait 0.2\nexpect-board settings\n"
        "expect-text Sprache\nexpect-text Einstellungen\nexpect-no-text Language\nquit\n");
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    const testenv::ProgramOutcome next =
        play("wait 0.5\ntap 480 50\nwait 1\nkey escape\nwait 0.2\nexpect-text Erfolge\nquit\n");
    EXPECT_EQ(next.status, 0) << next.err;
}

}  // namespace
