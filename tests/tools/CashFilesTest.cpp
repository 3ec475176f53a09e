#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testenv::ProgramOutcome;

// Base names without folder or extension, which packaged() and source() add. A name listed here
// needs both a packaged .dat file and a .json source.
const char* const TABLES[] = {"character", "fingers", "atm", "achievement"};

// Runs the built tool with the arguments, $EDITOR set as given, and no shell in between.
class CashFilesTest : public ::testing::Test {
protected:
    Outcome run(std::vector<std::string> args, const std::string& editor = "",
                const std::string& tmpdir = "") {
        args.insert(args.begin(), CASH_FILES_PROGRAM);
        // VISUAL is emptied so that a value from the surrounding environment cannot compete with
        // the EDITOR under test. EDITOR is set even when empty, whereas TMPDIR is left alone
        // unless a folder is given.
        std::vector<std::pair<std::string, std::string>> environment = {{"VISUAL", ""}, {"EDITOR", editor}};
        if (!tmpdir.empty()) environment.emplace_back("TMPDIR", tmpdir);
        return testenv::runProgram(std::move(args), environment);
    }
    static std::string packaged(const std::string& table) {
        return testenv::resourceDir() + "/xhdpi/" + table + ".dat";
    }
    static std::string source(const std::string& table) {
        return std::string(CASH_TABLE_SOURCE_DIR) + "/" + table + ".json";
    }
    // A small save file stored as the game stores it.
    std::string scrambledSave(const std::string& name, const std::string& json) {
        const std::string plain = dir_.file(name + ".json");
        testenv::writeFile(plain, json);
        // ASSERT only works in functions returning void, so a failure here is recorded but the
        // path is still returned and the calling test goes on.
        EXPECT_EQ(run({"scramble", plain, dir_.file(name)}).status, 0);
        return dir_.file(name);
    }

    testenv::TempDir dir_;
};

TEST_F(CashFilesTest, ShowPrintsTheHistoryOneSampleALineWithAmountsInFull) {
    const std::string big(99, '9');
    const std::string file =
        scrambledSave("history.dat", R"({"version":1,"samples":[[1767420000,3,")" + big +
                                         R"(","5","12",30.25,2,1],[1767420060,3,"7","8","0",0,0,0]]})");
    const Outcome shown = run({"show", file});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out,
              "2026-01-03 06:00:00 UTC  session 3  money " + big +
                  "  total 5  income/s 12  taps/min 30.2  buys 2  away\n"
                  "2026-01-03 06:01:00 UTC  session 3  money 7  total 8  income/s 0  taps/min 0.0  buys 0\n");
}

TEST_F(CashFilesTest, ShowPrintsEveryPackagedTableAsItsPlainJson) {
    for (const char* table : TABLES) {
        SCOPED_TRACE(table);
        const Outcome shown = run({"show", packaged(table)});
        ASSERT_EQ(shown.status, 0) << shown.err;
        // Parsed values are compared, so spacing and key order may differ between the printed text
        // and the source.
        EXPECT_EQ(nlohmann::json::parse(shown.out), nlohmann::json::parse(testenv::readFile(source(table))));
        // Plain JSON is shown as well.
        const Outcome plain = run({"show", source(table)});
        ASSERT_EQ(plain.status, 0) << plain.err;
        // Here the text itself must match: a table prints the same whether it was stored scrambled
        // or plain.
        EXPECT_EQ(plain.out, shown.out);
    }
}

TEST_F(CashFilesTest, UnscrambleThenScrambleGivesBackTheSameBytes) {
    for (const char* table : TABLES) {
        SCOPED_TRACE(table);
        const std::string stored = testenv::readFile(packaged(table));
        const std::string plain = dir_.file(std::string(table) + ".json");
        const std::string again = dir_.file(std::string(table) + ".dat");
        ASSERT_EQ(run({"unscramble", packaged(table), plain}).status, 0);
        // Unlike show, unscramble must reproduce the source byte for byte, spacing and line ends
        // included.
        EXPECT_EQ(testenv::readFile(plain), testenv::readFile(source(table)));
        ASSERT_EQ(run({"scramble", plain, again}).status, 0);
        // This holds only while scrambling is deterministic; a random salt or a time stamp in the
        // stored form would change the bytes on every run.
        EXPECT_EQ(testenv::readFile(again), stored);

        // Without OUT, or with "-", the result goes to standard output.
        EXPECT_EQ(run({"unscramble", packaged(table)}).out, testenv::readFile(plain));
        EXPECT_EQ(run({"scramble", plain, "-"}).out, stored);
    }
}

