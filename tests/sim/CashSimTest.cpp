// The cash-sim program as a user runs it: options, exit codes, the files it writes and the ones
// it must leave alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Version.h"
#include "data/FileStore.h"
#include "data/HistoryCodec.h"
#include "sim/Report.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testenv::ProgramOutcome;

// Half a minute of play: enough for taps and the first purchases, quick to run.
const char* const SHORT_RUN = "0.008";

// GoogleTest builds a new fixture for each test, so no test sees folders filled by another. dir_
// takes the files a test asks for; home_ and work_ reach the program through its environment, and
// a test can check afterwards that nothing was left in them.
class CashSimTest : public ::testing::Test {
protected:
    // Runs the program with the packaged resources unless the arguments name others, and the
    // player's data folder pointed at a folder of its own, to catch writes there.
    Outcome run(std::vector<std::string> args) {
        // The program and its arguments travel in one list, with the program first. The parameter
        // is taken by value, so the insertion does not change a case table's own list.
        args.insert(args.begin(), CASH_SIM_PROGRAM);
        return testenv::runProgram(std::move(args),
                                   {{"XDG_DATA_HOME", home_.path()}, {"TMPDIR", work_.path()}});
    }
    // Extra options go after the fixed ones: simulate(out, {"--seed", "7"}) runs "--hours 0.008
    // --out <out> --no-plot --seed 7". A test that wants the plot has to call run() itself.
    Outcome simulate(const std::string& out, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--hours", SHORT_RUN, "--out", out, "--no-plot"};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }
    // Splits at each comma and knows nothing of quoting, so it suits tables whose cells hold no
    // commas. Row 0 is the header, and an empty line would give a row without fields.
    static std::vector<std::vector<std::string>> csvRows(const std::string& path) {
        std::vector<std::vector<std::string>> rows;
        std::istringstream in(testenv::readFile(path));
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
            // std::getline reports no last field after a closing comma: "a,b," yields just "a" and
            // "b". The empty third cell is added here, or the row would look one column short.
            if (!line.empty() && line.back() == ',') fields.emplace_back();
            rows.push_back(fields);
        }
        return rows;
    }
    // The name has to be one of sim::csvColumns(). For another name std::find returns end(), and
    // the result would be the column count, one past a row's last cell.
    static size_t column(const std::string& name) {
        const auto& columns = sim::csvColumns();
        return size_t(std::find(columns.begin(), columns.end(), name) - columns.begin());
    }

    testenv::TempDir dir_;
    testenv::TempDir home_;
    testenv::TempDir work_;
};

TEST_F(CashSimTest, BadUsageExitsTwoWithOneLineSayingWhatAndPointingToHelp) {
    // `says` is the start of the message after "cash-sim: ", so a short entry such as "--hours
    // takes" leaves the rest open. Several values lie just outside a limit: 31 taps where 30 is
    // the most, 0 frames where 1 is the least, and seed 4294967296, which is 2^32 and one more
    // than 32 unsigned bits hold.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus."},
        {{"stray", "--bogus"}, "unexpected argument 'stray'"},
        {{"-x"}, "unknown option -x."},
        {{"--hours"}, "--hours needs a value"},
        {{"--hours", "0"}, "--hours takes a number of hours above 0"},
        {{"--hours=abc"}, "--hours takes a number of hours above 0 and up to 10000, not 'abc'"},
        {{"--hours", "1e9"}, "--hours takes"},
        {{"--taps-per-second", "-1"}, "--taps-per-second takes a number from 0 to 30, not '-1'"},
        {{"--taps-per-second=31"}, "--taps-per-second takes"},
        {{"--seed", "-3"}, "--seed takes a whole number"},
        {{"--seed", "4294967296"}, "--seed takes a whole number"},
        {{"--strategy", "lazy"}, "unknown strategy 'lazy' (idle, tapper, greedy or patient)"},
        {{"--frames-per-second", "0"}, "--frames-per-second takes a whole number from 1 to 60"},
        {{"--frames-per-second", "2.5"}, "--frames-per-second takes"},
        {{"--out="}, "option '--out' needs a folder"},
        {{"--no-plot=yes"}, "--no-plot takes no value"},
        {{"greedy"}, "unexpected argument 'greedy'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 2);
        // rfind with position 0 can match at the very start or not at all, which makes it a
        // "starts with" test.
        EXPECT_EQ(outcome.err.rfind("cash-sim: " + c.says, 0), 0u) << outcome.err;
        // Entries in the table that end in a full stop share it with this ending: "unknown option
        // --bogus." is followed by " Try --help."
        const std::string ending = ". Try --help.\n";
        // The size is compared first because the subtraction is unsigned: with a shorter message
        // it would wrap round, and compare would throw instead of the check failing.
        EXPECT_TRUE(outcome.err.size() > ending.size() &&
                    outcome.err.compare(outcome.err.size() - ending.size(), ending.size(), ending) == 0)
            << outcome.err;
        // The ending already holds a newline, so a count of one means that there is no second
        // line.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

// Help and version text that was asked for goes to standard output with status 0, while a usage
// error leaves standard output empty.
TEST_F(CashSimTest, HelpAndVersionPrintAndSucceed) {
    for (const char* help : {"--help", "-h"}) {
        const Outcome outcome = run({help});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out.rfind("Usage: cash-sim", 0), 0u);
        for (const char* option : {"--strategy", "--hours", "--taps-per-second", "--seed", "--resources",
                                   "--from-save", "--out", "--version"}) {
            EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
        }
        EXPECT_EQ(outcome.err, "");
    }
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("cash-sim ") + gameVersion() + "\n");
}

