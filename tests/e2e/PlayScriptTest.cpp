// The game program itself, played by scripts: a new player's first minutes, starting again, and
// buying the machine's first bonus. Screenshots land in build/<preset>/tests/output/e2e/.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "data/FileStore.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

std::string scriptFile(const std::string& name) {
    return std::string(CASH_E2E_SCRIPTS) + "/" + name;
}

std::string e2eOutput() {
    const std::string dir = testenv::outputDir() + "e2e/";
    fs::create_directories(dir);
    return dir;
}

// A save file as JSON (the game stores it scrambled).
nlohmann::json readSave(const std::string& path) {
    return nlohmann::json::parse(Utils::decrypt(testenv::readFile(path)), nullptr, false);
}

void writeSave(const std::string& path, const nlohmann::json& save) {
    testenv::writeFile(path, Utils::encrypt(save.dump()));
}

// Runs the game offscreen on the packaged resources, in `folder` (where relative screenshot
// names land), in the C locale, with standard input read from `input` when one is given.
testenv::ProgramOutcome play(std::vector<std::string> args, const std::string& folder,
                             const std::string& input = "") {
    testenv::TempDir scratch;
    const std::string outPath = scratch.file("out"), errPath = scratch.file("err");
    args.insert(args.begin(), {CASH_CLICKER_PROGRAM, "--offscreen", "--resources", testenv::resourceDir()});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!input.empty()) {
            const int in = open(input.c_str(), O_RDONLY);
            dup2(in, 0);
        }
        dup2(open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
#ifdef CASH_NO_LEAK_CHECK
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
        // The scripts read the game's English, whatever the machine's language.
        setenv("LANG", "C", 1);
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(name);
        if (chdir(folder.c_str()) != 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    testenv::ProgramOutcome outcome;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    outcome.out = testenv::readFile(outPath);
    outcome.err = testenv::readFile(errPath);
    return outcome;
}

bool isPng(const std::string& path) {
    return testenv::readFile(path).compare(0, 4, "\x89PNG") == 0;
}

// Where a script stopped and why, without the per-frame host lines around it.
std::string scriptLines(const std::string& err) {
    std::string lines;
    size_t start = 0;
    while (start < err.size()) {
        size_t end = err.find('\n', start);
        if (end == std::string::npos) end = err.size();
        const std::string line = err.substr(start, end - start);
        if (line.find(".txt:") != std::string::npos || line.find("stdin:") != std::string::npos)
            lines += line + "\n";
        start = end + 1;
    }
    return lines;
}

class PlayScriptTest : public ::testing::Test {
protected:
    testenv::TempDir dir_;
    const std::string saves_ = dir_.file("saves");
    const std::string output_ = e2eOutput();
};

TEST_F(PlayScriptTest, ANewPlayersFirstMinutesAreKeptForTheNextStart) {
    // First start: taps, the combo, a hire, a level, the finger, the machine's offer, the pause
    // menu and every board, then quit, which saves.
    const testenv::ProgramOutcome first =
        play({"--save-dir", saves_, "--script", scriptFile("first-minutes.txt")}, output_);
    ASSERT_EQ(first.status, 0) << scriptLines(first.err);
    EXPECT_EQ(scriptLines(first.err), "");
    for (const char* shot :
         {"first-minutes-01-home.png", "first-minutes-04-hire.png", "first-minutes-07-pause.png",
          "first-minutes-12-legend.png", "first-minutes-13-playing.png"})
        EXPECT_TRUE(isPng(output_ + shot)) << shot;

    const nlohmann::json user = readSave(saves_ + "/user.dat");
    const nlohmann::json counter = readSave(saves_ + "/counter.dat");
    ASSERT_TRUE(user.is_object());
    ASSERT_TRUE(counter.is_object());
    EXPECT_EQ(user.value("fingerLevel", 0), 2);
    int grandma = -1;
    for (const nlohmann::json& character : user["characters"])
        if (character.value("characterId", -1) == 0) grandma = character.value("level", -1);
    EXPECT_EQ(grandma, 2);
    const long taps = std::stol(counter.value("touchNumbers", "0"));
    EXPECT_EQ(taps, 151);

    // Second start, from standard input and on a wider window: "Continue game", the money and
    // the grandma's level are back, and ten more taps count on top of the saved ones.
    const testenv::ProgramOutcome second = play({"--size", "1280x720", "--save-dir", saves_, "--script", "-"},
                                                output_, scriptFile("continue.txt"));
    ASSERT_EQ(second.status, 0) << scriptLines(second.err);
    EXPECT_TRUE(isPng(output_ + "continue-04-resized.png"));
    const nlohmann::json again = readSave(saves_ + "/counter.dat");
    EXPECT_EQ(std::stol(again.value("touchNumbers", "0")), taps + 10);
    EXPECT_GT(std::stol(readSave(saves_ + "/user.dat").value("money", "0")),
              std::stol(user.value("money", "0")));
}

TEST_F(PlayScriptTest, TheMachinesFirstBonusIsBoughtOnceEnoughHasBeenEarned) {
    // A short first session makes the save; then it is given the money and the hired grandma of a
    // longer one (the machine's bonus shows in her income).
    testenv::writeFile(dir_.file("start.txt"), "wait 0.5\ntap 480 50\nwait 1\ntap 480 150\nwait 0.5\nquit\n");
    ASSERT_EQ(play({"--save-dir", saves_, "--script", dir_.file("start.txt")}, output_).status, 0);
    nlohmann::json user = readSave(saves_ + "/user.dat");
    nlohmann::json counter = readSave(saves_ + "/counter.dat");
    ASSERT_TRUE(user.is_object() && counter.is_object());
    user["money"] = "60000";
    for (nlohmann::json& character : user["characters"])
        if (character.value("characterId", -1) == 0) character["level"] = 1;
    counter["totalMoney"] = "60000";
    writeSave(saves_ + "/user.dat", user);
    writeSave(saves_ + "/counter.dat", counter);

    const testenv::ProgramOutcome outcome = play(
        {"--size", "800x600", "--save-dir", saves_, "--script", scriptFile("machine-bonus.txt")}, output_);
    ASSERT_EQ(outcome.status, 0) << scriptLines(outcome.err);
    EXPECT_EQ(readSave(saves_ + "/user.dat").value("atmBonusLevel", -1), 1);
    EXPECT_TRUE(isPng(output_ + "machine-bonus-04-new-face.png"));
}

TEST_F(PlayScriptTest, ScriptsSeeTheBoardOnTopTheCountersAndEveryStackedNotice) {
    const testenv::ProgramOutcome outcome =
        play({"--save-dir", saves_, "--script", scriptFile("boards.txt")}, output_);
    EXPECT_EQ(outcome.status, 0) << scriptLines(outcome.err);
    EXPECT_EQ(scriptLines(outcome.err), "");
}

TEST_F(PlayScriptTest, AKeyChosenOnTheAccessibilityPageWorksAndIsThereAfterARestart) {
    const testenv::ProgramOutcome outcome =
        play({"--save-dir", saves_, "--script", scriptFile("keys.txt")}, output_);
    ASSERT_EQ(outcome.status, 0) << scriptLines(outcome.err);
    EXPECT_TRUE(isPng(output_ + "keys-01-chosen.png"));
    testenv::writeFile(dir_.file("again.txt"),
                       "wait 0.5\ntap 480 50\nwait 1\ntap 480 150\nwait 0.1\nkey p\nwait 0.1\nexpect-board "
                       "none\nkey q\nwait 0.1\nexpect-board pause\nquit\n");
    const testenv::ProgramOutcome again =
        play({"--save-dir", saves_, "--script", dir_.file("again.txt")}, output_);
    EXPECT_EQ(again.status, 0) << scriptLines(again.err);
}

TEST_F(PlayScriptTest, ABadLineStopsBeforeAnythingOpensWithItsPlaceAndExitCodeTwo) {
    testenv::writeFile(dir_.file("bad.txt"), "wait 1\n\ntap 480\nquit\n");
    const testenv::ProgramOutcome outcome =
        play({"--save-dir", saves_, "--script", dir_.file("bad.txt")}, output_);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, dir_.file("bad.txt") + ":3: tap takes X Y\n");
    // Nothing ran: no save folder was even made.
    EXPECT_FALSE(fs::exists(saves_));

    const testenv::ProgramOutcome piped =
        play({"--save-dir", saves_, "--script", "-"}, output_, dir_.file("bad.txt"));
    EXPECT_EQ(piped.status, 2);
    EXPECT_EQ(piped.err, "stdin:3: tap takes X Y\n");
}

