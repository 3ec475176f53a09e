// The rotating snapshots of the whole game: which exist after so much play, how many of each are
// kept, and restoring one (never a damaged one).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/FileStore.h"
#include "data/SaveBundle.h"
#include "data/SaveCodec.h"
#include "data/Snapshots.h"
#include "engine/Log.h"
#include "save/SaveFixture.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

// 2027-01-01 00:00:00 UTC.
constexpr std::int64_t START = 1798761600;

class SnapshotTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Snapshots::forget();
        Snapshots::setClock([this] { return now_; });
    }
    void TearDown() override {
        Snapshots::setClock(nullptr);
        Snapshots::forget();
        EngineTest::TearDown();
    }
    void storeGame(const std::string& money, double played) {
        SavedCounter counter;
        counter.timePlay = played;
        testenv::writeFile(writable_.file(SAVE_USER_FILE),
                           Utils::encrypt(savetest::completeUser("{\"money\": \"" + money + "\"}")));
        testenv::writeFile(writable_.file(SAVE_COUNTER_FILE),
                           Utils::encrypt(SaveCodec::buildCounterText(counter)));
    }
    std::map<std::string, int> countByKind() {
        std::map<std::string, int> counts;
        for (const Snapshots::Info& info : Snapshots::list(writable_.path())) ++counts[info.kind];
        return counts;
    }
    std::string money() {
        SavedGame game;
        SaveCodec::parseUserText(Utils::decrypt(testenv::readFile(writable_.file(SAVE_USER_FILE))), game);
        return game.money;
    }

    std::int64_t now_ = START;
};