// Status 1 stands for input that could not be read, as against 2 for a wrong command line.
TEST_F(CashSimTest, AnUnreadableTableOrSaveExitsOneNamingTheFile) {
    // A resource folder of our own: the packaged tables, one of them damaged or missing.
    const std::string resources = dir_.file("resources");
    fs::create_directories(resources + "/xhdpi");
    for (const char* table : {"character.dat", "fingers.dat", "atm.dat", "achievement.dat"}) {
        fs::copy_file(testenv::resourceDir() + "/xhdpi/" + table, resources + "/xhdpi/" + table);
    }
    const std::string save = dir_.file("save");
    fs::create_directories(save);
    testenv::writeFile(save + "/user.dat", "not a save");

    // The cases share one resource folder and their damage is not undone, so their order matters.
    // When fingers.dat is removed, atm.dat is still broken, and the message must nevertheless name
    // fingers.dat. The broken atm.dat is encrypted from JSON that stops halfway, so the damage is
    // in the JSON text itself.
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::function<void()> damage;
        std::string names;
    } cases[] = {
        {"no resource folder", {"--resources", dir_.file("nowhere")}, [] {}, dir_.file("nowhere")},
        {"no save folder", {"--from-save", dir_.file("nosave")}, [] {}, dir_.file("nosave")},
        {"a damaged save", {"--from-save", save}, [] {}, save + "/user.dat"},
        {"a damaged table",
         {"--resources", resources},
         [&] { testenv::writeFile(resources + "/xhdpi/atm.dat", Utils::encrypt("{\"atm\": [")); },
         "atm.dat"},
        {"a missing table",
         {"--resources", resources},
         [&] { fs::remove(resources + "/xhdpi/fingers.dat"); },
         "fingers.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        std::vector<std::string> args = {"--hours", SHORT_RUN, "--out", dir_.file("out"), "--no-plot"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err.rfind("cash-sim: ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find(c.names), std::string::npos) << outcome.err;
        // The cases also share the output folder, so a table written by one of them would fail the
        // later ones too.
        EXPECT_FALSE(fs::exists(dir_.file("out/cash-sim.csv")));
    }
}

