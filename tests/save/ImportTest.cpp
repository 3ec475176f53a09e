// An import replaces a whole saved game: whatever state the folder is in, every old byte must stay
// recoverable, and a failure at any step must leave the folder exactly as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/FileStore.h"
#include "data/SaveBundle.h"
#include "data/SaveCodec.h"
#include "data/Settings.h"
#include "engine/Log.h"
#include "save/SaveFixture.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

// Every entry of a folder: its kind and, for a file, its bytes; for a link, where it points.
std::map<std::string, std::string> listing(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink()) {
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            entries[name] = "file " + testenv::readFile(entry.path().string());
        } else {
            entries[name] = "other";
        }
    }
    return entries;
}

std::string gameText(const char* money) {
    return savetest::completeUser(std::string("{\"money\": \"") + money + "\"}");
}

class ImportTest : public testenv::EngineTest {
public:
    void put(const std::string& name, const std::string& plain) {
        testenv::writeFile(folder_.file(name), Utils::encrypt(plain));
    }
    std::string plain(const std::string& name) {
        return Utils::decrypt(testenv::readFile(folder_.file(name)));
    }
    // A game of 777,000,000 with a good earlier copy and counters.
    void storeOldGame() {
        put(SAVE_USER_FILE, gameText("777000000"));
        put(std::string(SAVE_USER_FILE) + ".bak", gameText("776000000"));
        put(SAVE_COUNTER_FILE, SaveCodec::buildCounterText(SavedCounter()));
        put(SAVE_STATUS_FILE, SaveCodec::buildStatusText({2, 1}));
    }
    std::string incoming() { return SaveBundle::encode({{SAVE_USER_FILE, gameText("212")}}); }

    testenv::TempDir folder_;
    testenv::TempDir outside_;
};

TEST_F(ImportTest, OverEveryDamagedStateEveryOldByteStaysRecoverable) {
    const struct {
        const char* name;
        void (*damage)(ImportTest&);
        bool imports;
        const char* says;
    } states[] = {
        {"garbage",
         [](ImportTest& t) { testenv::writeFile(t.folder_.file(SAVE_USER_FILE), "garbage\xff\n"); }, true,
         ""},
        {"wrong shape",
         [](ImportTest& t) { t.put(SAVE_USER_FILE, "{\"characters\": {}, \"money\": \"212\"}"); }, true, ""},
        {"empty object", [](ImportTest& t) { t.put(SAVE_USER_FILE, "{}"); }, true, ""},
        {"missing", [](ImportTest& t) { fs::remove(t.folder_.file(SAVE_USER_FILE)); }, true, ""},
        {"link out",
         [](ImportTest& t) {
             testenv::writeFile(t.outside_.file("elsewhere.dat"), "not the game's");
             fs::remove(t.folder_.file(SAVE_USER_FILE));
             fs::create_symlink(t.outside_.file("elsewhere.dat"), t.folder_.file(SAVE_USER_FILE));
         },
         false, "user.dat is a link"},
        {"FIFO",
         [](ImportTest& t) {
             fs::remove(t.folder_.file(SAVE_USER_FILE));
             ASSERT_EQ(::mkfifo(t.folder_.file(SAVE_USER_FILE).c_str(), 0600), 0);
         },
         false, "user.dat is not a regular file"},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        storeOldGame();
        state.damage(*this);
        const auto before = listing(folder_.path());

        std::string error;
        engine::LogCapture quiet;
        ASSERT_EQ(SaveBundle::importText(incoming(), folder_.path(), error), state.imports) << error;
        if (!state.imports) {
            EXPECT_NE(error.find(state.says), std::string::npos) << error;
            EXPECT_NE(error.find("Nothing was changed"), std::string::npos) << error;
            EXPECT_EQ(listing(folder_.path()), before);
            if (fs::exists(outside_.file("elsewhere.dat"))) {
                EXPECT_EQ(testenv::readFile(outside_.file("elsewhere.dat")), "not the game's");
            }
            continue;
        }
        EXPECT_NE(plain(SAVE_USER_FILE).find("\"212\""), std::string::npos);
        EXPECT_EQ(plain(std::string(SAVE_USER_FILE) + ".bak"), plain(SAVE_USER_FILE));
        EXPECT_FALSE(fs::exists(folder_.file(SAVE_COUNTER_FILE)));

        // The backup holds the old game as the game would load it, and every old byte.
        const std::string backup = testenv::readFile(folder_.file(SaveBundle::BACKUP_FILE));
        SaveBundle::Files files, stored;
        ASSERT_TRUE(SaveBundle::decode(backup, files, error, &stored)) << error;
        EXPECT_NE(files.at(SAVE_USER_FILE).find(state.name == std::string("missing") ? "776000000" : "7"),
                  std::string::npos);
        for (const auto& [name, entry] : before) EXPECT_EQ("file " + stored[name], entry) << name;
        EXPECT_EQ(stored.size(), before.size());

        // Imported back, it puts the folder as it was, byte for byte.
        ASSERT_TRUE(SaveBundle::importText(backup, folder_.path(), error)) << error;
        auto after = listing(folder_.path());
        after.erase(SaveBundle::BACKUP_FILE);
        after.erase(std::string(SaveBundle::BACKUP_FILE) + ".1");
        EXPECT_EQ(after, before);
    }
}

TEST_F(ImportTest, AFailureAtAnyStepChangesNothing) {
    storeOldGame();
    put(SettingsStore::SETTINGS_FILE, "{}");
    const auto before = listing(folder_.path());
    std::vector<std::string> steps;
    Utils::setStepCheck([&steps](const std::string& step) {
        steps.push_back(step);
        return true;
    });
    testenv::TempDir dry;
    for (const auto& [name, entry] : before) testenv::writeFile(dry.file(name), entry.substr(5));
    std::string error;
    ASSERT_TRUE(SaveBundle::importText(incoming(), dry.path(), error)) << error;
    // The backup, then four files and their copies: written, kept, replaced or removed.
    ASSERT_GE(steps.size(), 10u);

    for (const std::string& failing : steps) {
        SCOPED_TRACE(failing);
        Utils::setStepCheck([&failing](const std::string& step) { return step != failing; });
        engine::LogCapture quiet;
        EXPECT_FALSE(SaveBundle::importText(incoming(), folder_.path(), error));
        const std::string file = failing.substr(failing.find(' ') + 1);
        EXPECT_NE(error.find(file + ": Input/output error"), std::string::npos) << error;
        EXPECT_NE(error.find("Nothing was changed"), std::string::npos) << error;
        EXPECT_EQ(listing(folder_.path()), before);
    }
    Utils::setStepCheck(nullptr);
    ASSERT_TRUE(SaveBundle::importText(incoming(), folder_.path(), error)) << error;
    EXPECT_NE(plain(SAVE_USER_FILE).find("\"212\""), std::string::npos);
}

}  // namespace
