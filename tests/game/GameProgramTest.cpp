#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace {

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// Runs the game with the arguments and its output captured.
class GameProgramTest : public ::testing::Test {
protected:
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

}  // namespace