TEST_F(CashSimTest, TheCsvHasOneRowPerSampleAndPurchaseInTimeOrder) {
    const Outcome outcome = simulate(dir_.file("out"));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Not a terminal: no progress bar, and a new game has nothing else to say.
    EXPECT_EQ(outcome.err, "");
    EXPECT_NE(outcome.out.find("hired: Grandma"), std::string::npos) << outcome.out;

    const auto rows = csvRows(dir_.file("out/cash-sim.csv"));
    // An assertion that stops the test, since the rows are indexed below. The run lasts 28.8
    // seconds, so about 29 samples, the header and a few purchases pass the limit.
    ASSERT_GT(rows.size(), 30u);
    EXPECT_EQ(rows[0], sim::csvColumns());
    // The first names are spelled out because the comparison with csvColumns() would follow a
    // renamed or reordered column without failing.
    EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + 11),
              (std::vector<std::string>{"time", "event", "target", "price", "money", "total_money",
                                        "income_per_second", "staff_per_second", "money_per_tap", "combo",
                                        "taps"}));
    // Starting below zero lets a first row at time 0 pass. Equal times are accepted as well, so a
    // purchase may share its moment with a sample.
    double last = -1;
    // The expected sample count is 28.8 + 1 = 29.8, and the tolerance of 1.5 accepts 29, 30 or 31.
    size_t samples = 0, purchases = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // Stops at a row of the wrong length before its cells are looked up by column number.
        ASSERT_EQ(row.size(), rows[0].size()) << "row " << i;
        const double time = std::stod(row[column("time")]);
        EXPECT_GE(time, last) << "row " << i;
        last = time;
        for (const char* number : {"money", "total_money", "staff_per_second", "money_per_tap", "taps"}) {
            // Digits alone: a sign, a decimal point or an exponent in these columns fails.
            EXPECT_EQ(row[column(number)].find_first_not_of("0123456789"), std::string::npos) << "row " << i;
        }
        if (row[column("event")] == "sample") {
            ++samples;
            EXPECT_EQ(row[column("target")], "");
            EXPECT_EQ(row[column("price")], "");
        } else {
            ++purchases;
            EXPECT_NE(row[column("price")], "") << "row " << i;
            EXPECT_NE(row[column("target")], "") << "row " << i;
        }
    }
    // A sample a second, the first at the start.
    EXPECT_NEAR(double(samples), 0.008 * 3600 + 1, 1.5);
    EXPECT_GT(purchases, 0u);
    EXPECT_NEAR(last, 0.008 * 3600, 0.05);

    // The player's own data folder was never touched; the work folder was cleaned up.
    EXPECT_TRUE(fs::is_empty(home_.path()));
    EXPECT_TRUE(fs::is_empty(work_.path()));
}

TEST_F(CashSimTest, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    // The seed is given once as two arguments and once with "=", so the comparison of a and b also
    // shows that both spellings mean the same.
    ASSERT_EQ(simulate(dir_.file("a"), {"--seed", "7"}).status, 0);
    ASSERT_EQ(simulate(dir_.file("b"), {"--seed=7"}).status, 0);
    ASSERT_EQ(simulate(dir_.file("c"), {"--seed", "8"}).status, 0);
    const std::string a = testenv::readFile(dir_.file("a/cash-sim.csv"));
    // Without this, two empty files would count as the same game.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, testenv::readFile(dir_.file("b/cash-sim.csv")));
    // Another --seed gives the player another tap rhythm, so the taps fall on other frames.
    EXPECT_NE(a, testenv::readFile(dir_.file("c/cash-sim.csv")));
}

