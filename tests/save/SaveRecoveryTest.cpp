// What the model does with save files that were damaged, lost or cannot be written: earlier good
// copies, kept damaged files, clamped values and the reason a save failed.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/HostBridge.h"
#include "data/AbstractAchievement.h"
#include "data/FileStore.h"
#include "data/FingerInformation.h"
#include "data/SaveCodec.h"
#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameModel.h"
#include "model/ModelFixture.h"
#include "save/SaveFixture.h"
#include "sound/SoundModel.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using modeltest::num;
using modeltest::text;

const char* const SAVE_FILES[] = {"user.dat", "counter.dat", "statusAchievement.dat"};

class SaveRecoveryTest : public savetest::SavedModelTest {
protected:
    AbstractAchievement* achievement(GameModel* model, size_t i) {
        return model->getAchievements()->getObjectAtIndex<AbstractAchievement>(i);
    }
    // A game worth keeping: money, touches and one unlocked achievement, saved twice so each file
    // has its earlier copy.
    void saveGoodGame(const char* money) {
        GameModel* model = restart();
        model->setScore(num(money));
        model->getCounter()->setTouchNumbers(num(money));
        achievement(model, 1)->setStatus(2);
        for (int i = 0; i < 2; ++i) {
            model->saveGame();
            model->saveCounter();
            model->saveStatusAchievement();
        }
    }
};

// Every way a save file turns out unusable: each falls back to its last good copy, with one line
// for each file and the notice for the player, and the bad bytes are kept.
TEST_F(SaveRecoveryTest, EveryDamagedShapeFallsBackToTheLastGoodCopy) {
    struct Shape {
        const char* name;
        const char* plain;  // null: the file is missing
        bool kept;          // whether a .damaged copy is expected
    } shapes[] = {
        {"missing", nullptr, false},
        {"empty", "", false},
        {"cut short", "{\"characters\":[{\"characterId\":3,", true},
        {"garbage", "\x01\x7f garbage \xff", true},
        {"a list", "[]", true},
        {"null", "null", true},
        {"a number", "42", true},
        {"a text", "\"x\"", true},
        {"two objects", "{} {}", true},
        {"an empty object", "{}", true},
        {"characters an object", "{\"characters\": {}, \"money\": \"212\"}", true},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        saveGoodGame("4242");
        for (const char* file : SAVE_FILES) {
            fs::remove(writable_.file(std::string(file) + ".damaged"));
            if (shape.plain) {
                putSave(file, shape.plain);
            } else {
                fs::remove(writable_.file(file));
            }
        }
        engine::LogCapture log;
        GameModel* model = restart();
        EXPECT_TRUE(model->isSaveRestored());
        EXPECT_TRUE(model->isSavedGame());
        EXPECT_EQ(text(model->getScore()), "4242");
        EXPECT_EQ(text(model->getCounter()->getTouchNumbers()), "4242");
        EXPECT_EQ(achievement(model, 1)->getStatus(), 2);
        EXPECT_EQ(log.count("loaded the earlier copy"), 3u);
        EXPECT_EQ(log.count("Failed to parse JSON"), 0u);
        for (const char* file : SAVE_FILES) {
            const std::string damaged = std::string(file) + ".damaged";
            EXPECT_EQ(fs::exists(writable_.file(damaged)), shape.kept) << file;
            if (shape.kept) {
                EXPECT_EQ(savedText(damaged), shape.plain) << file;
            }
        }

        // The damaged file is no good copy: the next save keeps the old .bak.
        const std::string backup = raw("user.dat.bak");
        model->setScore(num("5000"));
        model->saveGame();
        EXPECT_EQ(raw("user.dat.bak"), backup);
        EXPECT_NE(savedText("user.dat").find("\"money\": \"5000\""), std::string::npos);
    }
}

TEST_F(SaveRecoveryTest, ANewGameStartsOnlyWhenNeitherTheFileNorItsCopyLoads) {
    putSave("user.dat", "[1, 2]");
    putSave("user.dat.bak", "{\"money\": ");
    engine::LogCapture log;
    GameModel* model = restart();
    EXPECT_FALSE(model->isSavedGame());
    EXPECT_FALSE(model->isSaveRestored());
    EXPECT_EQ(text(model->getScore()), "0");
    EXPECT_EQ(log.count("Failed to parse JSON"), 1u);
    EXPECT_EQ(log.count("user.dat was damaged (it is not a JSON object) and so was user.dat.bak; a new game "
                        "starts. The damaged file is kept as user.dat.damaged."),
              1u);
    EXPECT_EQ(savedText("user.dat.damaged"), "[1, 2]");
    ASSERT_EQ(model->getSaveDamage().size(), 1u);
    EXPECT_NE(model->getSaveDamage()[0].english().find("user.dat.damaged"), std::string::npos);
    // A first start has no copy to fall back to and no notice to show.
    fs::remove_all(writable_.path());
    fs::create_directories(writable_.path());
    EXPECT_FALSE(restart()->isSaveRestored());
    EXPECT_TRUE(GameModel::getInstance()->getSaveDamage().empty());
}

