#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/HostBridge.h"
#include "data/AbstractAchievement.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/FileStore.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameModel.h"
#include "model/ModelFixture.h"
#include "numeric/BigNumber.h"
#include "save/SaveFixture.h"
#include "sound/SoundModel.h"
#include "support/TestEnv.h"

namespace {

using modeltest::num;
using modeltest::text;

class ModelSaveTest : public savetest::SavedModelTest {
protected:
    // Reads the ids in the order allKeys returns them, so the tests can compare the sequence of
    // the staff and not just which ids are present.
    static std::vector<int> characterOrder(GameModel* model) {
        std::vector<int> ids;
        for (const auto& key : model->getCharacters()->allKeys()) ids.push_back(key.getIntKey());
        return ids;
    }
};

TEST_F(ModelSaveTest, FirstStartIsANewGameWithTheStaffInTheDefaultOrder) {
    engine::LogCapture log;
    GameModel* model = GameModel::getInstance();
    EXPECT_FALSE(model->isSavedGame());
    EXPECT_EQ(text(model->getScore()), "0");
    EXPECT_EQ(model->getFinger()->getLevel(), 1);
    EXPECT_EQ(model->getFinger()->getUpgradeLevel(), 0);
    auto* first = model->getFingerInformation()->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(0);
    // A new game starts the finger with the waiting time of the first upgrade in the design list.
    // A loaded save that lacks the key gets 0 instead.
    EXPECT_FLOAT_EQ(model->getFinger()->getTimeToNextUpgrade(), first->getTimeWaiting());
    EXPECT_EQ(model->getAtm()->getBonusLevel(), 0);
    EXPECT_EQ(characterOrder(model), (std::vector<int>{2, 6, 7, 3, 0, 4, 1, 5, 8}));
    for (int id = 0; id < 9; ++id) {
        EXPECT_EQ(model->getCharacter(id)->getLevel(), 0);
        EXPECT_EQ(model->getCharacter(id)->getName(), model->getEntityCharacter(id)->getName());
    }
    EXPECT_EQ(text(model->getCounter()->getTotalMoney()), "0");
    EXPECT_EQ(text(model->getCounter()->getTouchNumbers()), "0");
    EXPECT_EQ(model->getCounter()->getTimePlay(), 0);
    // Loading is expected to report the parse failure once for a new game, not once for each save
    // file.
    EXPECT_EQ(log.count("Failed to parse JSON"), 1u);
    EXPECT_EQ(log.count("Save:"), 0u);
}

TEST_F(ModelSaveTest, ASavedGameReadsBackAsItWasLeft) {
    GameModel* model = GameModel::getInstance();
    Character* ceo = model->getCharacter(2);
    ceo->upLevel(model->getEntityCharacter(2), 25, 2);
    ceo->setTimeToNextUpgrade(123.456789f);
    ceo->setCharacterMoney(num("98765432109876543210"));
    ceo->getUpgradeLevelEarn()->replaceObjectAtIndex(1, num("4444"));
    ceo->getUpgradeLevelEarn()->replaceObjectAtIndex(2, num("55"));
    model->getCharacter(8)->upLevel(model->getEntityCharacter(8), 3, 0);
    // Ninety-nine nines is the highest score the model keeps; larger saved amounts are cut down to
    // it, so this value sits right on the limit.
    model->setScore(num(std::string(99, '9').c_str()));
    Finger* finger = model->getFinger();
    // The staff must have their levels before this call, because their total is an argument: 25 +
    // 3 = 28 here.
    finger->upLevel(model->getFingerInformation(), 40, 3, model->getTotalCharactersLevel());
    finger->setTimeToNextUpgrade(-0.5f);
    finger->setBonusLevel(2);
    model->getAtm()->setBonusLevel(4);
    model->getCounter()->setTotalMoney(num("700"));
    model->getCounter()->setTouchNumbers(num("2001"));
    model->getCounter()->setTouchMoney(num("300"));
    model->getCounter()->setTimePlay(3600.25);
    model->getAchievements()->getObjectAtIndex<AbstractAchievement>(0)->setStatus(2);
    model->getAchievements()->getObjectAtIndex<AbstractAchievement>(5)->setStatus(1);
    // Copied out as plain ints before the restart, so the later comparison does not depend on the
    // earlier model.
    const std::vector<int> order = characterOrder(model);
    // User state, counters and achievement statuses have separate save calls, and the checks after
    // the restart draw on all three.
    model->saveGame();
    model->saveCounter();
    model->saveStatusAchievement();
    // A waiting time below zero is written as it stands, with six decimals, and is not raised to
    // zero.
    EXPECT_NE(savedText("user.dat").find("\"fingerNextUpgrade\": -0.500000,"), std::string::npos);

    model = restart();
    EXPECT_TRUE(model->isSavedGame());
    EXPECT_EQ(characterOrder(model), order);
    // Pointers taken before the restart belong to the earlier model, so the character and the
    // finger are fetched again.
    ceo = model->getCharacter(2);
    EXPECT_EQ(ceo->getLevel(), 25);
    EXPECT_EQ(ceo->getUpgradeLevel(), 2);
    // Floats near 123 lie about 0.0000076 apart, so this tolerance accepts only the very float
    // that was saved. Six decimals are enough to bring it back.
    EXPECT_NEAR(ceo->getTimeToNextUpgrade(), 123.456789f, 1e-6);
    EXPECT_EQ(text(ceo->getCharacterMoney()), "98765432109876543210");
    // The earnings list has one slot per avatar after loading. The assert stops the test before
    // the indexed reads below if the size is wrong.
    ASSERT_EQ(ceo->getUpgradeLevelEarn()->count(), model->getEntityCharacter(2)->getAvatars()->count());
    EXPECT_EQ(text(ceo->getUpgradeLevelEarn()->getObjectAtIndex<BigNumber>(1)), "4444");
    EXPECT_EQ(text(ceo->getUpgradeLevelEarn()->getObjectAtIndex<BigNumber>(2)), "55");
    // Slot 3 was not set before saving, so it shows that the two stored amounts did not spill into
    // their neighbours.
    EXPECT_EQ(text(ceo->getUpgradeLevelEarn()->getObjectAtIndex<BigNumber>(3)), "0");
    EXPECT_EQ(text(ceo->getMoneyPerSec()), "0");
    EXPECT_EQ(model->getCharacter(8)->getLevel(), 3);
    EXPECT_EQ(model->getCharacter(0)->getLevel(), 0);
    EXPECT_EQ(text(model->getScore()), std::string(99, '9'));
    finger = model->getFinger();
    EXPECT_EQ(finger->getLevel(), 40);
    EXPECT_EQ(finger->getUpgradeLevel(), 3);
    EXPECT_EQ(finger->getBonusLevel(), 2);
    EXPECT_FLOAT_EQ(finger->getTimeToNextUpgrade(), -0.5f);
    EXPECT_EQ(model->getAtm()->getBonusLevel(), 4);
    // The finger's damage is rebuilt from the staff's total level, not saved.
    Finger* expected = Finger::create();
    // 28 is 25 for character 2 plus 3 for character 8, with the other seven at level 0.
    expected->upLevel(model->getFingerInformation(), 40, 3, 28);
    EXPECT_EQ(text(finger->getDpt()), text(expected->getDpt()));
    EXPECT_EQ(text(model->getCounter()->getTotalMoney()), "700");
    EXPECT_EQ(text(model->getCounter()->getTouchNumbers()), "2001");
    EXPECT_EQ(text(model->getCounter()->getTouchMoney()), "300");
    // Play time is read back in single precision. 3600.25 fits a float exactly, so the comparison
    // can be this strict.
    EXPECT_DOUBLE_EQ(model->getCounter()->getTimePlay(), 3600.25);
    EXPECT_EQ(model->getAchievements()->getObjectAtIndex<AbstractAchievement>(0)->getStatus(), 2);
    EXPECT_EQ(model->getAchievements()->getObjectAtIndex<AbstractAchievement>(5)->getStatus(), 1);
    EXPECT_EQ(model->getAchievements()->getObjectAtIndex<AbstractAchievement>(1)->getStatus(), 0);
}

TEST_F(ModelSaveTest, SavedCharactersComeFirstThenTheMissingOnesInTheDefaultOrder) {
    putSave("user.dat", savetest::completeUser("{\"characters\":[{\"characterId\":0,\"level\":4},"
                                               "{\"characterId\":5,\"level\":1}], \"money\": \"10\"}"));
    GameModel* model = GameModel::getInstance();
    EXPECT_EQ(characterOrder(model), (std::vector<int>{0, 5, 2, 6, 7, 3, 4, 1, 8}));
    EXPECT_EQ(model->getCharacter(0)->getLevel(), 4);
    EXPECT_EQ(model->getCharacter(5)->getLevel(), 1);
    EXPECT_EQ(model->getCharacter(2)->getLevel(), 0);
}

TEST_F(ModelSaveTest, EmptyOrDamagedSavesStartANewGame) {
    for (const char* content : {"", "{\"characters\":[{\"characterId\":3,", "\xff\xfe garbage", "{}",
                                "{\"characters\": \"grandma\", \"money\": \"777000000\"}"}) {
        SCOPED_TRACE(content);
        putSave("user.dat", content);
        putSave("counter.dat", content);
        putSave("statusAchievement.dat", content);
        engine::LogCapture log;
        GameModel* model = restart();
        EXPECT_FALSE(model->isSavedGame());
        EXPECT_EQ(characterOrder(model), (std::vector<int>{2, 6, 7, 3, 0, 4, 1, 5, 8}));
        EXPECT_EQ(model->getCharacter(3)->getLevel(), 0);
        EXPECT_EQ(text(model->getCounter()->getTouchMoney()), "0");
        EXPECT_EQ(log.count("Failed to parse JSON"), 1u);
    }
}

// A hand-edited save must not make the model index past a design list or hold a negative level.
TEST_F(ModelSaveTest, OutOfRangeSavedValuesAreClampedIntoTheDesignLists) {
    putSave("user.dat",
            savetest::completeUser("{\"characters\":["
                                   "{\"characterId\":42,\"level\":9},"
                                   "{\"characterId\":1,\"level\":-3,\"upgrade-level\":99,"
                                   "\"upgradeLvlEarn\":[\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\"]},"
                                   "{\"characterId\":6,\"level\":3},"
                                   "{\"characterId\":4,\"level\":2147483647},"
                                   "{\"characterId\":6,\"level\":9}"
                                   "], \"money\": \"1" +
                                   std::string(150, '0') +
                                   "\", \"fingerUpgradeLevel\": 1000, \"atmBonusLevel\": 1000}"));
    putSave("statusAchievement.dat", "{\"achievements\": [2, 2, 2]}");
    engine::LogCapture log;
    GameModel* model = GameModel::getInstance();
    const int steps = int(model->getEntityCharacter(1)->getAvatars()->count());
    const int fingerSteps = int(model->getFingerInformation()->getUpgradeInfo()->count());
    const int atmSteps = int(model->getAtmInformation()->getBonusInfo()->count());

    EXPECT_EQ(model->getCharacters()->count(), 9u);
    // A repeated id keeps its first place and the later entry's values.
    EXPECT_EQ(characterOrder(model), (std::vector<int>{1, 6, 4, 2, 7, 3, 0, 5, 8}));
    EXPECT_EQ(model->getCharacter(6)->getLevel(), 9);
    Character* kid = model->getCharacter(1);
    EXPECT_EQ(kid->getLevel(), 0);
    EXPECT_EQ(kid->getUpgradeLevel(), steps - 1);
    EXPECT_EQ(int(kid->getUpgradeLevelEarn()->count()), steps);
    EXPECT_EQ(text(kid->getUpgradeLevelEarn()->getObjectAtIndex<BigNumber>(steps - 1)),
              std::to_string(steps));
    EXPECT_LT(model->getCharacter(4)->getLevel(), 2147483647 / 10);
    EXPECT_EQ(model->getFinger()->getUpgradeLevel(), fingerSteps - 1);
    EXPECT_EQ(model->getAtm()->getBonusLevel(), atmSteps - 1);
    EXPECT_EQ(text(model->getScore()), std::string(99, '9'));
    // Unknown id, negative level, upgrade level, repeated id, huge level, finger, machine.
    EXPECT_EQ(log.count("Save:"), 7u);
    EXPECT_EQ(model->getAchievements()->getObjectAtIndex<AbstractAchievement>(2)->getStatus(), 2);
    EXPECT_EQ(model->getAchievements()->getObjectAtIndex<AbstractAchievement>(3)->getStatus(), 0);

    // A frame and a save still work on what was loaded.
    model->update(0.1f);
    model->saveGame();
    EXPECT_NE(savedText("user.dat").find("\"upgrade-level\":" + std::to_string(steps - 1)),
              std::string::npos);
}

TEST_F(ModelSaveTest, AutosaveComesWithTheTwentyFirstHalfSecondFrame) {
    GameModel* model = GameModel::getInstance();
    model->getCounter()->setTouchNumbers(num("77"));
    // Twenty frames of 0.5 make ten seconds. Because 0.5 is exact in binary, the countdown can be
    // compared with 0 exactly; steps of 0.1 would leave a rounding error.
    for (int frame = 1; frame <= 20; ++frame) model->update(0.5f);
    EXPECT_EQ(model->getSaveCountdown(), 0.0f);
    // The frame that brings the countdown to zero does not save yet; the write comes with the
    // following frame.
    EXPECT_EQ(savedText("user.dat"), "");
    EXPECT_EQ(savedText("counter.dat"), "");
    model->update(0.5f);
    EXPECT_NE(savedText("user.dat").find("\"characters\":[{\"characterId\":2,"), std::string::npos);
    EXPECT_NE(savedText("counter.dat").find("\"touchNumbers\":\"77\""), std::string::npos);
    // The countdown restarts at the full interval, without the saving frame's half second taken
    // off.
    EXPECT_EQ(model->getSaveCountdown(), GameModel::SAVE_INTERVAL);
}

TEST_F(ModelSaveTest, StatusFileListsEveryAchievementInOrder) {
    GameModel* model = GameModel::getInstance();
    const size_t n = model->getAchievements()->count();
    // The expected text below spells out the first two entries by hand, so a shorter list could
    // not match it.
    ASSERT_GT(n, 2u);
    model->getAchievements()->getObjectAtIndex<AbstractAchievement>(1)->setStatus(2);
    model->saveStatusAchievement();
    std::string expected = "{\"achievements\": [0,\n2";
    // With four achievements the list would read 0, 2, 0, 0, each separated by a comma and a line
    // feed.
    for (size_t i = 2; i < n; ++i) expected += ",\n0";
    EXPECT_EQ(savedText("statusAchievement.dat"), expected + "]}");
}

}  // namespace