TEST_F(CashSimTest, FromSaveGoesOnWhereTheSaveStoppedAndLeavesTheSaveAlone) {
    ASSERT_EQ(simulate(dir_.file("first")).status, 0);
    const std::string save = dir_.file("first/save");
    // Kept before the later runs so that the save can be compared byte for byte after each.
    const std::string user = testenv::readFile(save + "/user.dat");
    ASSERT_FALSE(user.empty());
    const auto firstRows = csvRows(dir_.file("first/cash-sim.csv"));

    const Outcome outcome = simulate(dir_.file("second"), {"--from-save", save, "--strategy", "idle"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const auto secondRows = csvRows(dir_.file("second/cash-sim.csv"));
    ASSERT_GT(secondRows.size(), 1u);
    // The second run starts with the first one's money and levels.
    for (const char* name : {"money", "total_money", "finger_level", "level_0", "taps"}) {
        // Row 1 is the first data row after the header; it must repeat the last row of the first
        // run.
        EXPECT_EQ(secondRows[1][column(name)], firstRows.back()[column(name)]) << name;
    }
    EXPECT_EQ(testenv::readFile(save + "/user.dat"), user);
    EXPECT_TRUE(fs::is_empty(home_.path()));

    // Ending where it started would replace the save it was given.
    const Outcome over = simulate(dir_.file("first"), {"--from-save", save});
    EXPECT_EQ(over.status, 2);
    EXPECT_NE(over.err.find("would write over the save given to --from-save"), std::string::npos) << over.err;
    EXPECT_EQ(testenv::readFile(save + "/user.dat"), user);
}

TEST_F(CashSimTest, TheSavesHistoryIsOneMoreCurveOnItsOwnTimePlayed) {
    ASSERT_EQ(simulate(dir_.file("first")).status, 0);
    const std::string save = dir_.file("first/save");
    // Two minutes of one session, an hour away, then a minute of the next session.
    const std::int64_t now = std::time(nullptr);
    std::vector<HistorySample> samples(5);
    const std::int64_t times[] = {now - 4000, now - 3940, now - 3880, now - 280, now - 220};
    const int sessions[] = {1, 1, 1, 2, 2};
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i].time = times[i];
        samples[i].session = sessions[i];
        samples[i].money = std::to_string(100 * (i + 1));
    }
    samples[3].offline = true;
    const std::string stored = Utils::encrypt(HistoryCodec::buildText(samples));
    testenv::writeFile(save + "/history.dat", stored);

    const Outcome outcome = run({"--hours", SHORT_RUN, "--out", dir_.file("second"), "--from-save", save});
    const bool plotted = system("command -v gnuplot > /dev/null 2>&1") == 0;
    EXPECT_TRUE(!plotted || outcome.status == 0) << outcome.err;
    const auto rows = csvRows(dir_.file("second/history.csv"));
    const std::vector<std::vector<std::string>> expected = {{"played_seconds", "money", "income_per_second"},
                                                            {"0", "100", "0"},
                                                            {"60", "200", "0"},
                                                            {"120", "300", "0"},
                                                            {"120", "400", "0"},
                                                            {"180", "500", "0"}};
    EXPECT_EQ(rows, expected);
    EXPECT_NE(testenv::readFile(dir_.file("second/plot.gp")).find("'history.csv' using"), std::string::npos);
    // The player's history is read, never written.
    EXPECT_EQ(testenv::readFile(save + "/history.dat"), stored);
}

TEST_F(CashSimTest, WithoutGnuplotTheRunStillSucceedsAndSaysWhatTheMissingPlotNeeds) {
    // A PATH that holds no gnuplot.
    const std::vector<std::string> args = {CASH_SIM_PROGRAM, "--hours", SHORT_RUN, "--out", dir_.file("out")};
    const Outcome outcome = testenv::runProgram(
        args, {{"XDG_DATA_HOME", home_.path()}, {"TMPDIR", work_.path()}, {"PATH", work_.path()}});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("the plot needs gnuplot"), std::string::npos) << outcome.err;
    EXPECT_FALSE(csvRows(dir_.file("out/cash-sim.csv")).empty());
    EXPECT_TRUE(fs::exists(dir_.file("out/save/user.dat")));
    EXPECT_FALSE(fs::exists(dir_.file("out/money.png")));
}

TEST_F(CashSimTest, DrawsThePlotWithGnuplot) {
    if (system("command -v gnuplot > /dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
    // Calls run() because simulate() would add --no-plot.
    const Outcome outcome = run({"--hours", SHORT_RUN, "--out", dir_.file("out")});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string png = testenv::readFile(dir_.file("out/money.png"));
    ASSERT_GT(png.size(), 1000u);
    // A PNG file begins with the byte 0x89, and the letters follow from index 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The picture is copied out of the temporary folder to be looked at later. Overwriting is
    // allowed because a picture from an earlier run may still be there, and copy_file would
    // otherwise fail.
    fs::copy_file(dir_.file("out/money.png"), testenv::outputDir() + "/cash-sim-money.png",
                  fs::copy_options::overwrite_existing);
}

}  // namespace
