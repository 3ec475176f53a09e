// The drawings are written by a script and committed; these tests keep the two in step and keep
// the words drawn into buttons and tags on their faces.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct ScriptRun {
    int status = -1;
    std::string output;
};

ScriptRun python(const std::string& arguments) {
    const std::string command = std::string("cd '") + CASH_ART_DIR + "' && PYTHONDONTWRITEBYTECODE=1 '" + CASH_PYTHON + "' " + arguments + " 2>&1";
    ScriptRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A change to the script that was not run, or run without committing its output, shows here
// rather than as art that silently differs between checkouts.
TEST(ArtGenerator, CommittedDrawingsAreWhatTheScriptDraws) {
    const ScriptRun run = python("generate.py --check");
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
        const ScriptRun run = python(std::string("-c \"import generate; generate.") + c.call + "\"");
        EXPECT_EQ(run.status == 0, c.fits) << c.call << ": " << run.output;
        if (!c.fits) {
            EXPECT_NE(run.output.find("wide at size"), std::string::npos) << run.output;
        }
    }
}

}  // namespace
