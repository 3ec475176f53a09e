/*
 * Checks how save records become text, how text becomes records again, and how both pass through
 * the encrypted files. The string tests call the build and parse functions directly, while the
 * file tests use the save and load calls on a writable directory. smallGame and SMALL_GAME_TEXT
 * describe the same game and have to be changed together. Two outcomes are kept apart throughout:
 * text that cannot be parsed leaves the caller's record untouched, while text that parses replaces
 * it, with defaults for absent keys.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/FileStore.h"
#include "data/SaveCodec.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

namespace {

using testenv::EngineTest;

// Two characters, one with no upgrade earnings, and a finger waiting a negative time: small
// enough to write out by hand, and it touches every piece of the text.
SavedGame smallGame() {
    SavedGame game;
    SavedCharacter grandma;
    grandma.characterId = 0;
    grandma.level = 12;
    // 30.25 and the finger's -0.5 are exact in binary, so their six-decimal text can be written
    // down without rounding doubts.
    grandma.timeToNextUpgrade = 30.25f;
    grandma.upgradeLevel = 1;
    grandma.characterMoney = "987654321";
    grandma.upgradeLevelEarn = {"500", "1234"};
    // The waiting time and the earnings are left unset here, so the text shows their defaults,
    // 0.000000 and an empty list.
    SavedCharacter dev;
    dev.characterId = 8;
    dev.level = 0;
    dev.upgradeLevel = 0;
    dev.characterMoney = "0";
    game.characters = {grandma, dev};
    // Thirty digits are more than a 64-bit integer can hold; amounts travel as decimal strings and
    // so lose nothing.
    game.money = "123456789012345678901234567890";
    game.fingerLevel = 7;
    game.fingerNextUpgrade = -0.5f;
    game.fingerUpgradeLevel = 2;
    game.fingerBonusLevel = 3;
    game.atmBonusLevel = 4;
    return game;
}

// Compared character by character, so the uneven spacing counts: a space follows the colon of
// timeToNextUpgrade but not that of level.
const char* SMALL_GAME_TEXT =
    "{\"characters\":["
    "{\"characterId\":0,\"level\":12,\"timeToNextUpgrade\": 30.250000,\"upgrade-level\":1,"
    "\"characterMoney\":\"987654321\",\"upgradeLvlEarn\":[\"500\",\"1234\"]},"
    "{\"characterId\":8,\"level\":0,\"timeToNextUpgrade\": 0.000000,\"upgrade-level\":0,"
    "\"characterMoney\":\"0\",\"upgradeLvlEarn\":[]}"
    "], \"money\": \"123456789012345678901234567890\", \"fingerLevel\": 7, "
    "\"fingerNextUpgrade\": -0.500000, \"fingerUpgradeLevel\": 2, \"fingerBonusLevel\": 3, "
    "\"atmBonusLevel\": 4}";

// Amounts must match as exact strings, while times are compared with gtest's float tolerance. The
// function has to return void because it uses ASSERT_EQ, which leaves only this function when it
// fails and not the calling test.
void expectSameGame(const SavedGame& a, const SavedGame& b) {
    // Equal sizes are required first, because the loop indexes both lists with the same i.
    ASSERT_EQ(a.characters.size(), b.characters.size());
    for (size_t i = 0; i < a.characters.size(); ++i) {
        const SavedCharacter& x = a.characters[i];
        const SavedCharacter& y = b.characters[i];
        EXPECT_EQ(x.characterId, y.characterId);
        EXPECT_EQ(x.level, y.level);
        EXPECT_FLOAT_EQ(x.timeToNextUpgrade, y.timeToNextUpgrade);
        EXPECT_EQ(x.upgradeLevel, y.upgradeLevel);
        EXPECT_EQ(x.characterMoney, y.characterMoney);
        EXPECT_EQ(x.upgradeLevelEarn, y.upgradeLevelEarn);
    }
    EXPECT_EQ(a.money, b.money);
    EXPECT_EQ(a.fingerLevel, b.fingerLevel);
    EXPECT_FLOAT_EQ(a.fingerNextUpgrade, b.fingerNextUpgrade);
    EXPECT_EQ(a.fingerUpgradeLevel, b.fingerUpgradeLevel);
    EXPECT_EQ(a.fingerBonusLevel, b.fingerBonusLevel);
    EXPECT_EQ(a.atmBonusLevel, b.atmBonusLevel);
}

TEST(SaveTextTest, UserTextIsBuiltPieceByPiece) {
    EXPECT_EQ(SaveCodec::buildUserText(smallGame()), SMALL_GAME_TEXT);
    // A default record already describes a new game: no characters, no money, and a finger at
    // level 1 rather than 0.
    EXPECT_EQ(SaveCodec::buildUserText(SavedGame()),
              "{\"characters\":[], \"money\": \"0\", \"fingerLevel\": 1, \"fingerNextUpgrade\": "
              "0.000000, \"fingerUpgradeLevel\": 0, \"fingerBonusLevel\": 0, \"atmBonusLevel\": 0}");
}

TEST(SaveTextTest, CounterTextWritesPlayTimeWithSixDecimals) {
    SavedCounter counter;
    counter.totalMoney = "1000000000000";
    counter.touchNumbers = "42";
    counter.touchMoney = "777";
    counter.timePlay = 3725.125;
    EXPECT_EQ(SaveCodec::buildCounterText(counter),
              "{\"totalMoney\":\"1000000000000\",\"touchNumbers\":\"42\",\"touchMoney\":\"777\","
              "\"timePlay\":3725.125000}");
}

TEST(SaveTextTest, StatusTextSeparatesWithCommaAndLineFeed) {
    // The separator goes between entries only, so one status has none and an empty list still
    // gives a valid array.
    EXPECT_EQ(SaveCodec::buildStatusText({0, 2, 1}), "{\"achievements\": [0,\n2,\n1]}");
    EXPECT_EQ(SaveCodec::buildStatusText({2}), "{\"achievements\": [2]}");
    EXPECT_EQ(SaveCodec::buildStatusText({}), "{\"achievements\": []}");
}

// A time that is not a number would make the whole file unreadable, losing every level.
TEST(SaveTextTest, TimeThatIsNotFiniteIsWrittenAsZeroSoTheFileStaysReadable) {
    SavedGame game = smallGame();
    // Infinity and NaN have no form in JSON, so printing them directly would spoil the text around
    // them too.
    game.fingerNextUpgrade = std::numeric_limits<float>::infinity();
    game.characters[0].timeToNextUpgrade = std::numeric_limits<float>::quiet_NaN();
    // Opened before the text is built, so that repairs made while writing are counted as well as
    // those made while reading.
    engine::LogCapture log;
    SavedGame back;
    ASSERT_TRUE(SaveCodec::parseUserText(SaveCodec::buildUserText(game), back));
    EXPECT_EQ(back.fingerNextUpgrade, 0);
    EXPECT_EQ(back.characters[0].timeToNextUpgrade, 0);
    EXPECT_EQ(back.fingerLevel, 7);
    // One line for each of the two replaced times; reading the repaired text adds none.
    EXPECT_EQ(log.lines().size(), 2u);
}

// Adds nothing to EngineTest except a suite name for the tests that need real files, which they
// reach through writable_.
class SaveFileTest : public EngineTest {};

TEST_F(SaveFileTest, AllThreeFilesRoundTripThroughTheScrambledStore) {
    SavedCounter counter;
    counter.totalMoney = std::string(99, '9');
    counter.touchNumbers = "2000";
    counter.touchMoney = "31";
    counter.timePlay = 12.5;
    ASSERT_TRUE(SaveCodec::saveUser(smallGame()));
    ASSERT_TRUE(SaveCodec::saveCounter(counter));
    ASSERT_TRUE(SaveCodec::saveStatuses({2, 0, 1, 2}));

    // Stored scrambled, never as the plain text.
    const std::string stored = testenv::readFile(writable_.file("user.dat"));
    EXPECT_NE(stored, SMALL_GAME_TEXT);
    // Decrypting the whole file gives exactly the built text, so nothing else is stored around it.
    EXPECT_EQ(Utils::decrypt(stored), SMALL_GAME_TEXT);

    SavedGame game;
    SavedCounter counterBack;
    std::vector<int> statuses;
    // Asserted rather than expected, since comparing records that were not loaded would only add
    // misleading failures.
    ASSERT_EQ(SaveCodec::loadUser(game), SaveCodec::LoadResult::LOADED);
    ASSERT_EQ(SaveCodec::loadCounter(counterBack), SaveCodec::LoadResult::LOADED);
    ASSERT_EQ(SaveCodec::loadStatuses(statuses), SaveCodec::LoadResult::LOADED);
    expectSameGame(game, smallGame());
    EXPECT_EQ(counterBack.totalMoney, counter.totalMoney);
    EXPECT_EQ(counterBack.touchNumbers, "2000");
    EXPECT_EQ(counterBack.touchMoney, "31");
    EXPECT_DOUBLE_EQ(counterBack.timePlay, 12.5);
    EXPECT_EQ(statuses, (std::vector<int>{2, 0, 1, 2}));
}

// Missing files, empty files and damaged texts all fail the same way, leaving the caller's
// defaults in place.
TEST_F(SaveFileTest, MissingEmptyOrDamagedFilesFailAndKeepTheRecords) {
    // The null entry stands for files that do not exist and must stay first, because the files
    // written by later passes remain on disk.
    for (const char* content :
         {static_cast<const char*>(nullptr), "", "{\"characters\":[{\"charac", "not json at all"}) {
        SCOPED_TRACE(content ? content : "(no files)");
        if (content) {
            for (const char* name : {"user.dat", "counter.dat", "statusAchievement.dat"}) {
                // The damaged text is encrypted properly, so the failure comes from parsing the
                // content and not from decrypting the file.
                testenv::writeFile(writable_.file(name), Utils::encrypt(content));
            }
        }
        SavedGame game;
        // The records start with values that differ from the defaults, so a load that reset them
        // before failing would be noticed.
        game.money = "55";
        SavedCounter counter;
        counter.touchNumbers = "9";
        std::vector<int> statuses = {1, 2};
        EXPECT_EQ(SaveCodec::loadUser(game), SaveCodec::LoadResult::NONE);
        EXPECT_EQ(SaveCodec::loadCounter(counter), SaveCodec::LoadResult::NONE);
        EXPECT_EQ(SaveCodec::loadStatuses(statuses), SaveCodec::LoadResult::NONE);
        EXPECT_EQ(game.money, "55");
        EXPECT_EQ(counter.touchNumbers, "9");
        EXPECT_EQ(statuses, (std::vector<int>{1, 2}));
    }
}

TEST(SaveParseTest, MissingKeysTakeTheirDefaults) {
    // Starting from a filled record shows that absent keys are set back to defaults and do not
    // keep what was there before.
    SavedGame game = smallGame();
    ASSERT_TRUE(SaveCodec::parseUserText("{\"characters\":[{}, {\"level\": 3}]}", game));
    // An empty object still counts as a character and gets id 0, so the list has two entries.
    ASSERT_EQ(game.characters.size(), 2u);
    EXPECT_EQ(game.characters[0].characterId, 0);
    EXPECT_EQ(game.characters[0].level, 0);
    EXPECT_EQ(game.characters[0].timeToNextUpgrade, 0);
    EXPECT_EQ(game.characters[0].upgradeLevel, 0);
    EXPECT_EQ(game.characters[0].characterMoney, "0");
    EXPECT_TRUE(game.characters[0].upgradeLevelEarn.empty());
    EXPECT_EQ(game.characters[1].level, 3);
    EXPECT_EQ(game.money, "0");
    EXPECT_EQ(game.fingerLevel, 1);
    EXPECT_EQ(game.fingerNextUpgrade, 0);
    EXPECT_EQ(game.fingerUpgradeLevel, 0);
    EXPECT_EQ(game.fingerBonusLevel, 0);
    EXPECT_EQ(game.atmBonusLevel, 0);

    // An empty object is a successful parse, so it clears the two characters left by the previous
    // call.
    ASSERT_TRUE(SaveCodec::parseUserText("{}", game));
    EXPECT_TRUE(game.characters.empty());

    SavedCounter counter;
    counter.totalMoney = "5";
    ASSERT_TRUE(SaveCodec::parseCounterText("{\"touchMoney\":\"8\"}", counter));
    EXPECT_EQ(counter.totalMoney, "0");
    EXPECT_EQ(counter.touchNumbers, "0");
    EXPECT_EQ(counter.touchMoney, "8");
    EXPECT_EQ(counter.timePlay, 0);

    std::vector<int> statuses = {2};
    ASSERT_TRUE(SaveCodec::parseStatusText("{}", statuses));
    EXPECT_TRUE(statuses.empty());
}

TEST(SaveParseTest, PlayTimeIsReadInSinglePrecision) {
    SavedCounter counter;
    ASSERT_TRUE(SaveCodec::parseCounterText("{\"timePlay\":16777217.5}", counter));
    // From 16777216 upwards floats are 2 apart, so 16777217.5 becomes 16777218. A value kept in
    // double precision would fail here.
    EXPECT_EQ(counter.timePlay, double(16777217.5f));
}

// Hand-edited or damaged values: each repair is logged once and leaves a value the game can use.
TEST(SaveParseTest, DamagedValuesAreRepairedWithOneLogLineEach) {
    // Rows that do not mention a field expect its default, which is why most have finger level 1.
    // A negative level becomes 0 instead of that default. Leading zeros, a number too large for an
    // int (1e12 gives 2147483647) and a fraction (2.9 gives 2) are adjusted without a log line.
    struct Case {
        const char* text;
        const char* expectMoney;
        int expectFingerLevel;
        int expectAtmBonus;
        size_t logLines;
    } cases[] = {
        {"{\"money\": \"000120\"}", "120", 1, 0, 0},
        {"{\"money\": \"0000\"}", "0", 1, 0, 0},
        {"{\"money\": \"12a4\"}", "0", 1, 0, 1},
        {"{\"money\": \"-5\"}", "0", 1, 0, 1},
        {"{\"money\": \"\"}", "0", 1, 0, 1},
        {"{\"money\": 77}", "0", 1, 0, 1},
        {"{\"fingerLevel\": -3, \"atmBonusLevel\": -1}", "0", 0, 0, 2},
        {"{\"fingerLevel\": 1e12, \"atmBonusLevel\": 2.9}", "0", 2147483647, 2, 0},
        {"{\"fingerNextUpgrade\": 1e300}", "0", 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        SavedGame game;
        ASSERT_TRUE(SaveCodec::parseUserText(c.text, game));
        EXPECT_EQ(game.money, c.expectMoney);
        EXPECT_EQ(game.fingerLevel, c.expectFingerLevel);
        EXPECT_EQ(game.atmBonusLevel, c.expectAtmBonus);
        // This has no column because the result is 0 in every row. 1e300 is beyond the range of a
        // float and is replaced by 0, with one log line.
        EXPECT_EQ(game.fingerNextUpgrade, 0);
        EXPECT_EQ(log.lines().size(), c.logLines);
    }
}

TEST(SaveParseTest, CharacterValuesOfTheWrongKindReadAsZero) {
    engine::LogCapture log;
    SavedGame game;
    ASSERT_TRUE(SaveCodec::parseUserText(
        "{\"characters\":[{\"characterId\":3,\"level\":-2,\"upgrade-level\":-1,"
        "\"characterMoney\":\"x\",\"upgradeLvlEarn\":[\"10\", 20, null, \"0030\"]}]}",
        game));
    ASSERT_EQ(game.characters.size(), 1u);
    const SavedCharacter& c = game.characters[0];
    EXPECT_EQ(c.characterId, 3);
    EXPECT_EQ(c.level, 0);
    EXPECT_EQ(c.upgradeLevel, 0);
    EXPECT_EQ(c.characterMoney, "0");
    // Unusable entries become "0" instead of being dropped, so later earnings keep their index.
    // "0030" only loses its leading zeros, which is not logged.
    EXPECT_EQ(c.upgradeLevelEarn, (std::vector<std::string>{"10", "0", "0", "30"}));
    // Three repairs and two values of the wrong JSON type.
    EXPECT_EQ(log.lines().size(), 5u);

    std::vector<int> statuses;
    ASSERT_TRUE(SaveCodec::parseStatusText("{\"achievements\": [2, \"1\", 1.7, null]}", statuses));
    // The string "1" and the null read as 0 and 1.7 is cut to 1, while each status keeps its
    // position in the list.
    EXPECT_EQ(statuses, (std::vector<int>{2, 0, 1, 0}));
}

}  // namespace
