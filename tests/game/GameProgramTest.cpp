#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// Runs the game with the arguments and its output captured; no shell in between.
class GameProgramTest : public ::testing::Test {
protected:
    Outcome run(std::vector<std::string> args) {
        const std::string outPath = dir_.file("stdout"), errPath = dir_.file("stderr");
        args.insert(args.begin(), CASH_CLICKER_PROGRAM);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(err, 2);
#ifdef CASH_NO_LEAK_CHECK
            // The game inherits the video drivers' process-long memory too (see TestProcess.cpp).
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
            execv(argv[0], argv.data());
            _exit(127);
        }
        Outcome result;
        int status = 0;
        waitpid(child, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = testenv::readFile(outPath);
        result.err = testenv::readFile(errPath);
        return result;
    }

    testenv::TempDir dir_;
};

TEST_F(GameProgramTest, StartsOffscreenOnThePackagedResourcesAndStopsAfterItsFrames) {
    const std::string saves = dir_.file("saves");
    const std::string shot = dir_.file("shot.png");
    const Outcome outcome = run({"--offscreen", "--frames", "10", "--resources", testenv::resourceDir(),
                                 "--save-dir", saves, "--screenshot", shot});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(exists(shot));
    // The design tables are refreshed into the save folder at start.
    EXPECT_TRUE(exists(saves + "/character.dat"));
    EXPECT_EQ(outcome.err.find("Failed to parse FINGER"), std::string::npos) << outcome.err;
}

TEST_F(GameProgramTest, StopsWithAMessageNamingTheTableWhenTheDesignTablesAreMissing) {
    const std::string empty = dir_.file("no-tables");
    ASSERT_EQ(::mkdir(empty.c_str(), 0700), 0);
    const Outcome outcome = run({"--offscreen", "--frames", "3", "--resources", empty, "--save-dir", dir_.file("s")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("character.dat"), std::string::npos) << outcome.err;
}

TEST_F(GameProgramTest, RejectsBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"--frames", "0"}, 2, "--frames takes"},
        {{"--size", "wide"}, 2, "--size takes"},
        {{"--size", "800x"}, 2, "--size takes"},
        {{"--bogus"}, 2, "unknown option"},
        {{"--resources"}, 2, "missing value"},
        {{"--resources", "/nonexistent/cash-clicker"}, 1, "no resource folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--save-dir"), std::string::npos);
}

}  // namespace
