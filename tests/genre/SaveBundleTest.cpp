#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/FileStore.h"
#include "data/SaveBundle.h"
#include "data/SaveCodec.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

const char* const USER =
    R"({"characters":[], "money": "123456", "fingerLevel": 3, "fingerNextUpgrade": 0.000000, )"
    R"("fingerUpgradeLevel": 0, "fingerBonusLevel": 0, "atmBonusLevel": 1})";
const char* const COUNTER =
    R"({"totalMoney":"999","touchNumbers":"5","touchMoney":"10","timePlay":12.000000})";
// The line break inside this text is part of the content. Decoding ignores white space around the
// encoded characters but must give this one back.
const char* const STATUS = "{\"achievements\": [1,\n0]}";
const char* const SETTINGS = R"({"offlineEarnings":true,"notation":"letters","buyMany":10,"savedAt":0})";

// Builds a new map on each call, so a test can add or erase files without changing what it later
// compares with.
SaveBundle::Files sample() {
    return {{SAVE_USER_FILE, USER},
            {SAVE_COUNTER_FILE, COUNTER},
            {SAVE_STATUS_FILE, STATUS},
            {"settings.dat", SETTINGS}};
}

class SaveBundleTest : public testenv::EngineTest {
protected:
    // A save folder holding files as the game stores them.
    void storeIn(const testenv::TempDir& dir, const SaveBundle::Files& files) {
        // Encrypts each text on the way in, because a bundle holds plain text and the folder does
        // not.
        for (const auto& [name, text] : files) testenv::writeFile(dir.file(name), Utils::encrypt(text));
    }
    std::string plainIn(const testenv::TempDir& dir, const std::string& name) {
        return Utils::decrypt(testenv::readFile(dir.file(name)));
    }
    testenv::TempDir folder_;
};

TEST_F(SaveBundleTest, AnExportedTextImportsBackToTheSameFiles) {
    const std::string text = SaveBundle::encode(sample());
    EXPECT_EQ(text.rfind("CASHCLICKER-SAVE-1.", 0), 0u);
    SaveBundle::Files back;
    std::string error;
    ASSERT_TRUE(SaveBundle::decode(text, back, error)) << error;
    EXPECT_EQ(back, sample());

    // Line breaks and spaces from a mail program or a chat window do not matter.
    std::string wrapped;
    // Puts a line break and two spaces before every 40th character, as if the text had been
    // wrapped and indented.
    for (size_t i = 0; i < text.size(); ++i)
        wrapped += (i % 40 == 39 ? "\r\n  " : "") + std::string(1, text[i]);
    // Emptied first, so the next comparison cannot pass on the result of the first decode.
    back.clear();
    ASSERT_TRUE(SaveBundle::decode("  " + wrapped + "\n", back, error)) << error;
    EXPECT_EQ(back, sample());
}

