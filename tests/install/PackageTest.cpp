// The .deb as CPack makes it: what it depends on, what it holds, and the game unpacked from it
// starting with the build tree out of reach.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "install/InstallFixture.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using testenv::ProgramOutcome;

std::string field(const std::string& deb, const std::string& name) {
    const ProgramOutcome shown = testenv::runProgram({CASH_DPKG_DEB, "--field", deb, name});
    EXPECT_EQ(shown.status, 0) << shown.err;
    return shown.out;
}

// One test, so one package per run: CPack first brings the whole build up to date, and two of
// it at once in one build tree would race.
TEST(Package, DebDependsOnTheLinkedLibrariesHoldsTheInstallTreeAndStartsUnpacked) {
    if (std::string(CASH_CPACK_CONFIG).empty()) GTEST_SKIP() << "the game is not the top-level project";
    ASSERT_FALSE(std::string(CASH_DPKG_DEB).empty()) << "no dpkg-deb (Debian package dpkg)";
    testenv::TempDir scratch;
    const ProgramOutcome made = testenv::runProgram(
        {CASH_CPACK, "--config", CASH_CPACK_CONFIG, "-G", "DEB", "-B", scratch.file("out")});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    std::string deb;
    for (const auto& entry : fs::directory_iterator(scratch.file("out"))) {
        if (entry.path().extension() == ".deb") deb = entry.path().string();
    }
    ASSERT_FALSE(deb.empty()) << made.out;
    const std::string root = scratch.file("root");
    const ProgramOutcome unpacked = testenv::runProgram({CASH_DPKG_DEB, "-x", deb, root});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    const std::string usr = root + "/usr/";
    const std::string bin = usr + CASH_TEST_BINDIR + "/";

    {
        SCOPED_TRACE("control fields");
        EXPECT_EQ(field(deb, "Package"), "cash-clicker\n");
        EXPECT_EQ(field(deb, "Version"), std::string(CASH_PROJECT_VERSION) + "\n");
        EXPECT_EQ(field(deb, "Section"), "games\n");
        const std::string depends = field(deb, "Depends");
        for (const char* library : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0",
                                    "libsdl2-mixer-2.0-0", "libbox2d", "libpugixml", "libstdc++6", "libc6"}) {
            EXPECT_NE(depends.find(library), std::string::npos) << library << " missing from: " << depends;
        }
    }
    {
        SCOPED_TRACE("contents");
        for (const std::string& file : installtest::installedFiles()) {
            EXPECT_TRUE(fs::is_regular_file(usr + file)) << file;
        }
        EXPECT_FALSE(fs::exists(bin + "cash-clicker.build-tree"));
        // Stripped programs: nothing in them points back at this build tree.
        for (const char* program : {"cash-clicker", "cash-files"}) {
            const std::string bytes = testenv::readFile(bin + program);
            ASSERT_FALSE(bytes.empty()) << program;
            EXPECT_EQ(bytes.find(CASH_BUILD_DIR), std::string::npos) << program;
        }
    }
    {
        SCOPED_TRACE("the unpacked programs run");
        const std::vector<std::string> hide = installtest::withoutTheBuildTree();
        // Where folders cannot be hidden the game still starts from the unpacked tree; the
        // contents above show nothing in it points at the build.
        if (hide.empty())
            std::printf("[ note ] unshare --mount refused here: the build tree stays visible\n");
        std::vector<std::string> game = hide;
        game.insert(game.end(), {bin + "cash-clicker", "--offscreen", "--mute", "--frames", "5", "--save-dir",
                                 scratch.file("saves"), "--screenshot", scratch.file("shot.png")});
        const ProgramOutcome played = testenv::runProgram(game, installtest::gameEnvironment());
        EXPECT_EQ(played.status, 0) << played.err;
        EXPECT_TRUE(fs::is_regular_file(scratch.file("shot.png")));

        std::vector<std::string> tool = hide;
        tool.insert(tool.end(), {bin + "cash-files", "show", usr + CASH_TEST_RESOURCEDIR + "/xhdpi/atm.dat"});
        const ProgramOutcome shown = testenv::runProgram(tool);
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.out.substr(0, 1), "{") << shown.out;
    }
}

}  // namespace
