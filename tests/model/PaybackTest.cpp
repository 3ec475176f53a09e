// The best-buy hint: its formula, its order over a small game with a known answer, and the
// income it expects a purchase to add against what the model then pays.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/Settings.h"
#include "model/GameConstants.h"
#include "model/ModelFixture.h"
#include "model/Payback.h"

using namespace modeltest;

namespace {

class PaybackTest : public ModelTest {};

TEST_F(PaybackTest, TheFormulaWaitsToAffordThenPaysBackThePrice) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* price;
        const char* money;
        const char* income;
        const char* added;
        double seconds;
    } cases[] = {
        {"100", "100", "0", "10", 10},   // affordable now: price / added
        {"300", "100", "50", "10", 34},  // 200 / 50 to wait, 300 / 10 to pay back
        {"300", "100", "0", "10", inf},  // short of money with nothing coming in
        {"100", "500", "50", "0", inf},  // adds nothing
        // Thirty-one digits: 10^30 / 10^27 to wait, 10^30 / 10^24 to pay back.
        {"1000000000000000000000000000000", "0", "1000000000000000000000000000", "1000000000000000000000000",
         1000 + 1000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        const double s = paybackSeconds(num(c.price), num(c.money), num(c.income), num(c.added));
        if (std::isinf(c.seconds))
            EXPECT_TRUE(std::isinf(s));
        else
            EXPECT_NEAR(s, c.seconds, c.seconds * 1e-12);
    }
}

TEST_F(PaybackTest, TextsInMinutesHoursAndDays) {
    EXPECT_EQ(paybackText(252), "4 min 12 s");
    EXPECT_EQ(paybackText(11.2), "12 s");
    EXPECT_EQ(paybackText(60), "1 min");
    EXPECT_EQ(paybackText(7500), "2 h 5 min");
    EXPECT_EQ(paybackText(3 * 86400 + 4 * 3600 + 5), "3 d 4 h");
    EXPECT_EQ(paybackText(std::numeric_limits<double>::infinity()), "never");
}

// Money 100, staff 3 at level 4 (40 a second), two taps a second worth 1 each, the machine's
// 10 % bonus on offer for 500. Hiring anyone costs 100 and adds 10 a second: 10 s. Staff 3's
// next level costs 146: (146 - 100) / 42 to wait, then 146 / 10. The finger's next level costs
// 55 and adds a money a tap: 55 / 2. The bonus adds 4 a second for 500: 400 / 42 + 500 / 4.
TEST_F(PaybackTest, OrderOverASmallGameWithAKnownAnswer) {
    GameModel* m = fixtureModel();
    setLevel(3, 4);
    m->setScore(num("100"));
    m->getAtm()->setBonusAvailable(true);
    const auto order = paybackOrder(*m, 1, 2.0);

    const struct {
        int target;
        PurchaseKind kind;
        const char* price;
        const char* added;
        double seconds;
    } expected[] = {
        {0, PurchaseKind::LEVEL_UP, "100", "10", 10},
        {1, PurchaseKind::LEVEL_UP, "100", "10", 10},
        {2, PurchaseKind::LEVEL_UP, "100", "10", 10},
        {4, PurchaseKind::LEVEL_UP, "100", "10", 10},
        {5, PurchaseKind::LEVEL_UP, "100", "10", 10},
        {6, PurchaseKind::LEVEL_UP, "100", "10", 10},
        {7, PurchaseKind::LEVEL_UP, "100", "10", 10},
        {8, PurchaseKind::LEVEL_UP, "100", "10", 10},
        {3, PurchaseKind::LEVEL_UP, "146", "10", 46.0 / 42 + 14.6},
        {FINGER_ID, PurchaseKind::LEVEL_UP, "55", "2", 27.5},
        {ATM_ID, PurchaseKind::ATM_BONUS, "500", "4", 400.0 / 42 + 125},
    };
    ASSERT_EQ(order.size(), std::size(expected));
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(order[i].target, expected[i].target);
        EXPECT_EQ(order[i].kind, expected[i].kind);
        EXPECT_EQ(text(order[i].price), expected[i].price);
        EXPECT_EQ(text(order[i].addedIncome), expected[i].added);
        EXPECT_NEAR(order[i].seconds, expected[i].seconds, 1e-9);
    }
    // Without taps the finger adds nothing and drops out.
    for (const PaybackOption& option : paybackOrder(*m, 1, 0)) EXPECT_NE(option.target, FINGER_ID);
}

// What the hint expects each kind of purchase to add is what the staff then earn a second.
TEST_F(PaybackTest, TheAddedIncomeIsWhatThePurchaseThenPays) {
    GameModel* m = fixtureModel();
    setLevel(1, 12, 1);
    setLevel(5, 3);
    m->getAtm()->setBonusAvailable(true);
    m->getCharacter(1)->setUpgradeAvailable(true);
    m->update(0.0f);
    const std::string before = text(m->getCounter()->getTotalSpeed());
    for (int buyMany : {1, 10}) {
        for (const PaybackOption& option : paybackOrder(*m, buyMany, 0)) {
            SCOPED_TRACE(testing::Message()
                         << option.target << " kind " << int(option.kind) << " x" << buyMany);
            Character* c = option.target < 9 ? m->getCharacter(option.target) : nullptr;
            const int level = c ? c->getLevel() : 0, upgrade = c ? c->getUpgradeLevel() : 0;
            const int atm = m->getAtm()->getBonusLevel();
            if (option.kind == PurchaseKind::LEVEL_UP) {
                EXPECT_EQ(option.count, buyMany);
                setLevel(option.target, level + option.count, upgrade);
            } else if (option.kind == PurchaseKind::UPGRADE) {
                setLevel(option.target, level, upgrade + 1);
            } else {
                m->getAtm()->setBonusLevel(atm + 1);
            }
            m->update(0.0f);
            engine::RefPtr<BigNumber> gained = m->getCounter()->getTotalSpeed()->minus(num(before));
            EXPECT_EQ(text(gained), text(option.addedIncome));
            // Back as it was.
            if (c) setLevel(option.target, level, upgrade);
            m->getAtm()->setBonusLevel(atm);
            m->update(0.0f);
            ASSERT_EQ(text(m->getCounter()->getTotalSpeed()), before);
        }
    }
}

}  // namespace