TEST_F(SaveBundleTest, ADamagedTruncatedOrForeignTextIsRefusedWithAMessage) {
    const std::string good = SaveBundle::encode(sample());
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string version = good;
    version.replace(version.find("-1."), 3, "-2.");
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "not a Cash Clicker save"},
        {"Hello there, this is my shopping list", "not a Cash Clicker save"},
        {R"({"money":"999999999999"})", "not a Cash Clicker save"},
        {good.substr(0, good.size() - 7), "damaged"},
        {good.substr(0, 30), "damaged"},
        {flipped, "damaged"},
        {good + "AAAA", "damaged"},
        {version, "another version"},
        {"CASHCLICKER-SAVE-x.00000000.AAAA", "damaged"},
        // A well-formed text that carries no game.
        {SaveBundle::encode({{SAVE_COUNTER_FILE, COUNTER}}), "no readable saved game"},
        {SaveBundle::encode({{SAVE_USER_FILE, "not json"}}), "no readable saved game"},
        // JSON of another shape is no save, and the reason names the file and the key.
        {SaveBundle::encode({{SAVE_USER_FILE, "{}"}}),
         "its user.dat is no saved game: \"characters\" is missing"},
        {SaveBundle::encode({{SAVE_USER_FILE, R"({"characters": {}, "money": "777000000"})"}}),
         "\"characters\" is not a list"},
        {SaveBundle::encode({{SAVE_USER_FILE, USER}, {SAVE_COUNTER_FILE, R"({"totalMoney": 5})"}}),
         "its counter.dat is damaged: \"totalMoney\" is not a text of digits"},
        {SaveBundle::encode({{SAVE_USER_FILE, USER}, {"settings.dat", "{broken"}}), "no readable saved game"},
    };
    for (const auto& c : cases) {
        SaveBundle::Files files = {{"keep", "me"}};
        std::string error;
        EXPECT_FALSE(SaveBundle::decode(c.text, files, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(files.size(), 1u) << "touched on failure: " << c.text;
    }
}

TEST_F(SaveBundleTest, OnlyTheGamesOwnFileNamesAreTakenFromAText) {
    SaveBundle::Files files = sample();
    // Names outside the game's own set are dropped without an error. A name with a path in it
    // could otherwise lead out of the save folder.
    files["../../.bashrc"] = "rm -rf ~";
    files["user.dat.bak"] = "x";
    SaveBundle::Files back;
    std::string error;
    ASSERT_TRUE(SaveBundle::decode(SaveBundle::encode(files), back, error)) << error;
    EXPECT_EQ(back, sample());
}

TEST_F(SaveBundleTest, ImportKeepsTheReplacedGameAsAnImportableBackup) {
    const SaveBundle::Files old = {
        {SAVE_USER_FILE, std::string(USER).replace(std::string(USER).find("123456"), 6, "7")},
        {SAVE_COUNTER_FILE, COUNTER},
        {"settings.dat", "{}"}};
    storeIn(folder_, old);
    // The old game's earlier copies, which a later start could otherwise restore from.
    testenv::writeFile(folder_.file(std::string(SAVE_USER_FILE) + ".bak"),
                       Utils::encrypt(old.at(SAVE_USER_FILE)));
    testenv::writeFile(folder_.file(std::string(SAVE_COUNTER_FILE) + ".bak"), Utils::encrypt(COUNTER));
    // The imported game has no settings and no counter: the old ones must not stay behind and mix in.
    SaveBundle::Files incoming = sample();
    incoming.erase("settings.dat");
    incoming.erase(SAVE_COUNTER_FILE);
    std::string error;
    ASSERT_TRUE(SaveBundle::importText(SaveBundle::encode(incoming), folder_.path(), error)) << error;

    EXPECT_EQ(plainIn(folder_, SAVE_USER_FILE), USER);
    EXPECT_EQ(plainIn(folder_, SAVE_STATUS_FILE), STATUS);
    EXPECT_FALSE(fs::exists(folder_.file("settings.dat")));
    EXPECT_FALSE(fs::exists(folder_.file(SAVE_COUNTER_FILE)));
    // Earlier copies are only ever good copies of the new game's files.
    EXPECT_EQ(plainIn(folder_, std::string(SAVE_USER_FILE) + ".bak"), USER);
    EXPECT_FALSE(fs::exists(folder_.file(std::string(SAVE_COUNTER_FILE) + ".bak")));
    SaveBundle::Files backup;
    ASSERT_TRUE(SaveBundle::decode(testenv::readFile(folder_.file(SaveBundle::BACKUP_FILE)), backup, error))
        << error;
    EXPECT_EQ(backup, old);
}

TEST_F(SaveBundleTest, ARefusedImportChangesNothingInTheFolder) {
    storeIn(folder_, sample());
    const std::string before = testenv::readFile(folder_.file(SAVE_USER_FILE));
    std::string text = SaveBundle::encode(sample());
    // Ten characters off the end are enough to make the text damaged.
    text.resize(text.size() - 10);
    std::string error;
    EXPECT_FALSE(SaveBundle::importText(text, folder_.path(), error));
    EXPECT_EQ(testenv::readFile(folder_.file(SAVE_USER_FILE)), before);
    // A refused text must not leave a backup either, as nothing was replaced.
    EXPECT_FALSE(fs::exists(folder_.file(SaveBundle::BACKUP_FILE)));
}

TEST_F(SaveBundleTest, ExportNeedsAReadableGameInTheFolder) {
    std::string text, error;
    EXPECT_FALSE(SaveBundle::exportFolder(folder_.path(), text, error));
    EXPECT_NE(error.find("no saved game"), std::string::npos) << error;
    // A first start leaves an empty file behind: still no game.
    testenv::writeFile(folder_.file(SAVE_USER_FILE), "");
    EXPECT_FALSE(SaveBundle::exportFolder(folder_.path(), text, error));
    EXPECT_NE(error.find("no saved game"), std::string::npos) << error;
    // The file decrypts properly and only its JSON is broken, so the message speaks of damage and
    // no longer of a game that is not there.
    testenv::writeFile(folder_.file(SAVE_USER_FILE), Utils::encrypt("{damaged"));
    EXPECT_FALSE(SaveBundle::exportFolder(folder_.path(), text, error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    // The output text is still empty after all three refusals.
    EXPECT_TRUE(text.empty());
}

// The shell commands, through the built tool.
class SaveBundleCommandTest : public SaveBundleTest {
protected:
    // The program's path goes in front as the first argument. The list is taken by value, so the
    // caller's own list stays unchanged.
    testenv::ProgramOutcome run(std::vector<std::string> args) {
        args.insert(args.begin(), CASH_FILES_PROGRAM);
        return testenv::runProgram(std::move(args));
    }
};

TEST_F(SaveBundleCommandTest, ExportThenImportMovesAGameBetweenFolders) {
    storeIn(folder_, sample());
    testenv::TempDir other;
    // Without a file argument the export is written into the game's own folder under the standard
    // name.
    const auto exported = run({"export", folder_.path()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string file = folder_.file(SaveBundle::EXPORT_FILE);
    ASSERT_TRUE(fs::exists(file));

    const auto imported = run({"import", file, other.path()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    for (const auto& [name, text] : sample()) EXPECT_EQ(plainIn(other, name), text) << name;

    // A dash as the file name sends the text to standard output, with exactly the bytes the file
    // got.
    const auto toOut = run({"export", folder_.path(), "-"});
    ASSERT_EQ(toOut.status, 0) << toOut.err;
    EXPECT_EQ(toOut.out, testenv::readFile(file));
}

TEST_F(SaveBundleCommandTest, AForeignFileOrBadUsageFailsWithAClearMessage) {
    storeIn(folder_, sample());
    const std::string before = testenv::readFile(folder_.file(SAVE_USER_FILE));
    testenv::writeFile(folder_.file("notes.txt"), "remember the milk\n");
    const auto foreign = run({"import", folder_.file("notes.txt"), folder_.path()});
    // Status 1 means the command was understood but could not be done; status 2, further down,
    // means wrong arguments.
    EXPECT_EQ(foreign.status, 1);
    EXPECT_NE(foreign.err.find("cash-files: This text is not a Cash Clicker save."), std::string::npos)
        << foreign.err;
    // The folder already held a game, and the failed import must leave its bytes as they were.
    EXPECT_EQ(testenv::readFile(folder_.file(SAVE_USER_FILE)), before);

    EXPECT_EQ(run({"import", folder_.file("missing.txt"), folder_.path()}).status, 1);
    testenv::TempDir empty;
    EXPECT_EQ(run({"export", empty.path()}).status, 1);
    EXPECT_EQ(run({"export"}).status, 2);
    EXPECT_EQ(run({"import", "only-one"}).status, 2);
    const auto help = run({"--help"});
    EXPECT_NE(help.out.find("export DIR [FILE]"), std::string::npos);
}

}  // namespace
