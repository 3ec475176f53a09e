// An import from the settings board starts the game again inside the program: the title screen
// comes back on the imported save, and a running --script goes on with its next line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/FileStore.h"
#include "data/SaveBundle.h"
#include "data/SaveCodec.h"
#include "support/TestEnv.h"

namespace {

// Places on the 960 x 640 window: the play button, the machine, the pause button, the pause
// menu's option button, the options board's settings button, the settings board's import button
// and the confirmation's OK.
const char* const IMPORT_IN_PLAY =
    "wait 0.5\n"
    "tap 480 50\n"
    "wait 1\n"
    "tap 480 150\n"
    "wait 0.2\n"
    "tap 62 590\n"
    "wait 0.5\n"
    "tap 480 255\n"
    "wait 0.5\n"
    "tap 480 248\n"
    "wait 0.5\n"
    "tap 480 200\n"
    "wait 0.5\n"
    "tap 405 233\n"
    "wait 1\n"
    "expect-scene home\n"
    "expect-text Continue game\n"
    "tap 480 50\n"
    "wait 1\n"
    "expect-scene game\n"
    "expect-money == 31337\n"
    "quit\n";

TEST(RestartTest, AnImportInPlayStartsTheGameAgainAndTheScriptGoesOn) {
    if (testenv::runProgram({CASH_CLICKER_PROGRAM, "--help"}).out.find("--script") == std::string::npos)
        GTEST_SKIP() << "the game has no --script";
    testenv::TempDir dir, saves;
    SavedGame imported;
    imported.money = "31337";
    testenv::writeFile(saves.file(SaveBundle::EXPORT_FILE),
                       SaveBundle::encode({{SAVE_USER_FILE, SaveCodec::buildUserText(imported)}}) + "\n");
    const std::string script = dir.file("import.txt");
    testenv::writeFile(script, IMPORT_IN_PLAY);
    const testenv::ProgramOutcome outcome =
        testenv::runProgram({CASH_CLICKER_PROGRAM, "--offscreen", "--resources", testenv::resourceDir(),
                             "--save-dir", saves.path(), "--script", script});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("The game started again"), std::string::npos) << outcome.err;

    // One import, one run: the game the import replaced (a tap's worth) is in the backup once.
    SaveBundle::Files backup;
    std::string error;
    ASSERT_TRUE(SaveBundle::decode(testenv::readFile(saves.file(SaveBundle::BACKUP_FILE)), backup, error))
        << error;
    EXPECT_TRUE(testenv::readFile(saves.file(std::string(SaveBundle::BACKUP_FILE) + ".1")).empty());
    SavedGame now;
    ASSERT_TRUE(SaveCodec::parseUserText(Utils::decrypt(testenv::readFile(saves.file(SAVE_USER_FILE))), now));
    EXPECT_EQ(now.money, "31337");
    // Still one launch: one analytics session, started and ended.
    std::istringstream lines(testenv::readFile(saves.file("analytics.jsonl")));
    std::vector<std::string> ops;
    for (std::string line; std::getline(lines, line);) ops.push_back(nlohmann::json::parse(line)["op"]);
    EXPECT_EQ(ops, (std::vector<std::string>{"startSession", "endSession"}));
}

}  // namespace
