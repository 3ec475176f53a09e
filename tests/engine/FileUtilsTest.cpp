/*
 * Checks how file names are turned into paths, how whole files are read, and how log lines are
 * captured. The fixture builds a small resource tree in a temporary folder and points the shared
 * FileUtils at it, with two search folders below the root. A name is tried in those folders in
 * order and then in the root itself, so files of one name with different contents show which place
 * won.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

namespace {

using engine::FileUtils;

// The base set-up runs first; the tree is written before FileUtils is pointed at it.
class Files : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root_ = resources_.path();
        // Folder names are joined straight onto root_, so the temporary path has to end with a
        // separator.
        for (const char* dir : {"xhdpi", "sound", "xhdpi/texture"})
            std::filesystem::create_directories(root_ + dir);
        testenv::writeFile(root_ + "xhdpi/both.txt", "from xhdpi");
        testenv::writeFile(root_ + "sound/both.txt", "from sound");
        testenv::writeFile(root_ + "sound/only-sound.txt", "sound");
        testenv::writeFile(root_ + "both.txt", "from root");
        testenv::writeFile(root_ + "root-only.txt", "root");
        // The length is given because building the string from the literal alone would stop at the
        // zero byte.
        testenv::writeFile(root_ + "xhdpi/texture/game.plist", std::string("a\0b", 3));
        files_ = FileUtils::getInstance();
        files_->setResourceRoot(root_);
        files_->setSearchPaths({"xhdpi", "sound"});
    }
    testenv::TempDir resources_;
    std::string root_;
    FileUtils* files_ = nullptr;
};

TEST_F(Files, NamesResolveThroughSearchPathsInOrderThenTheRoot) {
    struct Case {
        std::string name;
        std::string expected;  // relative to the root; empty: not found
    };
    const Case cases[] = {
        {"both.txt", "xhdpi/both.txt"},
        {"only-sound.txt", "sound/only-sound.txt"},
        {"root-only.txt", "root-only.txt"},
        {"texture/game.plist", "xhdpi/texture/game.plist"},
        {"missing.txt", ""},
        {"", ""},
        {"xhdpi", ""},  // a folder is not a file
    };
    for (const Case& c : cases) {
        std::string full = files_->fullPathForFilename(c.name);
        EXPECT_EQ(full, c.expected.empty() ? "" : root_ + c.expected) << c.name;
        EXPECT_EQ(files_->isFileExist(c.name), !c.expected.empty()) << c.name;
    }
    // Reordered search paths change the winner; an absolute name is taken as it is.
    files_->setSearchPaths({"sound", "xhdpi"});
    EXPECT_EQ(files_->getStringFromFile("both.txt"), "from sound");
    EXPECT_EQ(files_->fullPathForFilename(root_ + "both.txt"), root_ + "both.txt");
    // With no search folders left the root is still searched.
    files_->setSearchPaths({});
    EXPECT_EQ(files_->getStringFromFile("both.txt"), "from root");
}

TEST_F(Files, WholeFileReadsKeepEveryByteAndReportMissingFiles) {
    bool ok = false;
    std::vector<unsigned char> data = files_->getDataFromFile("texture/game.plist", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(data, (std::vector<unsigned char>{'a', 0, 'b'}));
    // ok is true from the first read, so the failed read has to write false itself; it also
    // returns no bytes.
    data = files_->getDataFromFile("nothing.bin", &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(data.empty());
}

TEST_F(Files, WritablePathHasATrailingSeparatorAndIsCreatedOnRequest) {
    // Neither "deeper" nor "saves" exists yet and the name has no separator at its end: both
    // folders must be created and one "/" added. Setting the name with the separator must not
    // double it.
    std::string target = writable_.path() + "deeper/saves";
    files_->setWritablePath(target);
    EXPECT_EQ(files_->getWritablePath(), target + "/");
    EXPECT_TRUE(std::filesystem::is_directory(target));
    files_->setWritablePath(target + "/");
    EXPECT_EQ(files_->getWritablePath(), target + "/");
}

TEST(Log, CapturedLinesAreFormattedAndCapturesNest) {
    engine::LogCapture outer;
    engine::log("value %d of %s", 3, "x");
    {
        // While the inner capture lives it takes the lines instead of the outer one. The closing
        // brace ends it, and the outer capture receives lines again, so "inner" is missing from
        // its list.
        engine::LogCapture inner;
        engine::log("inner");
        EXPECT_EQ(inner.lines(), (std::vector<std::string>{"inner"}));
    }
    // A message that comes out empty still counts as a line.
    engine::log("%s", "");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"value 3 of x", ""}));
    EXPECT_EQ(outer.count("value"), 1u);
}

}  // namespace