TEST_F(SaveRecoveryTest, ASaveKeepsTheFileItReplacesAsTheLastGoodCopy) {
    GameModel* model = GameModel::getInstance();
    model->setScore(num("1"));
    model->saveGame();
    EXPECT_FALSE(fs::exists(writable_.file("user.dat.bak")));
    model->setScore(num("2"));
    model->saveGame();
    EXPECT_NE(savedText("user.dat.bak").find("\"money\": \"1\""), std::string::npos);
    model->setScore(num("3"));
    model->saveGame();
    EXPECT_NE(savedText("user.dat.bak").find("\"money\": \"2\""), std::string::npos);
    EXPECT_NE(savedText("user.dat").find("\"money\": \"3\""), std::string::npos);
}

TEST_F(SaveRecoveryTest, AFailedSaveIsReportedUntilThatFileSavesAgain) {
    GameModel* model = GameModel::getInstance();
    model->saveGame();
    EXPECT_EQ(model->getSaveProblem(), "");
    // A folder where the counter file should be: that one file cannot be saved.
    fs::remove(writable_.file("counter.dat"));
    fs::create_directory(writable_.file("counter.dat"));
    engine::LogCapture log;
    model->saveCounter();
    EXPECT_EQ(model->getSaveProblem(), "counter.dat is not a regular file");
    // Another file saving does not hide that the counters are not being kept.
    model->saveGame();
    model->saveStatusAchievement();
    EXPECT_EQ(model->getSaveProblem(), "counter.dat is not a regular file");
    fs::remove(writable_.file("counter.dat"));
    model->saveCounter();
    EXPECT_EQ(model->getSaveProblem(), "");
}

TEST_F(SaveRecoveryTest, FullDiskNamesItsReasonAndKeepsTheSave) {
    GameModel* model = GameModel::getInstance();
    model->setScore(num("10"));
    model->saveGame();
    Utils::setWriteFunction([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    engine::LogCapture log;
    model->setScore(num("20"));
    model->saveGame();
    Utils::setWriteFunction(nullptr);
    EXPECT_EQ(model->getSaveProblem(), "No space left on device");
    EXPECT_NE(savedText("user.dat").find("\"money\": \"10\""), std::string::npos);
    EXPECT_TRUE(fs::is_empty(writable_.path()) == false);
    for (const auto& entry : fs::directory_iterator(writable_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(SaveRecoveryTest, FingerBonusLevelAndStatusesAreClampedWithALineEach) {
    GameModel* fresh = GameModel::getInstance();
    const int bonuses = int(fresh->getFingerInformation()->getBonusInfo()->count());
    const struct {
        int saved, expected;
    } bonusCases[] = {{999, bonuses}, {-1, 0}, {INT_MAX, bonuses}, {bonuses, bonuses}, {0, 0}};
    for (const auto& c : bonusCases) {
        SCOPED_TRACE(c.saved);
        putSave("user.dat",
                savetest::completeUser("{\"fingerBonusLevel\": " + std::to_string(c.saved) + "}"));
        putSave("statusAchievement.dat", "{\"achievements\": [-1, 3, 2147483647, 1, 2, 0]}");
        engine::LogCapture log;
        GameModel* model = restart();
        EXPECT_EQ(model->getFinger()->getBonusLevel(), c.expected);
        const std::vector<int> expected = {0, 2, 2, 1, 2, 0};
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(achievement(model, i)->getStatus(), expected[i]) << i;
        // Below zero is caught reading the text, past the table by the model: one line either way.
        EXPECT_EQ(log.count("finger bonus level") + log.count("fingerBonusLevel"),
                  c.saved == c.expected ? 0u : 1u);
        EXPECT_EQ(log.count("status"), 3u);
        // What was clamped is what gets written back.
        model->saveGame();
        EXPECT_NE(savedText("user.dat").find("\"fingerBonusLevel\": " + std::to_string(c.expected) + ","),
                  std::string::npos);
    }
}

}  // namespace