TEST_F(SnapshotTest, AfterSoMuchPlayTheRightSnapshotsOfEachKindAreThere) {
    const struct {
        double hours;
        int tenMinutes, hours_, days;
    } cases[] = {
        {0.15, 0, 0, 0},  {0.5, 3, 0, 0}, {1, 6, 1, 0},    {5, 6, 5, 0},
        {23.9, 6, 23, 0}, {25, 6, 24, 1}, {200, 6, 24, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        fs::remove_all(writable_.file(Snapshots::FOLDER));
        Snapshots::forget();
        storeGame("5", 0);
        // An autosave every 10 s of play would do the same; a minute keeps the test quick.
        const double end = c.hours * 3600;
        for (double played = 60; played <= end + 1e-6; played += 60) {
            now_ = START + std::int64_t(played);
            Snapshots::afterSave(writable_.path(), played);
        }
        const std::map<std::string, int> counts = countByKind();
        const std::map<std::string, int> expected = {
            {"10min", c.tenMinutes}, {"hour", c.hours_}, {"day", c.days}};
        for (const auto& [kind, count] : expected) {
            EXPECT_EQ(counts.count(kind) ? counts.at(kind) : 0, count) << kind;
        }
        EXPECT_LE(counts.size(), 3u);
        // The kept ones are the newest: the latest hour snapshot is from the last full hour.
        const std::vector<Snapshots::Info> all = Snapshots::list(writable_.path());
        for (const Snapshots::Info& info : all) {
            if (info.kind != "hour") continue;
            EXPECT_EQ(info.time, START + std::int64_t(c.hours) * 3600);
            break;
        }
    }
}

TEST_F(SnapshotTest, PlayTimeThatGoesBackStartsTheCountAgainWithoutASnapshot) {
    storeGame("5", 0);
    for (double played = 60; played <= 3600; played += 60) Snapshots::afterSave(writable_.path(), played);
    EXPECT_EQ(countByKind()["hour"], 1);
    // A game put back to 20 minutes of play: its next hour snapshot comes at its own hour.
    Snapshots::afterSave(writable_.path(), 1200);
    EXPECT_EQ(countByKind()["hour"], 1);
    now_ += 10;
    Snapshots::afterSave(writable_.path(), 3599);
    EXPECT_EQ(countByKind()["hour"], 1);
    Snapshots::afterSave(writable_.path(), 3601);
    EXPECT_EQ(countByKind()["hour"], 2);
}

TEST_F(SnapshotTest, EventSnapshotsAreBoundedAndNeedAReadableGame) {
    std::string error;
    EXPECT_FALSE(Snapshots::take(writable_.path(), Snapshots::BEFORE_IMPORT, error));
    EXPECT_NE(error.find("no saved game"), std::string::npos) << error;
    storeGame("5", 0);
    for (int i = 0; i < Snapshots::EVENT_KEPT + 3; ++i) {
        now_ += 1;
        ASSERT_TRUE(Snapshots::take(writable_.path(), Snapshots::BEFORE_IMPORT, error)) << error;
    }
    // Two in the same second keep both.
    ASSERT_TRUE(Snapshots::take(writable_.path(), Snapshots::BEFORE_RESTORE, error)) << error;
    ASSERT_TRUE(Snapshots::take(writable_.path(), Snapshots::BEFORE_RESTORE, error)) << error;
    EXPECT_EQ(countByKind()[Snapshots::BEFORE_IMPORT], Snapshots::EVENT_KEPT);
    EXPECT_EQ(countByKind()[Snapshots::BEFORE_RESTORE], 2);
    // Written the safe way: nothing half-done is left beside them.
    for (const auto& entry : fs::directory_iterator(writable_.file(Snapshots::FOLDER)))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
}

TEST_F(SnapshotTest, RestorePutsASnapshotBackAndRefusesADamagedOne) {
    storeGame("1000", 700);
    std::string error;
    ASSERT_TRUE(Snapshots::take(writable_.path(), "hour", error)) << error;
    now_ += 3600;
    storeGame("2000", 4300);
    ASSERT_TRUE(Snapshots::take(writable_.path(), "hour", error)) << error;
    now_ += 3600;
    storeGame("3000", 7900);

    std::vector<Snapshots::Info> all = Snapshots::list(writable_.path());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].money, "2000");  // newest first
    EXPECT_DOUBLE_EQ(all[0].playTime, 4300);
    EXPECT_EQ(all[1].money, "1000");

    // A snapshot changed by one character is listed as damaged and is never put back.
    const std::string damaged = writable_.file(std::string(Snapshots::FOLDER) + "/" + all[1].name);
    std::string bytes = testenv::readFile(damaged);
    bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'A' ? 'B' : 'A';
    testenv::writeFile(damaged, bytes);
    all = Snapshots::list(writable_.path());
    EXPECT_FALSE(all[1].readable);
    const std::string before = testenv::readFile(writable_.file(SAVE_USER_FILE));
    engine::LogCapture quiet;
    EXPECT_FALSE(Snapshots::restore(writable_.path(), all[1].name, error));
    EXPECT_NE(error.find("is damaged"), std::string::npos) << error;
    EXPECT_NE(error.find("nothing was changed"), std::string::npos) << error;
    EXPECT_EQ(testenv::readFile(writable_.file(SAVE_USER_FILE)), before);
    EXPECT_FALSE(Snapshots::restore(writable_.path(), "../user.dat", error));
    EXPECT_NE(error.find("There is no backup"), std::string::npos) << error;
    EXPECT_EQ(Snapshots::list(writable_.path()).size(), 2u);

    now_ += 60;
    ASSERT_TRUE(Snapshots::restore(writable_.path(), all[0].name, error)) << error;
    EXPECT_EQ(money(), "2000");
    // The game it replaced is the newest snapshot now.
    all = Snapshots::list(writable_.path());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].kind, Snapshots::BEFORE_RESTORE);
    EXPECT_EQ(all[0].money, "3000");
}

TEST_F(SnapshotTest, ANewVersionOfTheGameKeepsTheOldGameFirstOnce) {
    std::string error;
    // A first start has nothing to keep.
    ASSERT_TRUE(Snapshots::noteVersion(writable_.path(), "1.0.0", error)) << error;
    EXPECT_TRUE(countByKind().empty());
    storeGame("5", 0);
    ASSERT_TRUE(Snapshots::noteVersion(writable_.path(), "1.0.0", error)) << error;
    EXPECT_TRUE(countByKind().empty());
    ASSERT_TRUE(Snapshots::noteVersion(writable_.path(), "1.1.0", error)) << error;
    ASSERT_TRUE(Snapshots::noteVersion(writable_.path(), "1.1.0", error)) << error;
    EXPECT_EQ(countByKind()[Snapshots::BEFORE_VERSION], 1);
}

}  // namespace
