#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/FileStore.h"
#include "data/Settings.h"
#include "engine/Log.h"
#include "genre/SettingsFixture.h"
#include "support/TestEnv.h"

namespace {

class SettingsTest : public genretest::FreshSettingsTest {
protected:
    // Encrypts the text first, so a damaged case is bad in its content and not in its scrambling.
    void store(const std::string& plain) {
        testenv::writeFile(writable_.file("settings.dat"), Utils::encrypt(plain));
    }
};

TEST_F(SettingsTest, WithoutAFileTheDefaultsKeepTheGameAsItShipsAndNothingIsWritten) {
    engine::LogCapture log;
    const Settings& settings = SettingsStore::current();
    EXPECT_FALSE(settings.offlineEarnings);
    EXPECT_EQ(settings.notation, Notation::WORDS);
    EXPECT_EQ(settings.buyMany, 1);
    EXPECT_EQ(settings.savedAt, 0);
    EXPECT_FALSE(settings.bestBuyHint);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(std::filesystem::exists(writable_.file("settings.dat")));
}

TEST_F(SettingsTest, SavedSettingsReadBackScrambledThroughTheStore) {
    Settings& settings = SettingsStore::current();
    settings.offlineEarnings = true;
    settings.notation = Notation::ENGINEERING;
    settings.buyMany = BUY_MANY_MAX;
    settings.savedAt = 1766500000;
    settings.bestBuyHint = true;
    ASSERT_TRUE(SettingsStore::save());
    const std::string stored = testenv::readFile(writable_.file("settings.dat"));
    EXPECT_EQ(stored.find("offlineEarnings"), std::string::npos) << "stored in the clear";
    EXPECT_EQ(
        Utils::decrypt(stored),
        R"({"offlineEarnings":true,"notation":"engineering","buyMany":0,"savedAt":1766500000,"bestBuyHint":true,"thickFocusFrame":false})");

    SettingsStore::forget();
    const Settings& read = SettingsStore::current();
    EXPECT_TRUE(read.offlineEarnings);
    EXPECT_EQ(read.notation, Notation::ENGINEERING);
    EXPECT_EQ(read.buyMany, BUY_MANY_MAX);
    EXPECT_EQ(read.savedAt, 1766500000);
    EXPECT_TRUE(read.bestBuyHint);
}

TEST_F(SettingsTest, UnknownKeysAreIgnoredAndBadValuesKeepTheirDefaults) {
    // The large buyMany is 2^32 + 10: cut to 32 bits it would pass for 10, so expecting 1 shows it
    // is refused whole.
    const struct {
        const char* text;
        bool offline;
        Notation notation;
        int buyMany;
        long long savedAt;
    } cases[] = {
        {R"({"offlineEarnings":true,"theme":"dark","notation":"letters"})", true, Notation::LETTERS, 1, 0},
        {R"({"offlineEarnings":"yes","notation":"roman","buyMany":7,"savedAt":-5})", false, Notation::WORDS,
         1, 0},
        {R"({"buyMany":100,"savedAt":12.5,"notation":3})", false, Notation::WORDS, 100, 0},
        {R"({"buyMany":4294967306,"savedAt":99})", false, Notation::WORDS, 1, 99},
        {R"({})", false, Notation::WORDS, 1, 0},
    };
    for (const auto& c : cases) {
        Settings settings;
        // Starts away from the default of 1, so a text without a usable buyMany must bring the
        // default back, not just leave the field alone.
        settings.buyMany = 10;
        ASSERT_TRUE(SettingsStore::parseText(c.text, settings)) << c.text;
        EXPECT_EQ(settings.offlineEarnings, c.offline) << c.text;
        EXPECT_EQ(settings.notation, c.notation) << c.text;
        EXPECT_EQ(settings.buyMany, c.buyMany) << c.text;
        EXPECT_EQ(settings.savedAt, c.savedAt) << c.text;
    }
}

// The language is kept only once chosen: files from before it, and a game that never chose one,
// leave it empty, so the start-up takes the system's.
TEST_F(SettingsTest, TheChosenLanguageIsKeptAndOlderFilesHaveNone) {
    Settings settings;
    EXPECT_EQ(SettingsStore::buildText(settings).find("language"), std::string::npos);
    settings.language = "ru";
    const std::string text = SettingsStore::buildText(settings);
    EXPECT_NE(text.find(R"("language":"ru")"), std::string::npos) << text;
    Settings read;
    ASSERT_TRUE(SettingsStore::parseText(text, read));
    EXPECT_EQ(read.language, "ru");
    ASSERT_TRUE(SettingsStore::parseText(R"({"offlineEarnings":true,"notation":"letters"})", read));
    EXPECT_EQ(read.language, "");
    ASSERT_TRUE(SettingsStore::parseText(R"({"language":7})", read));
    EXPECT_EQ(read.language, "");
}

TEST_F(SettingsTest, ADamagedFileGivesTheDefaultsWithOneLogLine) {
    for (const char* damaged : {"{\"offlineEarnings\":tr", "[1,2,3]", "", "\x01\x02garbage"}) {
        store(damaged);
        SettingsStore::forget();
        // A new capture each round, begun after the file is written, so the count of one belongs
        // to this read alone.
        engine::LogCapture log;
        const Settings& settings = SettingsStore::current();
        EXPECT_FALSE(settings.offlineEarnings) << damaged;
        EXPECT_EQ(settings.notation, Notation::WORDS) << damaged;
        EXPECT_EQ(log.lines().size(), 1u) << damaged;
        EXPECT_EQ(log.count("settings.dat"), 1u) << damaged;
    }
}

// A file the store will not read (a link out of the save folder) is refused with the store's own
// line, not taken for a damaged one.
TEST_F(SettingsTest, ALinkOutOfTheFolderIsRefusedNotCalledDamaged) {
    testenv::TempDir elsewhere;
    testenv::writeFile(elsewhere.file("settings.dat"), Utils::encrypt(R"({"offlineEarnings":true})"));
    // The target is a sound file that turns offlineEarnings on, so reading false below proves the
    // link was not followed.
    std::filesystem::create_symlink(elsewhere.file("settings.dat"), writable_.file("settings.dat"));
    engine::LogCapture log;
    EXPECT_FALSE(SettingsStore::current().offlineEarnings);
    EXPECT_EQ(log.count("damaged"), 0u);
}

// The text size goes into the file once chosen and back out of it; a size the board does not
// offer keeps the default rather than some size in between.
TEST_F(SettingsTest, TheTextSizeRoundTripsAndOutOfRangeSizesKeepTheDefault) {
    EXPECT_EQ(SettingsStore::current().textSize, 100);
    EXPECT_EQ(SettingsStore::buildText(SettingsStore::current()).find("textSize"), std::string::npos);
    SettingsStore::current().textSize = 150;
    ASSERT_TRUE(SettingsStore::save());
    SettingsStore::forget();
    EXPECT_EQ(SettingsStore::current().textSize, 150);
    EXPECT_EQ(SettingsStore::textSize(), 150);

    const struct {
        const char* text;
        int size;
    } cases[] = {
        {R"({"textSize":125})", 125},   {R"({"textSize":130})", 100},        {R"({"textSize":"150"})", 100},
        {R"({"textSize":150.0})", 100}, {R"({"textSize":4294967446})", 100}, {R"({"textSize":0})", 100},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.textSize = 125;
        ASSERT_TRUE(SettingsStore::parseText(c.text, settings)) << c.text;
        EXPECT_EQ(settings.textSize, c.size) << c.text;
    }
}

// A size given for one run (the command line) is shown but never written over the player's own.
TEST_F(SettingsTest, ARunsTextSizeOverridesTheSettingWithoutBeingSaved) {
    SettingsStore::current().textSize = 125;
    SettingsStore::setRunTextSize(150);
    EXPECT_EQ(SettingsStore::textSize(), 150);
    ASSERT_TRUE(SettingsStore::save());
    SettingsStore::forget();
    EXPECT_EQ(SettingsStore::current().textSize, 125);
    EXPECT_EQ(SettingsStore::textSize(), 150);
    SettingsStore::setRunTextSize(0);
    EXPECT_EQ(SettingsStore::textSize(), 125);
    SettingsStore::setRunTextSize(110);
    EXPECT_EQ(SettingsStore::textSize(), 125);
}

}  // namespace
