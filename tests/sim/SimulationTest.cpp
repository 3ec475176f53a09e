// The simulator's core, in process: short runs over the packaged tables, checked against the
// curve the tables are meant to give.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "model/Character.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "sim/Report.h"
#include "sim/Simulation.h"
#include "support/Numbers.h"
#include "support/TestEnv.h"

namespace {

using testenv::num;
using testenv::text;

class SimulationTest : public testenv::EngineTest {
protected:
    sim::Simulation& start(sim::StrategyKind strategy, double taps, double minutes, uint32_t seed = 1) {
        sim::Settings settings;
        settings.strategy = strategy;
        settings.tapsPerSecond = taps;
        settings.hours = minutes / 60;
        settings.seed = seed;
        settings.resources = testenv::resourceDir();
        // Each run its own folder: a run's autosave would make the next one a continued game.
        simulation_.reset();
        folders_.push_back(std::make_unique<testenv::TempDir>());
        simulation_ = std::make_unique<sim::Simulation>(settings, folders_.back()->path());
        // A new game's "no save yet" line is expected; keep it out of the test's output.
        engine::LogCapture quiet;
        const std::string problem = simulation_->open();
        EXPECT_EQ(problem, "");
        return *simulation_;
    }
    void TearDown() override {
        simulation_.reset();
        EngineTest::TearDown();
    }