TEST_F(CashFilesTest, OutputThroughALinkOrIntoAPipeGoesWhereItPoints) {
    const std::string save = scrambledSave("counter.dat", "{\"taps\": \"7\"}");
    const std::string plain = "{\"taps\": \"7\"}";

    const std::string real = dir_.file("real.json"), link = dir_.file("link.json");
    testenv::writeFile(real, "old");
    fs::create_symlink(real, link);
    ASSERT_EQ(run({"unscramble", save, link}).status, 0);
    // Had the tool put a new file in the link's place, the link would be gone and real.json would
    // still say "old".
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testenv::readFile(real), plain);

    // A pipe (or a device) is written into, never replaced by a file of the same name.
    const std::string pipe = dir_.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The reading end must be open before the tool starts, or the tool's open for writing would
    // block while this process waits for it to finish. O_NONBLOCK lets this open return although
    // there is no writer yet.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(run({"unscramble", save, pipe}).status, 0);
    char buffer[256];
    // The tool has finished by now and its 13 characters wait in the pipe, well within one read.
    // An error (-1) or no data (0) becomes an empty string below and fails the comparison.
    const ssize_t n = read(reader, buffer, sizeof buffer);
    close(reader);
    EXPECT_EQ(std::string(buffer, size_t(n > 0 ? n : 0)), plain);
    EXPECT_FALSE(fs::is_regular_file(pipe));
}

TEST_F(CashFilesTest, PackWritesScrambledTablesTheToolReadsBack) {
    const std::string out = dir_.file("packed");
    const Outcome packed = run({"pack", "--out-dir", out, source("atm"), source("fingers")});
    ASSERT_EQ(packed.status, 0) << packed.err;
    // The packaged tables must equal what pack makes of the sources now, so a source that differs
    // from its packaged table fails here.
    EXPECT_EQ(testenv::readFile(out + "/atm.dat"), testenv::readFile(packaged("atm")));
    EXPECT_EQ(testenv::readFile(out + "/fingers.dat"), testenv::readFile(packaged("fingers")));
}

TEST_F(CashFilesTest, MissingFilesBadJsonAndBadUsageFailWithAMessage) {
    const std::string missing = dir_.file("nowhere.dat");
    const std::string broken = dir_.file("broken.json");
    testenv::writeFile(broken, "{\"characters\": [");
    const std::string packDir = dir_.file("packed");
    // Status 1 means a file could not be used, 2 that the command line was not understood. The
    // message is only a part that standard error must contain.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"show", missing}, 1, "no such file"},
        {{"scramble", missing}, 1, "no such file"},
        {{"unscramble", missing, dir_.file("out")}, 1, "no such file"},
        {{"edit", missing}, 1, "no such file"},
        {{"pack", "--out-dir", packDir, missing}, 1, "no such file"},
        {{"show", broken}, 1, "not valid JSON"},
        {{"pack", "--out-dir", packDir, broken}, 1, "not valid JSON"},
        {{"show", dir_.path()}, 1, "not a regular file"},
        {{}, 2, "missing command"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"show"}, 2, "expected FILE"},
        {{"pack", source("atm")}, 2, "--out-dir"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        const Outcome result = run(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    // A failed command must not leave output behind under the name a successful one would have
    // used, such as broken.dat for broken.json.
    EXPECT_FALSE(fs::exists(dir_.file("out")));
    EXPECT_FALSE(fs::exists(packDir + "/broken.dat"));
    EXPECT_FALSE(fs::exists(packDir + "/nowhere.dat"));
}

TEST_F(CashFilesTest, HelpNamesEveryCommand) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command :
         {"scramble", "unscramble", "pack", "show", "edit", "export", "import", "backups", "restore"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }
}

TEST_F(CashFilesTest, EditRunsTheEditorOnThePlainTextAndStoresItScrambled) {
    const std::string save = scrambledSave("user.dat", "{\"money\": \"12\"}\n");
    // The editor gets the temporary file's path; in a folder whose name a shell would act on,
    // the path must still reach the editor as one word and run nothing.
    const std::string tmpdir = dir_.file("tmp $(touch hacked);touch hacked");
    fs::create_directory(tmpdir);
    // The editor setting has words of its own that must be split, while the path added after them
    // must stay whole. sed -i puts a new file in place of the old one, so the result has to be
    // read back by path and not through a descriptor opened earlier.
    const Outcome edited = run({"edit", save}, "sed -i s/12/345/", tmpdir);
    // The name is relative because a touch started from the folder's name would leave its file in
    // the working directory.
    EXPECT_FALSE(fs::exists("hacked"));
    ASSERT_EQ(edited.status, 0) << edited.err;
    EXPECT_TRUE(fs::is_empty(tmpdir)) << "the temporary file is left behind";

    const std::string stored = testenv::readFile(save);
    // show accepts plain JSON as well, so the comparison of values below could not tell whether
    // the save was scrambled again.
    EXPECT_NE(stored.front(), '{') << "stored plain";
    const Outcome shown = run({"show", save});
    EXPECT_EQ(nlohmann::json::parse(shown.out), nlohmann::json::parse("{\"money\": \"345\"}"));
}

