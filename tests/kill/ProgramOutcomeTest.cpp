// What the real program reports when it could not keep what it was asked to keep, and what its
// analytics file holds after a few launches.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

// Starts the real program as a child process and judges it by its exit status, its error output
// and the files it leaves in the save folder. The tests go through run(), which puts the common
// options before their own. Since saves_ lives as long as the fixture, launches within one test
// share a save folder, while another test gets its own.
class ProgramOutcomeTest : public ::testing::Test {
protected:
    testenv::ProgramOutcome run(std::vector<std::string> args) {
        // The program's path has to stay first, so the common part is inserted ahead of the test's
        // options.
        args.insert(args.begin(), {CASH_CLICKER_PROGRAM, "--offscreen", "--resources", testenv::resourceDir(),
                                   "--save-dir", saves_.path()});
        return testenv::runProgram(std::move(args));
    }
    bool supportsScripts() {
        return testenv::runProgram({CASH_CLICKER_PROGRAM, "--help"}).out.find("--script") !=
               std::string::npos;
    }
    testenv::TempDir dir_;
    testenv::TempDir saves_;
};

TEST_F(ProgramOutcomeTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // This run differs from the next only in the screenshot's path, so the later failure can be
    // put down to the missing folder.
    const testenv::ProgramOutcome good = run({"--frames", "3", "--screenshot", dir_.file("shot.png")});
    EXPECT_EQ(good.status, 0) << good.err;
    const testenv::ProgramOutcome bad =
        run({"--frames", "3", "--screenshot", dir_.file("no-such-folder/shot.png")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("could not write the screenshot"), std::string::npos) << bad.err;
}

TEST_F(ProgramOutcomeTest, ARunWhoseLastSaveFailedExitsOneAndSaysWhy) {
    if (!supportsScripts()) GTEST_SKIP() << "the game has no --script to start playing with";
    // A folder under the save file's name blocks the save even for root, which changed permissions
    // would not.
    fs::create_directories(saves_.file("user.dat"));
    const std::string script = dir_.file("play.txt");
    testenv::writeFile(script, "tap 480 50\nwait 12\nquit\n");
    const testenv::ProgramOutcome failed = run({"--script", script});
    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_NE(failed.err.find("progress could not be saved: user.dat is not a regular file"),
              std::string::npos)
        << failed.err;
    // The failed save must leave the folder there and empty: fs::remove throws on one with
    // contents.
    EXPECT_TRUE(fs::is_directory(saves_.file("user.dat")));

    // Once the folder is out of the way the same play saves and the run succeeds.
    fs::remove(saves_.file("user.dat"));
    const testenv::ProgramOutcome saved = run({"--script", script});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(fs::is_regular_file(saves_.file("user.dat")));
}

TEST_F(ProgramOutcomeTest, EachLaunchWritesOneSessionStartAndOneEnd) {
    for (int launch = 0; launch < 3; ++launch) {
        const testenv::ProgramOutcome outcome = run({"--frames", "5"});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
    }
    std::istringstream lines(testenv::readFile(saves_.file("analytics.jsonl")));
    std::vector<std::string> ops;
    // A line that is not valid JSON, or has no "op" string, throws here and fails the test.
    for (std::string line; std::getline(lines, line);) ops.push_back(nlohmann::json::parse(line)["op"]);
    // Comparing the whole list checks order and number: three launches append two lines each, so
    // six in all.
    EXPECT_EQ(ops, (std::vector<std::string>{"startSession", "endSession", "startSession", "endSession",
                                             "startSession", "endSession"}));
}

}  // namespace