    std::unique_ptr<sim::Simulation> simulation_;
    std::vector<std::unique_ptr<testenv::TempDir>> folders_;
};

constexpr double MINUTE = 60;

// The curve the tables promise (assets/tables/README.md), each moment with the window it must
// fall in: a table change that makes the game much faster or much slower shows up here.
TEST_F(SimulationTest, TheTablesKeepTheirIntendedEarlyMilestones) {
    struct Window {
        const char* what;
        double seconds;
        double earliest;
        double latest;
    };
    {
        sim::Simulation& s = start(sim::StrategyKind::GREEDY, 4, 10);
        s.run();
        const sim::Milestones m = sim::milestonesOf(s);
        const Window windows[] = {
            {"greedy, 4 taps: the grandma, within about half a minute", m.hired[0], 15, 1.5 * MINUTE},
            {"greedy, 4 taps: the kid, within the first minutes", m.hired[1], 30, 3 * MINUTE},
            {"greedy, 4 taps: the CEO, within the first minutes", m.hired[2], 45, 4 * MINUTE},
            {"greedy, 4 taps: the government, within minutes", m.hired[3], 1.5 * MINUTE, 6 * MINUTE},
            {"greedy, 4 taps: the hacker, within ten minutes", m.hired[4], 2.5 * MINUTE, 10 * MINUTE},
            {"greedy, 4 taps: the first finger upgrade, within minutes",
             m.fingerUpgrades.size() > 1 ? m.fingerUpgrades[1] : -1, 30, 3 * MINUTE},
            {"greedy, 4 taps: the second finger upgrade, a few minutes later",
             m.fingerUpgrades.size() > 2 ? m.fingerUpgrades[2] : -1, 1.5 * MINUTE, 6 * MINUTE},
            {"greedy, 4 taps: the first machine bonus, within minutes",
             m.atmBonuses.size() > 1 ? m.atmBonuses[1] : -1, 1 * MINUTE, 6 * MINUTE},
        };
        for (const Window& w : windows) {
            EXPECT_GE(w.seconds, w.earliest) << w.what << ": at " << sim::clockText(w.seconds);
            EXPECT_LE(w.seconds, w.latest) << w.what << ": at " << sim::clockText(w.seconds);
        }
        // Each character is worth more than all before, so they come in order.
        for (int id = 1; id <= 4; ++id) EXPECT_GT(m.hired[id], m.hired[id - 1]) << "character " << id;
        EXPECT_EQ(m.hired[8], -1) << "the game designer is a goal of the first hour or two, not of minutes";
    }
    simulation_.reset();
    {
        // A slow, thrifty player gets there too, later.
        sim::Simulation& s = start(sim::StrategyKind::PATIENT, 2, 8);
        s.run();
        const sim::Milestones m = sim::milestonesOf(s);
        const Window windows[] = {
            {"patient, 2 taps: the grandma", m.hired[0], 30, 3 * MINUTE},
            {"patient, 2 taps: the kid", m.hired[1], 2 * MINUTE, 8 * MINUTE},
        };
        for (const Window& w : windows) {
            EXPECT_GE(w.seconds, w.earliest) << w.what << ": at " << sim::clockText(w.seconds);
            EXPECT_LE(w.seconds, w.latest) << w.what << ": at " << sim::clockText(w.seconds);
        }
    }
}

TEST_F(SimulationTest, IdleAndTapperBuyNothingAndOnlyTheTapperEarns) {
    const struct {
        sim::StrategyKind strategy;
        bool earns;
    } cases[] = {{sim::StrategyKind::IDLE, false}, {sim::StrategyKind::TAPPER, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(sim::strategyName(c.strategy));
        sim::Simulation& s = start(c.strategy, 4, 1);
        s.run();
        EXPECT_TRUE(s.purchases().empty());
        const sim::Sample end = s.snapshot();
        EXPECT_EQ(end.money, end.totalMoney);
        if (c.earns) {
            // About four taps a second for a minute, each worth at least the bare finger's 1.
            EXPECT_NEAR(std::stod(end.taps), 240, 12);
            EXPECT_GE(std::stod(end.money), 240);
        } else {
            EXPECT_EQ(end.money, "0");
            EXPECT_EQ(end.taps, "0");
        }
        simulation_.reset();
    }
}

TEST_F(SimulationTest, FastTapsBuildTheComboAndSlowOnesDoNot) {
    const struct {
        double taps;
        int lowest;
        int highest;
    } cases[] = {{1, 1, 1}, {8, 3, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taps);
        sim::Simulation& s = start(sim::StrategyKind::TAPPER, c.taps, 1.5);
        s.run();
        int best = 0;
        for (const sim::Sample& sample : s.samples()) best = std::max(best, sample.combo);
        EXPECT_GE(best, c.lowest);
        EXPECT_LE(best, c.highest);
        simulation_.reset();
    }
}

// Purchases go through the controller: it refuses what the money does not cover, and the
// simulator records only what was bought, at the price the model took.
TEST_F(SimulationTest, PurchasesGoThroughTheControllerAndOnlyBoughtOnesAreRecorded) {
    sim::Simulation& s = start(sim::StrategyKind::IDLE, 0, 1);
    GameModel* model = s.model();
    EXPECT_FALSE(s.buy(sim::PurchaseKind::HIRE, 0));
    EXPECT_TRUE(s.purchases().empty());

    model->addMoney(num("1000"));
    ASSERT_TRUE(s.buy(sim::PurchaseKind::HIRE, 0));
    ASSERT_EQ(s.purchases().size(), 1u);
    EXPECT_EQ(s.purchases()[0].price, "50");
    EXPECT_EQ(s.purchases()[0].after.levels[0], 1);
    EXPECT_EQ(text(model->getScore()), "950");
    // The character already has its first look; the next needs level 10.
    EXPECT_FALSE(s.buy(sim::PurchaseKind::UPGRADE, 0));
    EXPECT_EQ(s.purchases().size(), 1u);
}

TEST_F(SimulationTest, ASkippedWaitIsPaidAndEndsTheWait) {
    sim::Simulation& s = start(sim::StrategyKind::IDLE, 0, 1);
    GameModel* model = s.model();
    model->addMoney(num("1000"));
    ASSERT_TRUE(s.buy(sim::PurchaseKind::HIRE, 0));
    Character* grandma = model->getCharacter(0);
    ASSERT_GT(grandma->getTimeToNextUpgrade(), 0);

    // Too dear: nothing paid, the wait goes on.
    engine::RefPtr<BigNumber> dear = num("5000");
    const unsigned held = dear->getReferenceCount();
    EXPECT_FALSE(s.buy(sim::PurchaseKind::SKIP_WAIT, 0, dear));
    EXPECT_GT(grandma->getTimeToNextUpgrade(), 0);
    EXPECT_EQ(dear->getReferenceCount(), held) << "the controller gives up the reference it was handed";

    engine::RefPtr<BigNumber> price = num("300");
    ASSERT_TRUE(s.buy(sim::PurchaseKind::SKIP_WAIT, 0, price));
    EXPECT_EQ(grandma->getTimeToNextUpgrade(), 0);
    EXPECT_EQ(text(model->getScore()), "650");
    EXPECT_EQ(s.purchases().back().price, "300");
    EXPECT_EQ(price->getReferenceCount(), held);
}

}  // namespace