TEST_F(CashFilesTest, EditKeepsTheFileWhenTheEditFailsOrIsNotJson) {
    const std::string save = scrambledSave("user.dat", "{\"money\": \"12\"}\n");
    // All the cases share this one save, so each starts from the original bytes only if the one
    // before it left the file alone.
    const std::string before = testenv::readFile(save);
    // The first editor succeeds but turns the closing brace into a bracket, giving {"money":
    // "12"]. The second starts and exits with a failure status, and the third cannot be started at
    // all.
    struct Case {
        const char* editor;
        const char* message;
    } cases[] = {
        {"sed -i s/}/]/", "not valid JSON"},
        {"false", "editor failed"},
        {"/no/such/editor", "cannot run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        const Outcome result = run({"edit", save}, c.editor);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(testenv::readFile(save), before);
    }
}

}  // namespace

namespace {

// Every write the tool makes that fails says so, names what failed and why, and exits 1; an
// import text far past the size limit is refused for its size while it is read.
TEST_F(CashFilesTest, EveryFailingWriteAndAnOversizedImportSayWhatHappened) {
    const std::string user = scrambledSave(
        "user.dat", R"({"characters":[], "money": "5", "fingerLevel": 1, "fingerNextUpgrade": 0.000000, )"
                    R"("fingerUpgradeLevel": 0, "fingerBonusLevel": 0, "atmBonusLevel": 0})");
    const std::string tool = CASH_FILES_PROGRAM;
    const struct {
        std::string shell;
        const char* says;
    } cases[] = {
        {tool + " export " + dir_.path() + " - > /dev/full", "standard output: No space left on device"},
        {tool + " show " + user + " > /dev/full", "standard output: No space left on device"},
        {tool + " unscramble " + user + " > /dev/full", "standard output: No space left on device"},
        {tool + " unscramble " + user + " /dev/full", "/dev/full: could not be written (No space left"},
        {tool + " export " + dir_.path() + " " + dir_.file("no-such-folder/out.txt"),
         "out.txt: could not be written (No such file or directory)"},
        {"head -c 100000000 /dev/zero | " + tool + " import - " + dir_.path(),
         "-: This text is longer than any Cash Clicker save (over 4 MB)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shell);
        const Outcome outcome = testenv::runProgram({"/bin/sh", "-c", c.shell});
        EXPECT_EQ(outcome.status, 1) << outcome.err;
        EXPECT_NE(outcome.err.find("cash-files: "), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
    }
    EXPECT_NE(testenv::readFile(user), "");
}

}  // namespace

namespace {

TEST_F(CashFilesTest, BackupsListsTheSnapshotsAndRestorePutsOneBack) {
    const auto game = [](const char* money) {
        return std::string(R"({"characters":[], "money": ")") + money +
               R"(", "fingerLevel": 1, "fingerNextUpgrade": 0.000000, "fingerUpgradeLevel": 0, )"
               R"("fingerBonusLevel": 0, "atmBonusLevel": 0})";
    };
    testenv::TempDir saves, other;
    scrambledSave("user.dat", game("111"));
    fs::copy_file(dir_.file("user.dat"), saves.file("user.dat"));
    fs::copy_file(dir_.file("user.dat"), other.file("user.dat"));
    testenv::writeFile(dir_.file("plain.json"), game("222"));
    ASSERT_EQ(run({"scramble", dir_.file("plain.json"), other.file("user.dat")}).status, 0);
    ASSERT_EQ(run({"export", other.path(), dir_.file("222.txt")}).status, 0);

    EXPECT_NE(run({"backups", saves.path()}).err.find("no snapshots"), std::string::npos);
    // The import keeps the game of 111 as a snapshot first.
    const Outcome imported = run({"import", dir_.file("222.txt"), saves.path()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const Outcome listed = run({"backups", saves.path()});
    ASSERT_EQ(listed.status, 0) << listed.err;
    ASSERT_EQ(listed.out.rfind("import-", 0), 0u) << listed.out;
    EXPECT_NE(listed.out.find("  $111  under a minute\n"), std::string::npos) << listed.out;
    const std::string name = listed.out.substr(0, listed.out.find(' '));

    const Outcome missing = run({"restore", saves.path(), "hour-20270101-000000.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("There is no backup hour-20270101-000000.txt; nothing was changed."),
              std::string::npos)
        << missing.err;
    const Outcome restored = run({"restore", saves.path(), name});
    ASSERT_EQ(restored.status, 0) << restored.err;
    const Outcome shown = run({"show", saves.file("user.dat")});
    EXPECT_NE(shown.out.find("\"111\""), std::string::npos) << shown.out;
    EXPECT_EQ(run({"restore", saves.path()}).status, 2);
}

}  // namespace
