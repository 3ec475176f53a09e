// The game taken in by another CMake project with add_subdirectory: it configures with the same
// targets and content (the parent's CMakeLists.txt checks them), and a parent program links
// cash::game and runs, beside the parent's own targets named engine and game.
#include <gtest/gtest.h>

#include <string>

#include "support/TestEnv.h"

namespace {

TEST(ParentProject, AddsTheGameBesideItsOwnEngineTargetAndLinksCashGame) {
    testenv::TempDir dir;
    const std::string build = dir.file("build");
    const testenv::ProgramOutcome configured =
        testenv::runProgram({CASH_CMAKE, "-S", std::string(CASH_SOURCE_DIR) + "/tests/install/parent", "-B",
                             build, std::string("-DCASH_GAME_DIR=") + CASH_SOURCE_DIR,
                             std::string("-DCMAKE_C_COMPILER=") + CASH_C_COMPILER,
                             std::string("-DCMAKE_CXX_COMPILER=") + CASH_CXX_COMPILER});
    ASSERT_EQ(configured.status, 0) << configured.out << configured.err;

    const testenv::ProgramOutcome built =
        testenv::runProgram({CASH_CMAKE, "--build", build, "--target", "parent-app", "-j", "4"});
    ASSERT_EQ(built.status, 0) << built.out << built.err;

    const testenv::ProgramOutcome ran = testenv::runProgram({build + "/parent-app"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, std::string("game ") + CASH_PROJECT_VERSION +
                           ", scramble ok, absolute ok, beside the parent engine\n");
}

}  // namespace
