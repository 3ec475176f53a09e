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

class Package : public ::testing::Test {
protected:
    // One package for the suite: making it is the slow part.
    static void SetUpTestSuite() {
        if (std::string(CASH_CPACK_CONFIG).empty() || std::string(CASH_DPKG_DEB).empty()) return;
        scratch_ = new testenv::TempDir();
        made_ = testenv::runProgram(
            {CASH_CPACK, "--config", CASH_CPACK_CONFIG, "-G", "DEB", "-B", scratch_->file("out")});
        for (const auto& entry : fs::directory_iterator(scratch_->file("out"))) {
            if (entry.path().extension() == ".deb") deb_ = entry.path().string();
        }
        if (!deb_.empty()) {
            unpacked_ = testenv::runProgram({CASH_DPKG_DEB, "-x", deb_, root()});
        }
    }
    static void TearDownTestSuite() {
        delete scratch_;
        scratch_ = nullptr;
    }
    void SetUp() override {
        if (!scratch_)
            GTEST_SKIP() << "no package here: the game is not the top-level project, or no dpkg-deb";
        ASSERT_FALSE(deb_.empty()) << made_.out << made_.err;
        ASSERT_EQ(unpacked_.status, 0) << unpacked_.err;
    }

    static std::string root() { return scratch_->file("root"); }
    static std::string field(const std::string& name) {
        const ProgramOutcome shown = testenv::runProgram({CASH_DPKG_DEB, "--field", deb_, name});
        EXPECT_EQ(shown.status, 0) << shown.err;
        return shown.out;
    }

    static inline testenv::TempDir* scratch_ = nullptr;
    static inline ProgramOutcome made_;
    static inline ProgramOutcome unpacked_;
    static inline std::string deb_;
};

TEST_F(Package, NamesTheGameAndDependsOnTheLibrariesItLinks) {
    EXPECT_EQ(field("Package"), "cash-clicker\n");
    EXPECT_EQ(field("Version"), std::string(CASH_PROJECT_VERSION) + "\n");
    EXPECT_EQ(field("Section"), "games\n");
    const std::string depends = field("Depends");
    for (const char* library : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0",
                                "libsdl2-mixer-2.0-0", "libbox2d", "libpugixml", "libstdc++6", "libc6"}) {
        EXPECT_NE(depends.find(library), std::string::npos) << library << " missing from: " << depends;
    }
}

TEST_F(Package, HoldsTheInstallTreeUnderUsrAndNoPathOfTheBuild) {
    for (const std::string& file : installtest::installedFiles()) {
        EXPECT_TRUE(fs::is_regular_file(root() + "/usr/" + file)) << file;
    }
    EXPECT_FALSE(fs::exists(root() + "/usr/" + CASH_TEST_BINDIR + "/cash-clicker.build-tree"));
    // Stripped programs: nothing in them points back at this build tree.
    for (const char* program : {"cash-clicker", "cash-files"}) {
        const std::string bytes = testenv::readFile(root() + "/usr/" + CASH_TEST_BINDIR + "/" + program);
        ASSERT_FALSE(bytes.empty()) << program;
        EXPECT_EQ(bytes.find(CASH_BUILD_DIR), std::string::npos) << program;
    }
}

TEST_F(Package, UnpackedGameStartsWithTheBuildTreeOutOfReach) {
    const std::vector<std::string> hide = installtest::withoutTheBuildTree();
    // Where folders cannot be hidden the game still starts from the unpacked tree; the test
    // above shows nothing in it points at the build.
    if (hide.empty()) std::printf("[ note ] unshare --mount refused here: the build tree stays visible\n");
    const std::string bin = root() + "/usr/" + CASH_TEST_BINDIR + "/";
    testenv::TempDir dir;
    std::vector<std::string> argv = hide;
    argv.insert(argv.end(), {bin + "cash-clicker", "--offscreen", "--mute", "--frames", "5", "--save-dir",
                             dir.file("saves"), "--screenshot", dir.file("shot.png")});
    const ProgramOutcome game = testenv::runProgram(argv, installtest::gameEnvironment());
    ASSERT_EQ(game.status, 0) << game.err;
    EXPECT_TRUE(fs::is_regular_file(dir.file("shot.png")));

    std::vector<std::string> tool = hide;
    tool.insert(tool.end(),
                {bin + "cash-files", "show", root() + "/usr/" + CASH_TEST_RESOURCEDIR + "/xhdpi/atm.dat"});
    const ProgramOutcome shown = testenv::runProgram(tool);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.substr(0, 1), "{") << shown.out;
}

}  // namespace
