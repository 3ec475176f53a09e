// kill -9 of the real game at random moments while it plays and saves, and of cash-files while it
// keeps a snapshot, imports and restores: after every kill each save file must still load, as it
// is or from its last good copy, every snapshot must read, and the progress on disk must never go
// back. CASH_KILL_RUNS sets the number of kills of each test (20 by default; more for a soak).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/FileStore.h"
#include "data/JsonReader.h"
#include "data/SaveBundle.h"
#include "data/SaveCodec.h"
#include "data/Snapshots.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int runsWanted() {
    const char* text = std::getenv("CASH_KILL_RUNS");
    const int runs = text ? std::atoi(text) : 0;
    return runs > 0 ? runs : 20;
}

bool supportsScripts() {
    const testenv::ProgramOutcome help = testenv::runProgram({CASH_CLICKER_PROGRAM, "--help"});
    return help.out.find("--script") != std::string::npos;
}

// Starts the game with its output thrown away; returns its process id.
pid_t start(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits until the k-th change to a save or table file in the folder (a file made or written to:
// whatever way the game writes, this is the middle of it), or the time is up; returns whether it
// came.
bool waitForWrite(int watch, int k, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int seen = 0;
    alignas(inotify_event) char buffer[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready{watch, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (::poll(&ready, 1, int(std::max<long long>(1, left.count()))) <= 0) continue;
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::string(event->name).find(".dat") != std::string::npos && ++seen > k)
                return true;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

// The plain text of a stored file, read without the store (which would leave files behind).
std::string plainText(const std::string& path) {
    return Utils::decrypt(testenv::readFile(path));
}

class KillTest : public ::testing::Test {
protected:
    // Every save file and every last good copy that has ever held something parses now.
    void expectEverythingLoads(int run) {
        for (const char* name : {SAVE_USER_FILE, SAVE_COUNTER_FILE, SAVE_STATUS_FILE}) {
            for (const std::string& file : {std::string(name), std::string(name) + ".bak"}) {
                const std::string path = saves_.file(file);
                if (!fs::exists(path)) continue;
                const std::string text = plainText(path);
                // Left empty by a start before the file's first save; once written it stays whole.
                if (text.empty() && !written_.count(file)) continue;
                written_.insert(file);
                JsonReader reader;
                EXPECT_TRUE(reader.parse(text) && reader.root().isObject())
                    << "run " << run << ": " << file << " does not load: " << text.substr(0, 80);
            }
        }
        EXPECT_FALSE(fs::exists(saves_.file(std::string(SAVE_USER_FILE) + ".damaged"))) << "run " << run;
    }
    double playTime() {
        engine::LogCapture quiet;
        SavedCounter counter;
        if (!SaveCodec::parseCounterText(plainText(saves_.file(SAVE_COUNTER_FILE)), counter)) return -1;
        return counter.timePlay;
    }

    testenv::TempDir dir_;
    testenv::TempDir saves_;
    std::set<std::string> written_;
};

TEST_F(KillTest, KilledAtRandomWhileSavingEveryFileLoadsAndProgressNeverGoesBack) {
    if (!supportsScripts()) GTEST_SKIP() << "the game has no --script to start playing with";
    // Start or continue, then play on: an autosave every 10 s of game time, frames as fast as
    // the offscreen driver draws them.
    const std::string script = dir_.file("play.txt");
    testenv::writeFile(script, "tap 480 50\nwait 100000\n");
    const std::vector<std::string> args = {
        CASH_CLICKER_PROGRAM,   "--offscreen", "--size",      "240x160",  "--resources",
        testenv::resourceDir(), "--save-dir",  saves_.path(), "--script", script};
    // How long one run takes to its first autosave here (a sanitizer build is several times
    // slower): the kills then fall anywhere from the start-up writes to the second save or so.
    const auto started = std::chrono::steady_clock::now();
    const pid_t first = start(args);
    ASSERT_GT(first, 0);
    while (playTime() < 0 && std::chrono::steady_clock::now() - started < std::chrono::seconds(120))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto untilFirstSave =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ASSERT_GE(playTime(), 0) << "no autosave within two minutes";
    expectEverythingLoads(0);

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(50, int(2 * untilFirstSave.count()));
    // Every other kill waits for one of the first writes of the run (design tables, then saves)
    // and strikes up to a couple of milliseconds into it.
    std::uniform_int_distribution<int> whichWrite(0, 16);
    std::uniform_int_distribution<int> intoWriteUs(0, 2000);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, saves_.path().c_str(), IN_CREATE | IN_MODIFY), 0);
    double best = playTime();
    const int runs = runsWanted();
    // Kills that landed between a write's start and its rename, by the temporaries they left.
    int midWrite = 0;
    for (int run = 1; run <= runs; ++run) {
        char drain[4096];
        while (::read(watch, drain, sizeof drain) > 0) {
        }
        const pid_t pid = start(args);
        ASSERT_GT(pid, 0);
        if (run % 2 == 0 && waitForWrite(watch, whichWrite(random), 2 * untilFirstSave)) {
            std::this_thread::sleep_for(std::chrono::microseconds(intoWriteUs(random)));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A run that ended by itself did not take the kill: the test would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << " exited with " << WEXITSTATUS(status);

        expectEverythingLoads(run);
        for (const auto& entry : fs::directory_iterator(saves_.path()))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++midWrite;
        const double played = playTime();
        EXPECT_GE(played, best) << "run " << run << ": play time went back";
        best = std::max(best, played);
    }
    ::close(watch);
    std::printf("%d kills (%d in the middle of a write), %.0f s of play saved, first save after %lld ms\n",
                runs, midWrite, best, static_cast<long long>(untilFirstSave.count()));

    // One orderly run afterwards removes what the killed writes left half-done.
    const testenv::ProgramOutcome last =
        testenv::runProgram({CASH_CLICKER_PROGRAM, "--offscreen", "--frames", "2", "--resources",
                             testenv::resourceDir(), "--save-dir", saves_.path()});
    EXPECT_EQ(last.status, 0) << last.err;
    for (const auto& entry : fs::directory_iterator(saves_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    EXPECT_GE(playTime(), best);
}

// Each kill strikes somewhere in a snapshot, an import or a restore by the tool: writing the
// snapshot, the backup text, a new file under its temporary name, or moving them into place.
TEST_F(KillTest, KilledWhileKeepingASnapshotImportingOrRestoringEverythingStillLoads) {
    engine::LogCapture quiet;
    const auto store = [&](const std::string& money, double played) {
        SavedGame game;
        game.money = money;
        SavedCounter counter;
        counter.timePlay = played;
        testenv::writeFile(saves_.file(SAVE_USER_FILE), Utils::encrypt(SaveCodec::buildUserText(game)));
        testenv::writeFile(saves_.file(SAVE_COUNTER_FILE),
                           Utils::encrypt(SaveCodec::buildCounterText(counter)));
        testenv::writeFile(saves_.file(SAVE_STATUS_FILE),
                           Utils::encrypt(SaveCodec::buildStatusText({2, 1, 0})));
    };
    // Two games to swap: one in a snapshot, one in an export text.
    store("1111", 100);
    std::string error;
    ASSERT_TRUE(Snapshots::take(saves_.path(), "hour", error)) << error;
    const std::string snapshot = Snapshots::list(saves_.path()).at(0).name;
    store("2222", 200);
    std::string text;
    ASSERT_TRUE(SaveBundle::exportFolder(saves_.path(), text, error)) << error;
    testenv::writeFile(dir_.file("export.txt"), text + "\n");

    // How long one whole run takes here: the kills fall anywhere from its start to a little past it.
    const auto began = std::chrono::steady_clock::now();
    ASSERT_EQ(
        testenv::runProgram({CASH_FILES_PROGRAM, "import", dir_.file("export.txt"), saves_.path()}).status,
        0);
    const auto whole =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> intoRunUs(0, long(whole.count() * 6 / 5));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, saves_.path().c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO), 0);
    ASSERT_GE(::inotify_add_watch(watch, saves_.file(Snapshots::FOLDER).c_str(), IN_CREATE | IN_MODIFY), 0);
    const int runs = runsWanted();
    int finished = 0;
    // Kills that came after the run had begun writing.
    int struck = 0;
    for (int run = 1; run <= runs; ++run) {
        char drain[4096];
        while (::read(watch, drain, sizeof drain) > 0) {
        }
        const bool restoring = run % 2 == 0;
        const pid_t pid = restoring
                              ? start({CASH_FILES_PROGRAM, "restore", saves_.path(), snapshot})
                              : start({CASH_FILES_PROGRAM, "import", dir_.file("export.txt"), saves_.path()});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(intoRunUs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (!WIFSIGNALED(status)) ++finished;
        if (WIFSIGNALED(status) && ::read(watch, drain, sizeof drain) > 0) ++struck;

        expectEverythingLoads(run);
        for (const Snapshots::Info& info : Snapshots::list(saves_.path()))
            EXPECT_TRUE(info.readable) << "run " << run << ": " << info.name << ": " << info.problem;
        const std::string backup = saves_.file(SaveBundle::BACKUP_FILE);
        if (fs::exists(backup)) {
            SaveBundle::Files files, stored;
            EXPECT_TRUE(SaveBundle::decode(testenv::readFile(backup), files, error, &stored))
                << "run " << run << ": " << error;
        }
        // Whatever mix of the two games a kill between two renames left, it is one of the two
        // games file by file, never a third.
        SavedGame game;
        ASSERT_TRUE(SaveCodec::parseUserText(plainText(saves_.file(SAVE_USER_FILE)), game)) << "run " << run;
        EXPECT_TRUE(game.money == "1111" || game.money == "2222") << "run " << run << ": " << game.money;
    }
    ::close(watch);
    std::printf(
        "%d kills during snapshots, imports and restores: %d after writing began, %d runs ended first "
        "(a run takes %lld us)\n",
        runs, struck, finished, static_cast<long long>(whole.count()));
    // The kills must have landed inside the work, not only before or after it.
    EXPECT_GT(struck, 0);

    // A finished restore afterwards brings the snapshot's game back whole, and clears what the
    // killed snapshots left half-written.
    const testenv::ProgramOutcome restored =
        testenv::runProgram({CASH_FILES_PROGRAM, "restore", saves_.path(), snapshot});
    ASSERT_EQ(restored.status, 0) << restored.err;
    SavedGame game;
    ASSERT_TRUE(SaveCodec::parseUserText(plainText(saves_.file(SAVE_USER_FILE)), game));
    EXPECT_EQ(game.money, "1111");
    for (const auto& entry : fs::directory_iterator(saves_.file(Snapshots::FOLDER)))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
