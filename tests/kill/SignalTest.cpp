// The signals that end a game from outside (Ctrl+C, kill, a closed terminal) end it as closing its
// window does: it saves what was played since the last autosave and exits 0 (1 under a script
// that had not reached its end, which the script runner reports, as for a closed window).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/FileStore.h"
#include "data/SaveCodec.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Standard error goes to errorFile.
pid_t startQuiet(const std::vector<std::string>& args, const std::string& errorFile) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The play time counter.dat holds, or -1 before the first save.
double savedPlayTime(const std::string& folder) {
    engine::LogCapture quiet;
    SavedCounter counter;
    const std::string text = Utils::decrypt(testenv::readFile(folder + SAVE_COUNTER_FILE));
    return SaveCodec::parseCounterText(text, counter) ? counter.timePlay : -1;
}

// Waits for the child to end, killing it after the limit; its wait status, or -1 when killed.
int waitBounded(pid_t pid, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

TEST(SignalTest, EachEndingSignalSavesAndExitsAsClosingTheWindowDoes) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        testenv::TempDir dir, saves;
        const std::string script = dir.file("play.txt");
        testenv::writeFile(script, "tap 480 50\nwait 100000\n");

        const std::vector<std::string> game = {
            CASH_CLICKER_PROGRAM, "--offscreen",          "--size",     "240x160",
            "--resources",        testenv::resourceDir(), "--save-dir", saves.path()};
        // On the title screen, where there is nothing to save yet: a plain exit 0.
        pid_t pid = startQuiet(game, dir.file("title.txt"));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(pid, signal);
        int status = waitBounded(pid, std::chrono::seconds(30));
        ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the game did not end by itself";
        EXPECT_EQ(WEXITSTATUS(status), 0) << testenv::readFile(dir.file("title.txt"));

        std::vector<std::string> playing = game;
        playing.insert(playing.end(), {"--script", script});
        pid = startQuiet(playing, dir.file("play-err.txt"));
        ASSERT_GT(pid, 0);
        const auto started = Clock::now();
        while (savedPlayTime(saves.path()) < 0 && Clock::now() - started < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Held still, and the autosaved files taken away: only a save on the way out brings them back.
        ::kill(pid, SIGSTOP);
        const double autosaved = savedPlayTime(saves.path());
        std::filesystem::remove(saves.file(SAVE_COUNTER_FILE));
        std::filesystem::remove(saves.file(SAVE_USER_FILE));
        ::kill(pid, signal);
        ::kill(pid, SIGCONT);
        status = waitBounded(pid, std::chrono::seconds(30));
        ASSERT_GE(autosaved, 0) << "no autosave within a minute";
        ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the game did not end by itself";
        const std::string said = testenv::readFile(dir.file("play-err.txt"));
        EXPECT_EQ(WEXITSTATUS(status), 1) << said;
        EXPECT_NE(said.find("the game stopped before the script's end"), std::string::npos) << said;
        EXPECT_GE(savedPlayTime(saves.path()), autosaved) << "the play since the autosave was lost";
        EXPECT_GT(testenv::readFile(saves.file(SAVE_USER_FILE)).size(), 0u) << "no save on the way out";
    }
}

}  // namespace
