// The game as `cmake --install` lays it out under a prefix of its own, and the built program in
// the build tree: each finds its own resources, and an installed copy never the build's.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "install/InstallFixture.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using installtest::gameEnvironment;
using testenv::ProgramOutcome;

// One install of the build tree into a fresh prefix per test.
class InstallTree : public ::testing::Test {
protected:
    void SetUp() override {
        const ProgramOutcome installed =
            testenv::runProgram({CASH_CMAKE, "--install", CASH_BUILD_DIR, "--prefix", prefix()});
        ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    }
    std::string prefix() const { return dir_.file("prefix"); }
    std::string program() const { return prefix() + "/" + CASH_TEST_BINDIR + "/cash-clicker"; }
    std::string resources() const { return prefix() + "/" + CASH_TEST_RESOURCEDIR; }

    // The installed game for a few frames offscreen, its saves and screenshot in the scratch folder.
    ProgramOutcome play(std::vector<std::string> prefixArgs = {}) {
        std::vector<std::string> argv = std::move(prefixArgs);
        argv.insert(argv.end(), {program(), "--offscreen", "--mute", "--frames", "5", "--save-dir",
                                 dir_.file("saves"), "--screenshot", dir_.file("shot.png")});
        return testenv::runProgram(argv, gameEnvironment());
    }

    testenv::TempDir dir_;
};

TEST_F(InstallTree, PutsEveryFileInItsGnuPlace) {
    for (const std::string& file : installtest::installedFiles()) {
        EXPECT_TRUE(fs::is_regular_file(prefix() + "/" + file)) << file;
    }
    // Only the licences of what is shipped: no font of another package is.
    if (CASH_TEST_INSTALL_LICENCES) {
        for (const auto& entry : fs::directory_iterator(prefix() + "/" + CASH_TEST_DOCDIR + "/licences")) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "fonts-bebas-neue.copyright" || name == "fonts-roboto-unhinted.copyright")
                << name;
        }
    }
    // The fonts under the names the game asks for: copies, or links to the font packages' files.
    for (const char* font : {"Transformers Movie.ttf", "MyriadPro-Regular.ttf", "MYRIADPRO-BOLD.OTF",
                             "MYRIADPRO-SEMIBOLDIT.OTF"}) {
        const std::string path = resources() + "/xhdpi/fonts/" + font;
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_EQ(fs::is_symlink(path), bool(CASH_TEST_LINK_FONTS)) << path;
        if (fs::is_symlink(path)) {
            EXPECT_EQ(fs::read_symlink(path).string().rfind("/usr/share/fonts/", 0), 0u) << path;
        }
    }
    // The marker that sends the built program to the build's resources stays behind.
    EXPECT_FALSE(fs::exists(prefix() + "/" + CASH_TEST_BINDIR + "/cash-clicker.build-tree"));
}

// The metainfo names the licence and one release per debian/changelog entry, newest first, dated
// as the entry is.
TEST_F(InstallTree, MetainfoListsTheChangelogsReleases) {
    const std::string metainfo =
        testenv::readFile(prefix() + "/" + CASH_TEST_DATADIR + "/metainfo/" + CASH_APP_ID + ".metainfo.xml");
    EXPECT_NE(metainfo.find("<project_license>MIT</project_license>"), std::string::npos);
    std::istringstream changelog(testenv::readFile(std::string(CASH_SOURCE_DIR) + "/debian/changelog"));
    std::string expected, version;
    for (std::string line; std::getline(changelog, line);) {
        if (!line.empty() && line[0] != ' ') {
            version = line.substr(line.find('(') + 1, line.find(')') - line.find('(') - 1);
        } else if (line.rfind(" -- ", 0) == 0) {
            std::tm when = {};
            ASSERT_NE(::strptime(line.substr(line.find(">  ") + 3).c_str(), "%a, %d %b %Y %H:%M:%S", &when),
                      nullptr)
                << line;
            char date[16];
            std::strftime(date, sizeof(date), "%Y-%m-%d", &when);
            expected += "<release version=\"" + version + "\" date=\"" + date + "\"/>";
        }
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.rfind(std::string("<release version=\"") + CASH_PROJECT_VERSION + "\"", 0), 0u)
        << expected;
    std::string listed;
    for (size_t at = metainfo.find("<release "); at != std::string::npos;
         at = metainfo.find("<release ", at + 1)) {
        listed += metainfo.substr(at, metainfo.find("/>", at) + 2 - at);
    }
    EXPECT_EQ(listed, expected);
}

TEST_F(InstallTree, GameStartsFromItsOwnShareFolder) {
    const ProgramOutcome outcome = play();
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(fs::is_regular_file(dir_.file("shot.png")));
    EXPECT_TRUE(fs::is_regular_file(dir_.file("saves/character.dat")));
}

TEST_F(InstallTree, GameReadsOnlyItsOwnShareFolderWhileTheBuildTreeIsThere) {
    // The build's resources are complete; the installed copy must still stop on its own gap.
    ASSERT_TRUE(fs::is_regular_file(testenv::resourceDir() + "/xhdpi/character.dat"));
    ASSERT_TRUE(fs::remove(resources() + "/xhdpi/character.dat"));
    const ProgramOutcome outcome = play();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("character.dat"), std::string::npos) << outcome.err;
}

TEST_F(InstallTree, GameStartsWhenTheBuildsResourceFolderIsEmpty) {
    const std::vector<std::string> hide = installtest::withAnEmptyBuildResourceFolder();
    if (hide.empty()) GTEST_SKIP() << "this machine cannot hide a folder from one program (unshare --mount)";
    const ProgramOutcome outcome = play(hide);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(fs::is_regular_file(dir_.file("shot.png")));
}

TEST_F(InstallTree, MovedPrefixStillFindsItsResources) {
    const std::string moved = dir_.file("moved");
    fs::rename(prefix(), moved);
    const ProgramOutcome outcome =
        testenv::runProgram({moved + "/" + CASH_TEST_BINDIR + "/cash-clicker", "--offscreen", "--mute",
                             "--frames", "3", "--save-dir", dir_.file("saves")},
                            gameEnvironment());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
}

// The program as built runs on the build's resources without being told where they are, and
// says which folder it looked for when the marker beside it names one that is not there.
TEST(BuildTreeProgram, RunsOnTheBuildsResourcesAndNamesAMissingOne) {
    testenv::TempDir dir;
    const ProgramOutcome built = testenv::runProgram(
        {CASH_CLICKER_PROGRAM, "--offscreen", "--mute", "--frames", "3", "--save-dir", dir.file("saves")},
        gameEnvironment());
    EXPECT_EQ(built.status, 0) << built.err;

    const std::string copy = dir.file("cash-clicker");
    fs::copy_file(CASH_CLICKER_PROGRAM, copy);
    testenv::writeFile(dir.file("cash-clicker.build-tree"), dir.file("gone") + "\n");
    const ProgramOutcome stale = testenv::runProgram(
        {copy, "--offscreen", "--mute", "--frames", "3", "--save-dir", dir.file("saves")}, gameEnvironment());
    EXPECT_EQ(stale.status, 1);
    EXPECT_NE(stale.err.find(dir.file("gone")), std::string::npos) << stale.err;
}

}  // namespace
