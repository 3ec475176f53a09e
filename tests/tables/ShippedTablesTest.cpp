/*
 * Loads the character, finger, machine and achievement tables through the game's own loaders and
 * checks what comes out: counts, order, picture names and numbers that must not be zero. Each test
 * reads one stored table as text, hands it to the matching load function and walks the filled
 * object by index, so an entry's position serves as its expected id or picture number. ASSERT
 * guards the loads, counts and pointers that later lines depend on, while EXPECT lets the
 * remaining entries be checked after a mismatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/DesignTables.h"
#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/EntityRepository.h"
#include "data/FileStore.h"
#include "data/FingerBonus.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "data/MoneyAchievement.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

namespace {

// The tables as the game reads them at start: packaged, scrambled, copied to the writable folder.
class ShippedTablesTest : public testenv::EngineTest {
protected:
    // The search path is set after the base SetUp and before the test body runs, since table()
    // hands readFile a name and adds no folder of its own.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"xhdpi"});
    }
    std::string table(const char* name) { return Utils::readFile(name, true, true); }
};

// A missing number counts as zero, so one EXPECT_FALSE(isZero(...)) checks both that the loader
// set a number and that it is not 0.
bool isZero(const BigNumber* number) {
    return number == nullptr || number->equalToZero();
}

// The upgrade pop-up says "<name> can <effect> by this upgrade.", so an effect is a verb phrase
// in lower case without a full stop of its own.
bool readsInsideASentence(const std::string& effect) {
    // The empty test has to come first, because back() on an empty string is undefined. "double
    // the income" passes, "Double the income" fails on its capital and "double the income." on its
    // full stop.
    return !effect.empty() && effect[0] >= 'a' && effect[0] <= 'z' && effect.back() != '.';
}

// Which measure each achievement id is given, and so which type it must have.
int typeForAchievementId(int id) {
    if (id >= 90 && id <= 93) return ACHIEVEMENT_TYPE_OTHER;
    if (id <= 32) return ACHIEVEMENT_TYPE_MONEY;
    // The ids run in steps of six, but 87 is a level id and 93 has already returned as the other
    // type, so a plain modulo test would be wrong here. An id that matches nothing, such as 40 or
    // 98, falls through to the level type.
    for (int characterMoney : {39, 45, 51, 57, 63, 69, 75, 81, 99}) {
        if (id == characterMoney) return ACHIEVEMENT_TYPE_MONEY;
    }
    return ACHIEVEMENT_TYPE_LEVEL;
}

TEST_F(ShippedTablesTest, NineCharactersInOrderWithTheirPicturesAndUpgradeSteps) {
    // The index is the character's id and the word is the stem of its picture names, so order and
    // spelling both count: id 3 must give avatar/goverment.png, spelled as it is here.
    const char* keys[] = {"grandma",  "kid",   "ceo", "goverment",   "hacker",
                          "superman", "ghost", "god", "gamedesigner"};
    // Has to exist before the load, so that the check at the end of the test can see whether
    // loading the table logged anything.
    engine::LogCapture log;
    EntityRepository* repository = EntityRepository::create();
    ASSERT_TRUE(loadCharacterTable(table(CHARACTER_TABLE_FILE), *repository));
    engine::Dictionary* list = repository->getCharacterList();
    ASSERT_EQ(list->count(), 9u);
    for (int id = 0; id < 9; ++id) {
        SCOPED_TRACE(keys[id]);
        // The lookup by id below would succeed whatever order the characters were added in, so the
        // order is checked separately through the key list.
        EXPECT_EQ(list->allKeys()[size_t(id)].getIntKey(), id);
        auto* character = list->getObjectForKey<EntityCharacter>(id);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->getAvatarImage(), std::string("avatar/") + keys[id] + ".png");
        EXPECT_FALSE(character->getName().empty());
        // Zero would mean the time was written as a JSON number, which the loader reads as 0.
        EXPECT_GT(character->getAttackTime(), 0.0);
        EXPECT_FALSE(isZero(character->getCost()));
        EXPECT_FALSE(isZero(character->getDps()));

        engine::Array* avatars = character->getAvatars();
        ASSERT_GE(avatars->count(), 5u);
        // Starting at -1 lets the first step require level 0. Later levels may repeat but not
        // fall: 0, 10, 10 is accepted, while 0, 10, 5 fails at step 2.
        int previousLevel = -1;
        for (size_t j = 0; j < avatars->count(); ++j) {
            auto* avatar = avatars->getObjectAtIndex<EntityCharacterAvatar>(j);
            ASSERT_NE(avatar, nullptr);
            EXPECT_EQ(avatar->getUpgradeAvatar(),
                      std::string("avatar/") + keys[id] + "-upgrade-" + std::to_string(j) + ".png");
            EXPECT_FALSE(avatar->getCaption().empty());
            EXPECT_FALSE(avatar->getEffect().empty());
            EXPECT_FALSE(avatar->getDescription().empty());
            // The wait after a step holds back the next one; the last step has none to hold back.
            if (j + 1 < avatars->count()) {
                EXPECT_GT(avatar->getTimeWaiting(), 0.0f) << "step " << j;
            }
            EXPECT_GE(avatar->getRequiredLevel(), previousLevel) << "step " << j;
            previousLevel = avatar->getRequiredLevel();
            // Step 0 is exempt from these three checks: its price may be zero and its effect may
            // be worded freely, as long as it is not empty.
            if (j > 0) {
                EXPECT_FALSE(isZero(avatar->getPrice())) << "step " << j;
                EXPECT_GE(avatar->getMulUnit(), 1) << "step " << j;
                EXPECT_TRUE(readsInsideASentence(avatar->getEffect())) << avatar->getEffect();
            }
        }
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ShippedTablesTest, FingerHasThirteenStepsAndSomeBonuses) {
    FingerInformation* finger = FingerInformation::create();
    ASSERT_TRUE(loadFingerTable(table(FINGER_TABLE_FILE), *finger));
    EXPECT_EQ(finger->getAvatarImage(), "avatar/finger.png");
    EXPECT_FALSE(isZero(finger->getBaseDpt()));
    EXPECT_FALSE(isZero(finger->getBaseCost()));
    // The count must be exact because the loop below runs to a fixed 13 and would otherwise ask
    // for steps that do not exist.
    ASSERT_EQ(finger->getUpgradeInfo()->count(), 13u);
    for (size_t j = 0; j < 13; ++j) {
        auto* step = finger->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(j);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->getUpgradeAvatar(), "avatar/finger-upgrade-" + std::to_string(j) + ".png");
        EXPECT_FALSE(step->getName().empty());
        // Steps 0 to 11 have a next step to hold back; step 12 is the last, so its wait is left
        // unchecked.
        if (j < 12) {
            EXPECT_GT(step->getTimeWaiting(), 0.0f) << "step " << j;
        }
        if (j > 0) {
            EXPECT_FALSE(isZero(step->getPrice())) << "step " << j;
            EXPECT_TRUE(readsInsideASentence(step->getEffect())) << step->getEffect();
        }
    }
    // Without a lower bound an empty list would pass, since the loop below would not run at all.
    ASSERT_GE(finger->getBonusInfo()->count(), 2u);
    for (size_t j = 0; j < finger->getBonusInfo()->count(); ++j) {
        auto* bonus = finger->getBonusInfo()->getObjectAtIndex<FingerBonus>(j);
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->getBonusAvatar(), "avatar/finger-bonus-" + std::to_string(j) + ".png");
        EXPECT_GT(bonus->getPercent(), 0.0f);
    }
}

TEST_F(ShippedTablesTest, MachineBonusesAreNumberedByPositionEachWithItsFace) {
    AtmInformation* atm = AtmInformation::create();
    ASSERT_TRUE(loadAtmTable(table(ATM_TABLE_FILE), *atm));
    EXPECT_EQ(atm->getAvatarImage(), "avatar/atm.png");
    ASSERT_GE(atm->getBonusInfo()->count(), 6u);
    for (size_t j = 0; j < atm->getBonusInfo()->count(); ++j) {
        auto* bonus = atm->getBonusInfo()->getObjectAtIndex<AtmBonus>(j);
        ASSERT_NE(bonus, nullptr);
        // One index fixes all three values: the entry at position 3 must have id 3, atm/atm-3.png
        // and avatar/atm-bonus-3.png. Inserting an entry in the middle therefore means renumbering
        // the ones after it.
        EXPECT_EQ(bonus->getBonusId(), int(j));
        EXPECT_EQ(bonus->getBonusFace(), "atm/atm-" + std::to_string(j) + ".png");
        EXPECT_EQ(bonus->getBonusAvatar(), "avatar/atm-bonus-" + std::to_string(j) + ".png");
        EXPECT_FALSE(bonus->getName().empty());
        if (j > 0) {
            EXPECT_GT(bonus->getMultiplierPercent(), 0) << "bonus " << j;
        }
    }
}

TEST_F(ShippedTablesTest, HundredAchievementsNumberedByPositionOfTheTypeTheirIdMeasures) {
    engine::Array* achievements = engine::Array::create();
    ASSERT_TRUE(loadAchievementTable(table(ACHIEVEMENT_TABLE_FILE), *achievements));
    ASSERT_EQ(achievements->count(), 100u);
    for (size_t i = 0; i < 100; ++i) {
        auto* achievement = achievements->getObjectAtIndex<AbstractAchievement>(i);
        ASSERT_NE(achievement, nullptr);
        SCOPED_TRACE(achievement->getName());
        EXPECT_EQ(achievement->getAchievementID(), int(i));
        // The expected id equals the position, so the index can stand in for it: 45 must be a
        // money achievement, 46 a level one and 90 the other type.
        EXPECT_EQ(achievement->getType(), typeForAchievementId(int(i)));
        EXPECT_FALSE(achievement->getName().empty());
        EXPECT_FALSE(achievement->getDescription().empty());
        EXPECT_GE(achievement->getEffectType(), 0);
        EXPECT_LE(achievement->getEffectType(), 2);
        EXPECT_GT(achievement->getEffectPercent(), 0.0f);
        // A zero goal would unlock on the very first frame.
        if (auto* money = dynamic_cast<MoneyAchievement*>(achievement)) {
            // Achievements of another class give a null cast and are skipped; a money achievement
            // with no objective set fails just like one with a goal of 0.
            EXPECT_FALSE(isZero(money->getObjective()));
        }
    }
}

}  // namespace
