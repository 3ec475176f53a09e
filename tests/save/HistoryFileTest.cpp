// history.dat: what the game makes of it at start, whole, damaged or missing.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "data/HistoryCodec.h"
#include "engine/Log.h"
#include "save/SaveFixture.h"

namespace {

class HistoryFileTest : public savetest::SavedModelTest {};

HistorySample sample(std::int64_t time, int session, const char* money) {
    HistorySample s;
    s.time = time;
    s.session = session;
    s.money = money;
    s.totalMoney = std::string(99, '9');
    s.income = "12345678901234567890";
    s.tapsPerMinute = 42.5;
    s.purchases = 3;
    s.offline = true;
    return s;
}

TEST_F(HistoryFileTest, SamplesReadBackExactlyAndTheNextRunIsANewSession) {
    // Recent, so that the thinning at start keeps both.
    const std::int64_t now = std::time(nullptr);
    const std::vector<HistorySample> written = {sample(now - 600, 1, "10"), sample(now - 300, 2, "20")};
    ASSERT_TRUE(HistoryCodec::save(written));
    EXPECT_EQ(raw(HISTORY_FILE).find("samples"), std::string::npos) << "stored in the clear";
    std::vector<HistorySample> read;
    ASSERT_TRUE(HistoryCodec::load(read));
    EXPECT_EQ(read, written);

    GameModel* model = restart();
    EXPECT_EQ(model->getHistory().getSamples(), written);
    EXPECT_EQ(model->getHistory().getSession(), 3);
}

TEST_F(HistoryFileTest, ADamagedFileStartsAnEmptyHistoryAndIsKept) {
    const struct {
        const char* name;
        std::string bytes;
        bool scrambled;
    } cases[] = {
        {"empty", "", false},
        {"not scrambled", R"({"version":1,"samples":[]})", false},
        {"cut short", R"({"version":1,"samples":[[1700000000,1,"5","5","0",0,0,0],[17)", true},
        {"another shape", "[1,2,3]", true},
        {"samples not a list", R"({"version":1,"samples":7})", true},
        {"bytes of nothing", std::string("\x01\xff\x00\x13garbage", 11), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(writable_.file(HISTORY_FILE + std::string(".damaged")));
        putRaw(HISTORY_FILE, c.scrambled ? Utils::encrypt(c.bytes) : c.bytes);
        engine::LogCapture log;
        GameModel* model = restart();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->getHistory().getSamples().empty());
        EXPECT_EQ(model->getHistory().getSession(), 1);
        if (!c.bytes.empty()) {
            EXPECT_EQ(raw(HISTORY_FILE + std::string(".damaged")), raw(HISTORY_FILE));
        }
        // The game plays on and its first sample makes a good file again.
        model->update(0.1f);
        std::vector<HistorySample> read;
        EXPECT_TRUE(HistoryCodec::load(read));
        EXPECT_EQ(read.size(), 1u);
    }
}

TEST_F(HistoryFileTest, BadEntriesAreSkippedOrRepairedAndTheRestKept) {
    putSave(HISTORY_FILE, R"({"version":1,"samples":[
        [1700000120,1,"7","7","1",3,1,0],
        "not an entry",
        [1700000000,1,"-5","x","007",-2,"many",1],
        [1700000060,1]
    ]})");
    engine::LogCapture log;
    std::vector<HistorySample> read;
    ASSERT_TRUE(HistoryCodec::load(read));
    ASSERT_EQ(read.size(), 2u);
    // In time order, the repaired entry first.
    EXPECT_EQ(read[0].time, 1700000000);
    EXPECT_EQ(read[0].money, "0");
    EXPECT_EQ(read[0].totalMoney, "0");
    EXPECT_EQ(read[0].income, "7");
    EXPECT_EQ(read[0].tapsPerMinute, 0);
    EXPECT_EQ(read[0].purchases, 0);
    EXPECT_TRUE(read[0].offline);
    EXPECT_EQ(read[1].money, "7");
    EXPECT_EQ(log.count("2 entries of history.dat skipped, 1 repaired"), 1u);
}

TEST_F(HistoryFileTest, AFileDamagedAfterASaveFallsBackToTheEarlierCopy) {
    ASSERT_TRUE(HistoryCodec::save({sample(1'700'000'000, 1, "10")}));
    // The second save keeps the first as the .bak.
    ASSERT_TRUE(HistoryCodec::save({sample(1'700'000'000, 1, "10"), sample(1'700'000'060, 1, "11")}));
    putRaw(HISTORY_FILE, "damaged");
    std::vector<HistorySample> read;
    engine::LogCapture log;
    ASSERT_TRUE(HistoryCodec::load(read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].money, "10");
    EXPECT_EQ(log.count("earlier copy"), 1u);
}

}  // namespace
