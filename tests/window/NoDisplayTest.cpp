#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace {

const char* const MESSAGE = "cash-clicker: no display found; use --offscreen to run without a window.\n";

// Where no window can be opened the program says so once and stops, instead of running unseen.
TEST(NoDisplayTest, WithoutADisplayTheProgramSaysSoAndExitsOne) {
    testenv::TempDir saves;
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> environment;
    } cases[] = {
        // SDL's drivers and the system libraries under them keep memory a sanitizer build would
        // report as the program's own (as the game program tests do, leak checks are off).
        {"no display named",
         {{"DISPLAY", ""},
          {"WAYLAND_DISPLAY", ""},
          {"SDL_VIDEODRIVER", ""},
          {"ASAN_OPTIONS", "detect_leaks=0"}}},
        {"a display that is not there",
         {{"DISPLAY", ":97"},
          {"WAYLAND_DISPLAY", ""},
          {"SDL_VIDEODRIVER", ""},
          {"ASAN_OPTIONS", "detect_leaks=0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testenv::ProgramOutcome outcome =
            testenv::runProgram({CASH_CLICKER_PROGRAM, "--mute", "--frames", "3", "--resources",
                                 testenv::resourceDir(), "--save-dir", saves.file("s")},
                                c.environment);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, MESSAGE);
    }
    // --offscreen still runs headless.
    const testenv::ProgramOutcome offscreen =
        testenv::runProgram({CASH_CLICKER_PROGRAM, "--offscreen", "--mute", "--frames", "3", "--resources",
                             testenv::resourceDir(), "--save-dir", saves.file("s")},
                            cases[0].environment);
    EXPECT_EQ(offscreen.status, 0) << offscreen.err;
}

}  // namespace
