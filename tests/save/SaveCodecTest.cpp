#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

// Missing files, empty files and damaged texts all fail, leaving the caller's defaults in place;
// a damaged one with no earlier copy is never a silent reset: one line names the file, what the
// game starts from and where its bytes are kept.
TEST_F(SaveFileTest, MissingEmptyOrDamagedFilesFailAndKeepTheRecords) {
    for (const char* content :
         {static_cast<const char*>(nullptr), "", "{\"characters\":[{\"charac", "not json at all", "{}"}) {
        SCOPED_TRACE(content ? content : "(no files)");
        if (content) {
            for (const char* name : {"user.dat", "counter.dat", "statusAchievement.dat"}) {
                testenv::writeFile(writable_.file(name), Utils::encrypt(content));
            }
        }
        const bool damaged = content && *content;
        const auto expected = damaged ? SaveCodec::LoadResult::DAMAGED : SaveCodec::LoadResult::NONE;
        SavedGame game;
        game.money = "55";
        SavedCounter counter;
        counter.touchNumbers = "9";
        std::vector<int> statuses = {1, 2};
        PlayerText userMessage, counterMessage, statusMessage;
        engine::LogCapture log;
        EXPECT_EQ(SaveCodec::loadUser(game, &userMessage), expected);
        EXPECT_EQ(SaveCodec::loadCounter(counter, &counterMessage), expected);
        EXPECT_EQ(SaveCodec::loadStatuses(statuses, &statusMessage), expected);
        const std::string userReport = userMessage.english(), counterReport = counterMessage.english(),
                          statusReport = statusMessage.english();
        EXPECT_EQ(game.money, "55");
        EXPECT_EQ(counter.touchNumbers, "9");
        EXPECT_EQ(statuses, (std::vector<int>{1, 2}));
        EXPECT_EQ(log.count("was damaged"), damaged ? 3u : 0u);
        if (!damaged) continue;
        EXPECT_EQ(userReport.rfind("user.dat was damaged (", 0), 0u) << userReport;
        EXPECT_NE(userReport.find("a new game starts"), std::string::npos) << userReport;
        EXPECT_NE(userReport.find("kept as user.dat.damaged"), std::string::npos) << userReport;
        EXPECT_NE(counterReport.find("statistics start from zero"), std::string::npos) << counterReport;
        EXPECT_NE(statusReport.find("achievements start as in a new game"), std::string::npos)
            << statusReport;
        EXPECT_EQ(Utils::decrypt(testenv::readFile(writable_.file("counter.dat.damaged"))), content);
    }
}

// Every file the game reads must have each key it has always written, with its JSON type: any
// other shape is damaged, with the reason, and the record stays as it was.
TEST(SaveParseTest, EveryShapeTheGameNeverWritesIsRefusedWithItsReason) {
    const struct {
        const char* file;
        const char* key;       // a key of the file's own complete text, or "" for the text itself
        nlohmann::json value;  // what that key becomes; discarded: the key goes
        const char* says;
    } cases[] = {
        {"user", "", nlohmann::json::object(), "\"characters\" is missing"},
        {"user", "", nlohmann::json::array(), "not a JSON object"},
        {"user", "characters", nlohmann::json::object(), "\"characters\" is not a list"},
        {"user", "characters", "grandma", "\"characters\" is not a list"},
        {"user", "characters", nlohmann::json::array({7}), "entry of \"characters\" is not an object"},
        {"user", "characters", nlohmann::json::array({nlohmann::json::object()}),
         "\"characterId\" is missing"},
        {"user", "characters/0/level", "12", "\"level\" is not a number"},
        {"user", "characters/0/upgradeLvlEarn", nlohmann::json::array({20}),
         "\"upgradeLvlEarn\" is not a text"},
        {"user", "characters/0/upgradeLvlEarn", nullptr, "\"upgradeLvlEarn\" is not a list"},
        {"user", "characters/0/characterMoney", 5, "\"characterMoney\" is not a text"},
        {"user", "money", 777000000, "\"money\" is not a text"},
        {"user", "money", nlohmann::json::value_t::discarded, "\"money\" is missing"},
        {"user", "fingerLevel", "7", "\"fingerLevel\" is not a number"},
        {"user", "atmBonusLevel", nlohmann::json::value_t::discarded, "\"atmBonusLevel\" is missing"},
        {"counter", "", nlohmann::json::object(), "\"totalMoney\" is missing"},
        {"counter", "touchMoney", 8, "\"touchMoney\" is not a text"},
        {"counter", "timePlay", "12", "\"timePlay\" is not a number"},
        {"status", "", nlohmann::json::object(), "\"achievements\" is missing"},
        {"status", "achievements", nlohmann::json::object(), "\"achievements\" is not a list"},
        {"status", "achievements", nlohmann::json::array({2, "1"}),
         "entry of \"achievements\" is not a number"},
        {"status", "", "text", "not a JSON object"},
    };
    SavedCounter fullCounter;
    fullCounter.totalMoney = "999";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        const std::string file = c.file;
        nlohmann::json json =
            nlohmann::json::parse(file == "user"      ? SaveCodec::buildUserText(smallGame())
                                  : file == "counter" ? SaveCodec::buildCounterText(fullCounter)
                                                      : SaveCodec::buildStatusText({1, 0}));
        if (std::string(c.key).empty()) {
            json = c.value;
        } else {
            const nlohmann::json::json_pointer at("/" + std::string(c.key));
            if (c.value.is_discarded()) {
                json[at.parent_pointer()].erase(at.back());
            } else {
                json[at] = c.value;
            }
        }
        const std::string text = json.dump();
        std::string problem;
        SavedGame game;
        game.money = "55";
        SavedCounter counter;
        std::vector<int> statuses = {2};
        const bool parsed = file == "user"      ? SaveCodec::parseUserText(text, game, &problem)
                            : file == "counter" ? SaveCodec::parseCounterText(text, counter, &problem)
                                                : SaveCodec::parseStatusText(text, statuses, &problem);
        EXPECT_FALSE(parsed) << text;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        EXPECT_EQ(game.money, "55");
        EXPECT_EQ(counter.totalMoney, "0");
        EXPECT_EQ(statuses, std::vector<int>{2});
    }
    // What the game writes, for any record, is a shape it reads.
    SavedGame game;
    EXPECT_TRUE(SaveCodec::parseUserText(SaveCodec::buildUserText(SavedGame()), game));
    std::vector<int> statuses;
    EXPECT_TRUE(SaveCodec::parseStatusText(SaveCodec::buildStatusText({}), statuses));
}

