// cash-files' command line: options read by getopt_long wherever they stand, values after a
// space or an equals sign, one usage-error style and the exit codes 0 / 1 / 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using Outcome = testenv::ProgramOutcome;

// The program's path goes in front as the first argument. Both editor variables are emptied, so
// the outcome does not depend on the settings of whoever runs the tests.
Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), CASH_FILES_PROGRAM);
    return testenv::runProgram(std::move(args), {{"VISUAL", ""}, {"EDITOR", ""}});
}

std::string table(const std::string& name) {
    return std::string(CASH_TABLE_SOURCE_DIR) + "/" + name + ".json";
}

TEST(CashFilesCommandLine, AnswersVersionAndHelpBeforeOrAfterACommand) {
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("cash-files ") + CASH_PROJECT_VERSION + "\n");
    EXPECT_TRUE(version.err.empty()) << version.err;
    // In the last form x need not exist: help has to be answered before the command looks at its
    // operands.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-h"}, {"--help"}, {"help"}, {"show", "-h"}, {"pack", "--help"}, {"scramble", "x", "--help"}}) {
        SCOPED_TRACE(args.back());
        const Outcome help = run(args);
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("Usage: cash-files COMMAND"), std::string::npos);
        EXPECT_NE(help.out.find("--version"), std::string::npos);
    }
}

TEST(CashFilesCommandLine, TakesAnOptionsValueEitherWayAndAnywhere) {
    testenv::TempDir dir;
    // Each form packs into a folder of its own, so the files found afterwards show which forms
    // worked. The last one relies on getopt_long accepting an unambiguous prefix of a long option;
    // adding another option such as --output would make --out ambiguous and break it.
    const std::vector<std::vector<std::string>> forms = {
        {"pack", "--out-dir", dir.file("spaced"), table("atm")},
        {"pack", "--out-dir=" + dir.file("equals"), table("atm")},
        {"pack", table("atm"), "--out-dir", dir.file("after")},
        {"pack", "--out", dir.file("abbreviated"), table("atm")},
    };
    for (const std::vector<std::string>& args : forms) {
        SCOPED_TRACE(args[1] + " " + args[2]);
        const Outcome packed = run(args);
        EXPECT_EQ(packed.status, 0) << packed.err;
    }
    // The output takes its name from the source, so atm.json must turn up as atm.dat in the folder
    // the option named.
    for (const char* out : {"spaced", "equals", "after", "abbreviated"}) {
        EXPECT_TRUE(fs::is_regular_file(dir.file(out) + "/atm.dat")) << out;
    }
    // After "--" a dash is a file name like any other.
    const Outcome dashed = run({"show", "--", "-odd-name"});
    // Status 1 shows that the command line was accepted and only the file was missing. Were the
    // dash still read as an option, this would be a usage error with status 2.
    EXPECT_EQ(dashed.status, 1);
    EXPECT_NE(dashed.err.find("-odd-name: no such file"), std::string::npos) << dashed.err;
}

TEST(CashFilesCommandLine, ReportsEveryUsageErrorInOneStyleWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Messages are compared whole, down to the newline, so any rewording in the tool has to be
    // repeated here. An unknown option after a command is reported with that command's name, as
    // for -z after scramble, while one before it, like -q, is reported without.
    const Case cases[] = {
        {{}, "cash-files: missing command. Try --help.\n"},
        {{"--bogus"}, "cash-files: unknown option --bogus. Try --help.\n"},
        {{"-q", "show", "x"}, "cash-files: unknown option -q. Try --help.\n"},
        {{"--version=2"}, "cash-files: --version takes no value. Try --help.\n"},
        {{"frobnicate"}, "cash-files: unknown command 'frobnicate'. Try --help.\n"},
        {{"show", "--bogus", "x"}, "cash-files: show: unknown option --bogus. Try --help.\n"},
        {{"scramble", "-z", "x"}, "cash-files: scramble: unknown option -z. Try --help.\n"},
        {{"pack", table("atm"), "--out-dir"}, "cash-files: pack: --out-dir needs a value. Try --help.\n"},
        {{"pack", table("atm")}, "cash-files: pack needs --out-dir DIR. Try --help.\n"},
        {{"show"}, "cash-files: expected FILE. Try --help.\n"},
        {{"unscramble", "a", "b", "c"}, "cash-files: expected FILE [OUT]. Try --help.\n"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, c.message);
        // Errors belong on standard error alone, so a script that captures the tool's output never
        // takes a message for data.
        EXPECT_TRUE(outcome.out.empty());
    }
}

}  // namespace
