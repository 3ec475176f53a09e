// The history of progress: which samples survive as they age, and what the frame step samples.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/History.h"
#include "model/ModelFixture.h"

using namespace modeltest;

namespace {

// Midnight of a day, so minute, hour and day buckets start at round ages.
constexpr std::int64_t NOW = 20000 * 86400LL;
constexpr std::int64_t MIN = 60, HOUR = 3600, DAY = 86400;

HistorySample at(std::int64_t age, int purchases = 0, bool offline = false) {
    HistorySample s;
    s.time = NOW - age;
    s.purchases = purchases;
    s.offline = offline;
    return s;
}

TEST(HistoryThinning, EachAgeKeepsOneSampleAMinuteAnHourOrADay) {
    struct Kept {
        std::int64_t age;
        int purchases;
        bool offline;
    };
    struct Case {
        const char* name;
        std::vector<HistorySample> samples;  // oldest first
        std::vector<Kept> kept;
    };
    const Case cases[] = {
        {"a minute apart in the last day: all kept",
         {at(3 * MIN), at(2 * MIN), at(MIN)},
         {{3 * MIN, 0, false}, {2 * MIN, 0, false}, {MIN, 0, false}}},
        {"the same minute: the later stands for both and carries the purchases",
         {at(50, 2), at(30, 1)},
         {{30, 3, false}}},
        {"exactly a day old still keeps its minute",
         {at(DAY + 30), at(DAY)},
         {{DAY + 30, 0, false}, {DAY, 0, false}}},
        {"older than a day: one an hour, the latest of each hour",
         {at(DAY + 2 * HOUR + 50 * MIN, 1), at(DAY + 2 * HOUR + 10 * MIN, 1, true),
          at(DAY + HOUR + 30 * MIN)},
         {{DAY + 2 * HOUR + 10 * MIN, 2, true}, {DAY + HOUR + 30 * MIN, 0, false}}},
        {"older than ninety days: one a day",
         {at(100 * DAY + 20 * HOUR, 4), at(100 * DAY + 3 * HOUR), at(99 * DAY + 5 * HOUR)},
         {{100 * DAY + 3 * HOUR, 4, false}, {99 * DAY + 5 * HOUR, 0, false}}},
        {"a day's worth of minutes, an hour old and a year old, side by side",
         {at(365 * DAY), at(365 * DAY - HOUR), at(2 * DAY), at(2 * DAY - MIN), at(MIN), at(0)},
         {{365 * DAY - HOUR, 0, false}, {2 * DAY - MIN, 0, false}, {MIN, 0, false}, {0, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<HistorySample> thinned = History::thin(c.samples, NOW);
        ASSERT_EQ(thinned.size(), c.kept.size());
        for (size_t i = 0; i < thinned.size(); ++i) {
            EXPECT_EQ(NOW - thinned[i].time, c.kept[i].age) << i;
            EXPECT_EQ(thinned[i].purchases, c.kept[i].purchases) << i;
            EXPECT_EQ(thinned[i].offline, c.kept[i].offline) << i;
        }
        // Thinning again at the same time changes nothing.
        EXPECT_EQ(History::thin(thinned, NOW), thinned);
    }
}

TEST(HistoryThinning, AYearOfMinutesStaysBounded) {
    std::vector<HistorySample> samples;
    for (std::int64_t age = 365 * DAY; age >= 0; age -= MIN) samples.push_back(at(age));
    const auto kept = History::thin(samples, NOW);
    // A day of minutes, 89 days of hours and the rest in days, give or take the bucket edges.
    EXPECT_LE(kept.size(), size_t(1441 + 89 * 24 + 1 + 276 + 1));
    EXPECT_GE(kept.size(), size_t(1440 + 89 * 24 + 275));
}

TEST(HistoryAmounts, LogOfLongDecimalTexts) {
    EXPECT_DOUBLE_EQ(amountLog10("1000"), 3.0);
    EXPECT_NEAR(amountLog10("2" + std::string(98, '0')), 98.30103, 1e-5);
    EXPECT_NEAR(amountLog10(std::string(99, '9')), 99.0, 1e-9);
    EXPECT_DOUBLE_EQ(amountLog10("0"), 0.0);
    EXPECT_DOUBLE_EQ(amountLog10("12x"), 0.0);
}

class HistorySamplingTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        fixtureModel();
        model()->getHistory().setClock([this] { return clock_; });
    }
    const std::vector<HistorySample>& samples() { return model()->getHistory().getSamples(); }
    // Frames of a tenth of a second; the wall clock moves with them.
    void play(double seconds) {
        for (int i = 0; i < int(seconds * 10 + 0.5); ++i) {
            ++tenths_;
            clock_ = START + away_ + tenths_ / 10;
            model()->update(0.1f);
        }
    }
    static constexpr std::int64_t START = 1'800'000'000;
    std::int64_t clock_ = START;
    // Wall-clock seconds that passed without frames.
    std::int64_t away_ = 0;
    std::int64_t tenths_ = 0;
};

TEST_F(HistorySamplingTest, TheFirstFrameAndEveryMinuteOfPlayTakeASample) {
    model()->setScore(num("500"));
    model()->update(0.1f);
    ASSERT_EQ(samples().size(), 1u);
    EXPECT_EQ(samples()[0].money, "500");
    EXPECT_FALSE(samples()[0].offline);

    setLevel(0, 1);
    for (int i = 0; i < 30; ++i) model()->handTouching();
    model()->subMoney(num("100"));
    play(59.5);
    EXPECT_EQ(samples().size(), 1u);
    play(1);
    ASSERT_EQ(samples().size(), 2u);
    const HistorySample& s = samples()[1];
    EXPECT_NEAR(s.tapsPerMinute, 30, 0.1);
    EXPECT_EQ(s.purchases, 1);
    EXPECT_EQ(s.income, text(model()->getCounter()->getTotalSpeed()));
    EXPECT_EQ(s.totalMoney, text(model()->getCounter()->getTotalMoney()));
    EXPECT_EQ(s.session, 1);
    // Each sample is written at once.
    std::vector<HistorySample> stored;
    ASSERT_TRUE(HistoryCodec::load(stored));
    EXPECT_EQ(stored, samples());
}

TEST_F(HistorySamplingTest, TimeAwayEndsInAnOfflineSample) {
    play(1);
    ASSERT_EQ(samples().size(), 1u);
    // The game was in the background for an hour: no frames, but the clock ran.
    away_ = 3600;
    play(0.1);
    ASSERT_EQ(samples().size(), 2u);
    EXPECT_TRUE(samples()[1].offline);
    EXPECT_EQ(samples()[1].time - samples()[0].time, 3601);
    // A clock set back does not put samples out of order: the next sample keeps the last time,
    // and so stands for the one of that minute.
    const std::int64_t last = samples()[1].time;
    away_ = -7200;
    model()->setScore(num("777"));
    play(61);
    ASSERT_EQ(samples().size(), 2u);
    EXPECT_EQ(samples()[1].time, last);
    EXPECT_EQ(samples()[1].money, "777");
    EXPECT_TRUE(samples()[1].offline);
}

}  // namespace
