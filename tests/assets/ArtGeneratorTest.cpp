// The drawings are written by a script and committed; these tests keep the two in step and keep
// the words drawn into buttons and tags on their faces.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TestEnv.h"

namespace {

struct ScriptRun {
    int status = -1;
    std::string output;
};

// Runs Python with the art script importable, leaving no compiled copy behind in the source tree.
ScriptRun python(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), CASH_PYTHON);
    const testenv::ProgramOutcome run = testenv::runProgram(
        std::move(arguments), {{"PYTHONPATH", CASH_ART_DIR}, {"PYTHONDONTWRITEBYTECODE", "1"}});
    return {run.status, run.out + run.err};
}

std::vector<std::string> script(const std::string& folder, const char* option = nullptr) {
    std::vector<std::string> arguments{folder + "/generate.py"};
    if (option) arguments.push_back(option);
    return arguments;
}

// A change to the script that was not run, or run without committing its output, shows here
// rather than as art that silently differs between checkouts.
TEST(ArtGenerator, CommittedDrawingsAreWhatTheScriptDraws) {
    const ScriptRun run = python(script(CASH_ART_DIR, "--check"));
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(ArtGenerator, RefusesACaptionWiderThanItsButtonOrTag) {
    struct Case {
        const char* call;
        bool fits;
    };
    for (const Case& c : {
             Case{"button(260, 70, '#4361ee', 'PURCHASE UPGRADE', size=22)", false},
             Case{"button(260, 70, '#4361ee', 'PURCHASE UPGRADE', size=19)", true},
             Case{"button(130, 46, '#06d6a0', 'SKIP THE WAITING TIME', size=17)", false},
             Case{"tag(104, 28, '#6c757d', 'NOT YET AVAILABLE')", false},
             Case{"tag(104, 28, '#4361ee', 'PURCHASED')", true},
         }) {
        const ScriptRun run = python({"-c", std::string("import generate; generate.") + c.call});
        EXPECT_EQ(run.status == 0, c.fits) << c.call << ": " << run.output;
        if (!c.fits) {
            EXPECT_NE(run.output.find("wide at size"), std::string::npos) << run.output;
        }
    }
}

// The build re-renders a drawing when its file is newer than its picture, so a run of the script
// must leave unchanged drawings untouched, and must take away the ones it no longer draws.
TEST(ArtGenerator, RewritesOnlyTheDrawingsThatChanged) {
    namespace fs = std::filesystem;
    testenv::TempDir dir;
    fs::create_directories(dir.file("art"));
    fs::copy_file(std::string(CASH_ART_DIR) + "/generate.py", dir.file("art/generate.py"));
    fs::copy(std::string(CASH_ART_DIR) + "/../tables", dir.file("tables"), fs::copy_options::recursive);
    const std::string art = dir.file("art");
    ASSERT_EQ(python(script(art)).status, 0);

    const std::string kept = dir.file("art/gui/locked-tag.svg");
    const std::string edited = dir.file("art/gui/avainable-tag.svg");
    const std::string stray = dir.file("art/gui/old/dropped.svg");
    const auto old = fs::last_write_time(kept) - std::chrono::hours(1);
    fs::last_write_time(kept, old);
    testenv::writeFile(edited, "<svg/>");
    fs::last_write_time(edited, old);
    fs::create_directories(dir.file("art/gui/old"));
    testenv::writeFile(stray, "<svg/>");

    const ScriptRun run = python(script(art));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(fs::last_write_time(kept), old);
    EXPECT_NE(testenv::readFile(edited), "<svg/>");
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_FALSE(fs::exists(dir.file("art/gui/old")));
    EXPECT_EQ(python(script(art, "--check")).status, 0);
}

}  // namespace
