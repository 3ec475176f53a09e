/*
 * Feeds small JSON texts to the four table loaders and checks the objects they fill. Each test
 * creates an empty target, loads a text into it and reads it back through its getters, so the
 * tests also fix the defaults, the conversions and what malformed input leaves behind. Numbers of
 * any length are compared as decimal text. The last test needs no table: it builds achievements by
 * hand and checks when examine() unlocks them. The fixture adds nothing to EngineTest, whose pool
 * and clean singletons are all these tests need.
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
#include "data/FingerBonus.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "data/LevelAchievement.h"
#include "data/MoneyAchievement.h"
#include "data/OtherAchievement.h"
#include "engine/Log.h"
#include "engine/Value.h"
#include "support/TestEnv.h"

namespace {

// Turns a number into comparable text, with a marker for a null pointer so that a missing number
// fails an assertion instead of crashing. toString() hands over an array the caller must free; the
// returned string is built before that happens.
std::string text(const BigNumber* number) {
    if (number == nullptr) return "<null>";
    std::unique_ptr<char[]> digits(number->toString());
    return digits.get();
}

template <class T>
T* at(engine::Array* array, size_t index) {
    // ASSERT macros work only in functions returning void, so a missing element is reported with
    // EXPECT and the null pointer is still returned.
    T* object = array->getObjectAtIndex<T>(index);
    EXPECT_NE(object, nullptr) << "no element " << index;
    return object;
}

class DesignTablesTest : public testenv::EngineTest {};

TEST_F(DesignTablesTest, CharacterTableReadsEveryFieldWithItsConversion) {
    EntityRepository* repository = EntityRepository::create();
    // The cost has 30 digits, far beyond a 64-bit integer, so it shows that big numbers travel as
    // text without rounding. The second and third avatars leave members out or give them the wrong
    // type.
    ASSERT_TRUE(loadCharacterTable(R"({"characters": [{
        "characterId": 4, "maxLevel": 200, "name": "Hacker", "avatar": "avatar/hacker.png",
        "cost": "123456789012345678901234567890", "attackTime": "0.75", "dps": "2500",
        "avatars": [
          {"caption": "Kiddie", "upgradeAvatar": "a0.png", "description": "d0", "effect": "e0",
           "timeWaiting": 1.5, "requiredString": "r0", "price": "0", "addingUnit": "7",
           "mulUnit": 3, "required": {"level": 25}},
          {"mulUnit": 0},
          {"caption": 12, "timeWaiting": "2", "required": 5}
        ]}]})",
                                   *repository));

    // Characters are stored under their characterId, not by their position in the table.
    auto* hacker = repository->getCharacterList()->getObjectForKey<EntityCharacter>(4);
    ASSERT_NE(hacker, nullptr);
    EXPECT_EQ(hacker->getCharacterId(), 4);
    EXPECT_EQ(hacker->getMaxLevel(), 200);
    EXPECT_EQ(hacker->getName(), "Hacker");
    EXPECT_EQ(hacker->getAvatarImage(), "avatar/hacker.png");
    EXPECT_EQ(text(hacker->getCost()), "123456789012345678901234567890");
    EXPECT_DOUBLE_EQ(hacker->getAttackTime(), 0.75);
    EXPECT_EQ(text(hacker->getDps()), "2500");
    ASSERT_EQ(hacker->getAvatars()->count(), 3u);

    auto* first = at<EntityCharacterAvatar>(hacker->getAvatars(), 0);
    EXPECT_EQ(first->getCaption(), "Kiddie");
    EXPECT_EQ(first->getUpgradeAvatar(), "a0.png");
    EXPECT_EQ(first->getDescription(), "d0");
    EXPECT_EQ(first->getEffect(), "e0");
    EXPECT_FLOAT_EQ(first->getTimeWaiting(), 90.0f);  // minutes in the table, seconds here
    EXPECT_EQ(first->getRequiredString(), "r0");
    EXPECT_EQ(text(first->getPrice()), "0");
    EXPECT_EQ(text(first->getAddingUnit()), "7");
    EXPECT_EQ(first->getMulUnit(), 3);
    // The level comes from inside the nested "required" object.
    EXPECT_EQ(first->getRequiredLevel(), 25);

    // Missing members take the defaults; mulUnit 0 is kept as written.
    auto* bare = at<EntityCharacterAvatar>(hacker->getAvatars(), 1);
    EXPECT_EQ(bare->getMulUnit(), 0);
    EXPECT_EQ(bare->getCaption(), "");
    EXPECT_FLOAT_EQ(bare->getTimeWaiting(), 0.0f);
    EXPECT_EQ(text(bare->getPrice()), "0");
    EXPECT_EQ(text(bare->getAddingUnit()), "0");
    EXPECT_EQ(bare->getRequiredLevel(), 0);

    // Members of the wrong JSON type read as missing ones.
    auto* wrong = at<EntityCharacterAvatar>(hacker->getAvatars(), 2);
    EXPECT_EQ(wrong->getCaption(), "");
    // The text "2" is not converted; if it were, this would be 120 seconds.
    EXPECT_FLOAT_EQ(wrong->getTimeWaiting(), 0.0f);
    // This entry has no mulUnit, so 1 is the default. That differs from the 0 above, which was
    // written in the table.
    EXPECT_EQ(wrong->getMulUnit(), 1);
    EXPECT_EQ(wrong->getRequiredLevel(), 0);
}

TEST_F(DesignTablesTest, CharacterDefaultsAndAttackTimeOnlyFromText) {
    struct Case {
        const char* attackTime;  // the member as written in JSON, or null for none
        double expected;
    } cases[] = {
        {R"("0.75")", 0.75}, {"0.75", 0.0}, {R"("2.5s")", 2.5}, {R"("fast")", 0.0}, {nullptr, 0.0},
    };
    for (const Case& c : cases) {
        // Each round needs its own repository, because the characters all get id 0 and would share
        // one entry.
        EntityRepository* repository = EntityRepository::create();
        // The member brings its own leading comma, so leaving it out still gives valid JSON.
        const std::string member = c.attackTime ? std::string(R"(, "attackTime": )") + c.attackTime : "";
        ASSERT_TRUE(loadCharacterTable(R"({"characters": [{"name": "X")" + member + "}]}", *repository));
        auto* character = repository->getCharacterList()->getObjectForKey<EntityCharacter>(0);
        ASSERT_NE(character, nullptr) << "a missing characterId is id 0";
        EXPECT_DOUBLE_EQ(character->getAttackTime(), c.expected) << member;
        EXPECT_EQ(character->getMaxLevel(), 0);
        EXPECT_EQ(text(character->getCost()), "0");
        EXPECT_EQ(text(character->getDps()), "0");
        EXPECT_EQ(character->getAvatars()->count(), 0u);
    }
}

TEST_F(DesignTablesTest, LaterCharacterWithTheSameIdReplacesTheEarlierInItsPlace) {
    EntityRepository* repository = EntityRepository::create();
    ASSERT_TRUE(loadCharacterTable(R"({"characters": [
        {"characterId": 2, "name": "first two"}, {"characterId": 5, "name": "five"},
        {"characterId": 2, "name": "second two"}]})",
                                   *repository));
    engine::Dictionary* list = repository->getCharacterList();
    // Three entries with two different ids leave two characters.
    ASSERT_EQ(list->count(), 2u);
    // The replacement keeps the place of the entry it replaces: id 2 was met first and stays
    // first, although its final content was read last.
    EXPECT_EQ(list->allKeys()[0].getIntKey(), 2);
    EXPECT_EQ(list->getObjectForKey<EntityCharacter>(2)->getName(), "second two");
    EXPECT_EQ(list->getObjectForKey<EntityCharacter>(5)->getName(), "five");
}

TEST_F(DesignTablesTest, FingerTableReadsOnlyItsFirstElement) {
    FingerInformation* finger = FingerInformation::create();
    // The second element carries values that would show at once if it were read: a base of 999 and
    // three upgrades instead of two.
    ASSERT_TRUE(loadFingerTable(R"({"fingers": [
        {"baseDpt": "3", "baseCost": "20", "avatar": "avatar/finger.png",
         "fingerUpgrade": [
           {"name": "Bare", "level": 0, "timeWaiting": 1, "price": "0"},
           {"name": "Strong", "upgradeAvatar": "u1.png", "description": "d", "requiredString": "r",
            "effect": "x2", "level": 5, "timeWaiting": 0.5, "price": "100"}],
         "fingerBonus": [
           {"bonusId": 7, "name": "Charm", "bonusAvatar": "b.png", "effect": "e", "description": "d",
            "percent": 0.05, "price": "100000", "condition": "1000000"}, {}]},
        {"baseDpt": "999", "fingerUpgrade": [{}, {}, {}]}]})",
                                *finger));
    EXPECT_EQ(text(finger->getBaseDpt()), "3");
    EXPECT_EQ(text(finger->getBaseCost()), "20");
    EXPECT_EQ(finger->getAvatarImage(), "avatar/finger.png");
    ASSERT_EQ(finger->getUpgradeInfo()->count(), 2u);
    auto* strong = at<FingerUpgrade>(finger->getUpgradeInfo(), 1);
    EXPECT_EQ(strong->getName(), "Strong");
    EXPECT_EQ(strong->getUpgradeAvatar(), "u1.png");
    EXPECT_EQ(strong->getDescription(), "d");
    EXPECT_EQ(strong->getRequiredString(), "r");
    EXPECT_EQ(strong->getEffect(), "x2");
    // Here the level is a member of the upgrade itself, not of a nested "required" object as in
    // the character table.
    EXPECT_EQ(strong->getRequiredLevel(), 5);
    // Half a minute in the table becomes 30 seconds; the first upgrade's 1 becomes 60.
    EXPECT_FLOAT_EQ(strong->getTimeWaiting(), 30.0f);
    EXPECT_EQ(text(strong->getPrice()), "100");
    EXPECT_FLOAT_EQ(at<FingerUpgrade>(finger->getUpgradeInfo(), 0)->getTimeWaiting(), 60.0f);

    ASSERT_EQ(finger->getBonusInfo()->count(), 2u);
    auto* charm = at<FingerBonus>(finger->getBonusInfo(), 0);
    EXPECT_EQ(charm->getBonusId(), 7);
    EXPECT_EQ(charm->getName(), "Charm");
    EXPECT_EQ(charm->getBonusAvatar(), "b.png");
    EXPECT_EQ(charm->getEffect(), "e");
    EXPECT_EQ(charm->getDescription(), "d");
    EXPECT_FLOAT_EQ(charm->getPercent(), 0.05f);
    EXPECT_EQ(text(charm->getPrice()), "100000");
    EXPECT_EQ(text(charm->getCondition()), "1000000");
    // An empty object is not skipped. It still makes a bonus, filled with defaults, so positions
    // in the list match those in the table.
    auto* empty = at<FingerBonus>(finger->getBonusInfo(), 1);
    EXPECT_EQ(empty->getBonusId(), 0);
    EXPECT_EQ(text(empty->getCondition()), "0");
}

TEST_F(DesignTablesTest, FingerAndMachineKeepTheirInitialValuesWithoutAnEntry) {
    // All four texts are valid JSON without a usable entry: no member, an empty array, members of
    // the wrong type, and an array at the top. Loading succeeds for each of them, because only a
    // parse failure returns false.
    for (const char* json : {"{}", R"({"fingers": []})", R"({"fingers": 3, "atm": {}})", "[1, 2]"}) {
        FingerInformation* finger = FingerInformation::create();
        AtmInformation* atm = AtmInformation::create();
        EXPECT_TRUE(loadFingerTable(json, *finger)) << json;
        EXPECT_TRUE(loadAtmTable(json, *atm)) << json;
        EXPECT_EQ(text(finger->getBaseDpt()), "1") << json;
        // The cost has no initial number at all, so code that uses a finger without a loaded table
        // has to expect null here.
        EXPECT_EQ(finger->getBaseCost(), nullptr) << json;
        EXPECT_EQ(finger->getUpgradeInfo()->count(), 0u);
        EXPECT_EQ(atm->getAvatarImage(), "");
        EXPECT_EQ(atm->getBonusInfo()->count(), 0u);
    }
    // An entry without the members gives zero numbers, not the initial ones.
    FingerInformation* finger = FingerInformation::create();
    // One empty entry is enough to overwrite the initial values: the base goes from 1 to 0, and
    // the cost from null to a number that is zero.
    ASSERT_TRUE(loadFingerTable(R"({"fingers": [{}]})", *finger));
    EXPECT_EQ(text(finger->getBaseDpt()), "0");
    EXPECT_EQ(text(finger->getBaseCost()), "0");
}

TEST_F(DesignTablesTest, MachineTableReadsOnlyItsFirstElement) {
    AtmInformation* atm = AtmInformation::create();
    ASSERT_TRUE(loadAtmTable(R"({"atm": [
        {"atmAvatar": "avatar/atm.png", "atmBonus": [
          {"bonusId": 0, "bonusAvatar": "b0.png", "bonusFace": "atm/atm-0.png", "name": "Street",
           "effect": "e", "description": "d", "multiplierPercent": 25.9, "price": "10",
           "moneyRequired": "500"},
          {"name": "Bank"}]},
        {"atmAvatar": "other.png"}]})",
                             *atm));
    // The second machine's "other.png" must not replace this.
    EXPECT_EQ(atm->getAvatarImage(), "avatar/atm.png");
    ASSERT_EQ(atm->getBonusInfo()->count(), 2u);
    auto* street = at<AtmBonus>(atm->getBonusInfo(), 0);
    EXPECT_EQ(street->getBonusId(), 0);
    EXPECT_EQ(street->getBonusAvatar(), "b0.png");
    EXPECT_EQ(street->getBonusFace(), "atm/atm-0.png");
    EXPECT_EQ(street->getName(), "Street");
    EXPECT_EQ(street->getEffect(), "e");
    EXPECT_EQ(street->getDescription(), "d");
    EXPECT_EQ(street->getMultiplierPercent(), 25);  // integers are cut toward zero
    EXPECT_EQ(text(street->getPrice()), "10");
    EXPECT_EQ(text(street->getMoneyRequired()), "500");
    auto* bank = at<AtmBonus>(atm->getBonusInfo(), 1);
    // A missing bonusId also reads as 0, so both bonuses carry the same id; the id alone does not
    // tell them apart.
    EXPECT_EQ(bank->getBonusId(), 0);
    EXPECT_EQ(bank->getBonusFace(), "");
    EXPECT_EQ(text(bank->getMoneyRequired()), "0");
}

TEST_F(DesignTablesTest, TextThatIsNotJsonChangesNothingAndLogsItsTable) {
    // Empty text, an unclosed object, a bare word and a broken array: each fails in the parser,
    // before any target is touched.
    for (const char* bad : {"", "{", "not json", "{\"characters\": [}"}) {
        // Made anew in each round, so the lines compared below come from this round's four loads
        // only.
        engine::LogCapture log;
        EntityRepository* repository = EntityRepository::create();
        FingerInformation* finger = FingerInformation::create();
        AtmInformation* atm = AtmInformation::create();
        engine::Array* achievements = engine::Array::create();

        EXPECT_FALSE(loadCharacterTable(bad, *repository));
        EXPECT_FALSE(loadFingerTable(bad, *finger));
        EXPECT_FALSE(loadAtmTable(bad, *atm));
        EXPECT_FALSE(loadAchievementTable(bad, *achievements));

        // Four loads give three lines, in the order of the calls: the achievement loader reports
        // its failure only through its result.
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{"Failed to parse JSON", "Failed to parse FINGER JSON",
                                            "Failed to parse ATM JSON"}))
            << "for \"" << bad << "\"";
        EXPECT_EQ(repository->getCharacterList()->count(), 0u);
        // Still the initial 1 and not the 0 of an empty entry, which shows that the failed load
        // wrote nothing.
        EXPECT_EQ(text(finger->getBaseDpt()), "1");
        EXPECT_EQ(finger->getBaseCost(), nullptr);
        EXPECT_EQ(atm->getBonusInfo()->count(), 0u);
        EXPECT_EQ(achievements->count(), 0u);
    }
}

TEST_F(DesignTablesTest, AchievementsTakeTheirClassFromTheTypeAndSkipUnknownTypes) {
    engine::Array* achievements = engine::Array::create();
    std::vector<std::string> facesAskedFor;
    // Takes the place of the loader's own way of making faces, and records each frame name asked
    // for. It captures the list by reference, so the list has to outlive the load.
    const AchievementFaceMaker makeFace = [&](const std::string& frame) {
        facesAskedFor.push_back(frame);
        return engine::Sprite::create();
    };
    // Type 0 gives a money, 1 a level and 2 an other achievement. Types 3 and -1 have no class, so
    // the entries with ids 1 and 5 are dropped and five of the seven remain.
    ASSERT_TRUE(loadAchievementTable(R"({"achievement": [
        {"achievementID": 0, "name": "First Coin", "description": "Earn $1.", "type": 0,
         "effectType": 2, "effectPercent": 0.25, "objective": "1000000000000000000000"},
        {"achievementID": 1, "type": 3, "objective": 5},
        {"achievementID": 2, "type": 1, "objective": 10},
        {"achievementID": 3, "type": 2, "objective": 5},
        {"achievementID": 4},
        {"achievementID": 5, "type": -1},
        {"achievementID": 6, "type": 1, "objective": "10"}]})",
                                     *achievements, makeFace));
    ASSERT_EQ(achievements->count(), 5u);

    auto* money = at<MoneyAchievement>(achievements, 0);
    EXPECT_EQ(money->getAchievementID(), 0);
    EXPECT_EQ(money->getName(), "First Coin");
    EXPECT_EQ(money->getDescription(), "Earn $1.");
    EXPECT_EQ(money->getType(), 0);
    EXPECT_EQ(money->getEffectType(), 2);
    EXPECT_FLOAT_EQ(money->getEffectPercent(), 0.25f);
    EXPECT_EQ(text(money->getObjective()), "1000000000000000000000");
    // The loader sets the goal only; the measure stays null until someone supplies it.
    EXPECT_EQ(money->getComparedNumber(), nullptr);

    auto* level = at<LevelAchievement>(achievements, 1);
    // From here on position and id differ: positions 0 to 4 hold the ids 0, 2, 3, 4 and 6. Code
    // looking for an achievement must compare ids and not use them as indexes.
    EXPECT_EQ(level->getAchievementID(), 2);  // the type-3 entry left no gap
    EXPECT_EQ(level->getObjective(), 10);
    EXPECT_EQ(level->getComparedLevel(), 0);
    EXPECT_EQ(at<OtherAchievement>(achievements, 2)->getObjective(), 5);
    // A missing type reads as 0, so this entry becomes a money achievement instead of being
    // skipped.
    auto* untyped = at<MoneyAchievement>(achievements, 3);
    EXPECT_EQ(untyped->getType(), 0);
    EXPECT_EQ(text(untyped->getObjective()), "0");
    // Level goals must be JSON numbers, while money goals are texts. The text "10" therefore
    // counts as a missing goal and reads as 0.
    EXPECT_EQ(at<LevelAchievement>(achievements, 4)->getObjective(), 0);  // a text is no number

    // One request per achievement kept, all for the locked picture; the two skipped entries asked
    // for none.
    EXPECT_EQ(facesAskedFor, std::vector<std::string>(5, "achievement/locked.png"));
    for (size_t i = 0; i < achievements->count(); ++i) {
        auto* achievement = at<AbstractAchievement>(achievements, i);
        EXPECT_EQ(achievement->getStatus(), ACHIEVEMENT_STATUS_LOCKED);
        EXPECT_EQ(achievement->getFaceFrame(), "achievement/locked.png");
        EXPECT_NE(achievement->getFace(), nullptr);
    }
}

TEST_F(DesignTablesTest, AchievementsAreMetAtTheirObjectiveAndThenUnlock) {
    auto number = [](const char* digits) {
        BigNumber* n = BigNumber::create();
        n->initialize(digits);
        return n;
    };
    MoneyAchievement* money = MoneyAchievement::create();
    money->setObjective(number("1000"));
    // Without a measure, examine() answers false instead of using the null pointer.
    EXPECT_FALSE(money->examine()) << "no measure yet";
    money->setComparedNumber(number("999"));
    EXPECT_FALSE(money->examine());
    EXPECT_EQ(money->getStatus(), ACHIEVEMENT_STATUS_LOCKED);
    // Reaching the goal exactly is enough: 999 of 1000 fails and 1000 passes.
    money->setComparedNumber(number("1000"));
    EXPECT_TRUE(money->examine());
    EXPECT_EQ(money->getStatus(), ACHIEVEMENT_STATUS_UNLOCKED);

    LevelAchievement* level = LevelAchievement::create();
    level->setObjective(10);
    // Starts from revealed to show that a failed examine() leaves the status as it was instead of
    // setting it back to locked, and that unlocking works from here too.
    level->setStatus(ACHIEVEMENT_STATUS_REVEALED);
    level->setComparedLevel(9);
    EXPECT_FALSE(level->examine());
    EXPECT_EQ(level->getStatus(), ACHIEVEMENT_STATUS_REVEALED);
    level->setComparedLevel(10);
    EXPECT_TRUE(level->examine());
    EXPECT_EQ(level->getStatus(), ACHIEVEMENT_STATUS_UNLOCKED);

    OtherAchievement* everyone = OtherAchievement::create();
    everyone->setObjective(5);
    // The achievement's own dictionary: what is put into it here is what examine() reads, with no
    // setter in between.
    engine::Dictionary* levels = everyone->getComparedObjects();
    // Ids 0 to 8 all get level 5 except id 4, which gets 4. One value below the goal of 5 is
    // enough to fail the whole set.
    for (int id = 0; id < 9; ++id) levels->setObject(engine::Integer::create(id == 4 ? 4 : 5), id);
    EXPECT_FALSE(everyone->examine()) << "one character is still below";
    // Storing under an id already present replaces its level, so the lowest value is now 5 and the
    // goal is met.
    levels->setObject(engine::Integer::create(7), 4);
    EXPECT_TRUE(everyone->examine());
    EXPECT_EQ(everyone->getStatus(), ACHIEVEMENT_STATUS_UNLOCKED);

    OtherAchievement* nothingMeasured = OtherAchievement::create();
    nothingMeasured->setObjective(100);
    // With no measures there is none below the goal, so even a goal of 100 counts as met. The
    // levels have to be filled in before examine() is called, or the achievement unlocks at once.
    EXPECT_TRUE(nothingMeasured->examine());
}

}  // namespace
