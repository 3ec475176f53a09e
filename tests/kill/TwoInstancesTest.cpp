// One game per save folder: a second game on the folder is refused with a line that says why,
// plays without saving when asked to, and takes the folder over once the first has died.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TestEnv.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class TwoInstancesTest : public ::testing::Test {
protected:
    std::vector<std::string> game(std::vector<std::string> more) {
        std::vector<std::string> args = {
            CASH_CLICKER_PROGRAM, "--offscreen",          "--size",     "240x160",
            "--resources",        testenv::resourceDir(), "--save-dir", saves_.path()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    // The first game, playing until it is killed; returns once it holds the folder.
    pid_t startFirst() {
        testenv::writeFile(dir_.file("play.txt"), "tap 480 50\nwait 100000\n");
        std::vector<std::string> args = game({"--script", dir_.file("play.txt")});
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        const auto started = std::chrono::steady_clock::now();
        while (!fs::exists(saves_.file("counter.dat")) &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return pid;
    }
    testenv::TempDir dir_;
    testenv::TempDir saves_;
};

TEST_F(TwoInstancesTest, TheSecondGameOnAFolderIsRefusedOrPlaysReadOnlyAndTakesOverAfterADeath) {
    const pid_t first = startFirst();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(fs::exists(saves_.file("counter.dat"))) << "the first game never saved";

    const testenv::ProgramOutcome second = testenv::runProgram(game({"--frames", "3"}));
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("cash-clicker: the game is already open on the save folder " + saves_.path() +
                              " (process " + std::to_string(first) + ")"),
              std::string::npos)
        << second.err;

    // Read-only it plays, and writes no save over the first game's.
    testenv::writeFile(dir_.file("tap.txt"), "tap 480 50\nwait 12\ntap 480 150\nquit\n");
    const std::string before = testenv::readFile(saves_.file("user.dat"));
    ::kill(first, SIGSTOP);
    const testenv::ProgramOutcome reader =
        testenv::runProgram(game({"--read-only", "--script", dir_.file("tap.txt")}));
    EXPECT_EQ(reader.status, 0) << reader.err;
    EXPECT_NE(reader.err.find("playing without saving"), std::string::npos) << reader.err;
    EXPECT_EQ(testenv::readFile(saves_.file("user.dat")), before);
    ::kill(first, SIGCONT);

    // Nor may the tool import under a running game.
    const testenv::ProgramOutcome import =
        testenv::runProgram({CASH_FILES_PROGRAM, "import", dir_.file("tap.txt"), saves_.path()});
    EXPECT_EQ(import.status, 1);
    EXPECT_NE(import.err.find("the game is open on"), std::string::npos) << import.err;

    // A game that died leaves its lock file behind, and the next game simply takes it.
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ASSERT_TRUE(fs::exists(saves_.file("cash-clicker.lock")));
    const testenv::ProgramOutcome next = testenv::runProgram(game({"--frames", "3"}));
    EXPECT_EQ(next.status, 0) << next.err;
}

}  // namespace