TEST_F(PlayScriptTest, ARunWhoseWritesIntoTheSaveFolderFailedExitsOne) {
    // The title screen alone copies the design tables there; the game scene saves on quit.
    const struct {
        const char* script;
    } cases[] = {{"wait 0.2\nquit\n"}, {"wait 0.2\ntap 480 50\nwait 1\nquit\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        testenv::writeFile(dir_.file("s.txt"), c.script);
        const testenv::ProgramOutcome outcome =
            play({"--save-dir", "/proc/nope", "--script", dir_.file("s.txt")}, output_);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find("cash-clicker: "), std::string::npos) << outcome.err;
    }
}

TEST_F(PlayScriptTest, ExitCodesSayHowTheScriptEnded) {
    struct Case {
        const char* script;
        std::vector<std::string> extra;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0.2\nexpect-scene game\nquit\n", {}, 1, "s.txt:2: expected scene game, saw home\n"},
        {"wait 0.2\nexpect-money >= 1\n", {}, 1, "s.txt:2: expected money >= 1, saw 0\n"},
        {"wait 0.2\nexpect-text Continue game\n", {}, 1, "s.txt:2: expected text 'Continue game', saw "},
        {"wait 0.2\nexpect-no-text Start game\n",
         {},
         1,
         "s.txt:2: expected no text 'Start game', saw 'Start game'\n"},
        {"wait 0.2\nexpect-board pause\n", {}, 1, "s.txt:2: expected board pause, saw none\n"},
        {"wait 0.2\nexpect-stat touches >= 1\n", {}, 1, "s.txt:2: expected touches >= 1, saw 0\n"},
        // Keys and a live resize on the real window, the game running on through them.
        {"wait 0.2\nkey space\nkey f11\nresize 800 600\nwait 0.2\nexpect-scene home\nquit\n", {}, 0, ""},
        // Without quit the game goes on: here until its frame limit, after the script's end.
        {"wait 0.2\nexpect-scene home\n", {"--frames", "30"}, 0, ""},
        // A frame limit that comes first leaves lines unplayed: that is no success.
        {"wait 1\nexpect-scene home\nquit\n",
         {"--frames", "30"},
         1,
         "s.txt:1: the game stopped before the script's end\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        testenv::writeFile(dir_.file("s.txt"), c.script);
        std::vector<std::string> args = {"--save-dir", saves_, "--script", dir_.file("s.txt")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const testenv::ProgramOutcome outcome = play(args, output_);
        EXPECT_EQ(outcome.status, c.status);
        // The message names the script by the path it was given.
        const std::string lines = scriptLines(outcome.err);
        if (*c.message) {
            EXPECT_EQ(lines.rfind(dir_.path() + c.message, 0), 0u) << lines;
        } else {
            EXPECT_EQ(lines, "");
        }
    }

    const testenv::ProgramOutcome missing = play({"--script", dir_.file("none.txt")}, output_);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "cash-clicker: cannot read the script " + dir_.file("none.txt") +
                               ": No such file or directory\n");
    const testenv::ProgramOutcome empty = play({"--script="}, output_);
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("cash-clicker: --script needs a file name"), std::string::npos) << empty.err;
}

}  // namespace