TEST(SaveParseTest, PlayTimeIsReadInSinglePrecision) {
    SavedCounter counter;
    ASSERT_TRUE(SaveCodec::parseCounterText(
        "{\"totalMoney\":\"0\",\"touchNumbers\":\"0\",\"touchMoney\":\"0\",\"timePlay\":16777217.5}",
        counter));
    EXPECT_EQ(counter.timePlay, double(16777217.5f));
}

// A complete user text with some of its keys set otherwise.
std::string userTextWith(const nlohmann::json& changes) {
    nlohmann::json json = nlohmann::json::parse(SaveCodec::buildUserText(SavedGame()));
    json.update(changes);
    return json.dump();
}

// Hand-edited or damaged values of the right kind: each repair is logged once and leaves a value
// the game can use.
TEST(SaveParseTest, DamagedValuesAreRepairedWithOneLogLineEach) {
    struct Case {
        const char* json;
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
        {"{\"fingerLevel\": -3, \"atmBonusLevel\": -1}", "0", 0, 0, 2},
        {"{\"fingerLevel\": 1e12, \"atmBonusLevel\": 2.9}", "0", 2147483647, 2, 0},
        {"{\"fingerNextUpgrade\": 1e300}", "0", 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        SavedGame game;
        ASSERT_TRUE(SaveCodec::parseUserText(userTextWith(nlohmann::json::parse(c.json)), game));
        EXPECT_EQ(game.money, c.expectMoney);
        EXPECT_EQ(game.fingerLevel, c.expectFingerLevel);
        EXPECT_EQ(game.atmBonusLevel, c.expectAtmBonus);
        EXPECT_EQ(game.fingerNextUpgrade, 0);
        EXPECT_EQ(log.lines().size(), c.logLines);
    }
}

TEST(SaveParseTest, CharacterValuesOutOfRangeReadAsZero) {
    engine::LogCapture log;
    SavedGame game;
    ASSERT_TRUE(SaveCodec::parseUserText(
        userTextWith(nlohmann::json::parse(
            "{\"characters\":[{\"characterId\":3,\"level\":-2,\"timeToNextUpgrade\": 1,\"upgrade-level\":-1,"
            "\"characterMoney\":\"x\",\"upgradeLvlEarn\":[\"10\", \"y\", \"0030\"]}]}")),
        game));
    ASSERT_EQ(game.characters.size(), 1u);
    const SavedCharacter& c = game.characters[0];
    EXPECT_EQ(c.characterId, 3);
    EXPECT_EQ(c.level, 0);
    EXPECT_EQ(c.upgradeLevel, 0);
    EXPECT_EQ(c.characterMoney, "0");
    EXPECT_EQ(c.upgradeLevelEarn, (std::vector<std::string>{"10", "0", "30"}));
    EXPECT_EQ(log.lines().size(), 4u);

    std::vector<int> statuses;
    ASSERT_TRUE(SaveCodec::parseStatusText("{\"achievements\": [2, 1.7]}", statuses));
    EXPECT_EQ(statuses, (std::vector<int>{2, 1}));
}

}  // namespace
