/*
 * Checks how the player's finger gets its damage and price from its level, its upgrade level and
 * the staff's total level. Damage is the level times a multiplier from upgrade; upLevel works out
 * both figures afresh, and step counts down the wait for the next upgrade. Results are compared as
 * text because they may be larger than an int.
 */
#include "ModelFixture.h"

namespace modeltest {
namespace {

class FingerTest : public ::testing::Test {
protected:
    FingerInformation* info() {
        FingerInformation* i = FingerInformation::create();
        i->setBaseCost(num("50"));
        // The first entry stands for the starting upgrade level 0. The second is the next offer
        // and needs level 2; after it the table ends.
        i->getUpgradeInfo()->addObject(fingerUpgrade(0, 30));
        i->getUpgradeInfo()->addObject(fingerUpgrade(2, 0));
        return i;
    }
    engine::ScopedAutoreleasePool pool_;
};

TEST_F(FingerTest, MultiplierStepsAtAStaffLevelOfOne) {
    Finger* finger = Finger::create();
    // The first three upgrades double the multiplier to 8. Each later one up to 12 adds its own
    // step times the staff level: +1, +5, +10, +100 and so on. Level 13 adds nothing.
    const char* expected[] = {"1",   "2",   "4",    "8",     "9",      "14",      "24",
                              "124", "624", "2624", "12624", "112624", "1112624", "1112624"};
    for (int u = 0; u <= 13; ++u) {
        EXPECT_EQ(text(finger->upgrade(nullptr, 1, u)), expected[u]) << "upgrade level " << u;
    }
    // A negative upgrade level counts as none.
    EXPECT_EQ(text(finger->upgrade(nullptr, 1, -3)), "1");
}

TEST_F(FingerTest, MultiplierDoesNotOverflowForALargeStaff) {
    // 8 + (1 + 5 + 10 + 100) x 5000 + (500 + 2000 + 10000 + 100000 + 1000000) x 5000
    Finger* finger = Finger::create();
    EXPECT_EQ(text(finger->upgrade(nullptr, 5000, 12)), "5563080008");
    // The steps add up to 1112616, so the largest int as staff level gives 1112616 x 2147483647 +
    // 8.
    EXPECT_EQ(text(finger->upgrade(nullptr, 2147483647, 12)), "2389324665390560");
}

TEST_F(FingerTest, DamageGrowsWithTheStaffOnlyFromUpgradeFour) {
    Finger* finger = Finger::create();
    for (int total : {0, 1, 250}) {
        // Level 3 x multiplier 8 = 24, whatever the staff.
        finger->upLevel(info(), 3, 3, total);
        EXPECT_EQ(text(finger->getDpt()), "24") << "upgrade 3, staff " << total;
    }
    finger->upLevel(info(), 3, 4, 0);
    EXPECT_EQ(text(finger->getDpt()), "24");
    std::string cost = text(finger->getCost());
    finger->upLevel(info(), 3, 4, 10);
    // The multiplier is now 8 + 1 x 10 = 18, and 3 x 18 = 54.
    EXPECT_EQ(text(finger->getDpt()), "54");
    EXPECT_EQ(text(finger->getCost()), cost) << "the staff never re-price the finger";
}

TEST_F(FingerTest, PriceGrowsByATenthPerLevelRoundedToHundredths) {
    Finger* finger = Finger::create();
    struct Case {
        int level;
        const char* cost;
    };
    // 1.1^2 = 1.21, 1.1^5 = 1.61051 -> 1.61, 1.1^10 = 2.5937 -> 2.59
    for (Case c : {Case{0, "50"}, Case{1, "55"}, Case{2, "60"}, Case{5, "80"}, Case{10, "129"}}) {
        finger->upLevel(info(), c.level, 0, 0);
        EXPECT_EQ(text(finger->getCost()), c.cost) << "level " << c.level;
    }
    EXPECT_EQ(finger->getLevel(), 10);
    EXPECT_EQ(text(finger->getDpt()), "10");
}

TEST_F(FingerTest, NextUpgradeIsAnnouncedOnceWhenLevelAndWaitAllowIt) {
    Finger* finger = Finger::create();
    FingerInformation* i = info();
    finger->upLevel(i, 1, 0, 0);
    finger->setTimeToNextUpgrade(0.5f);
    // The wait runs even while the level is too low: 0.5 - 0.25 = 0.25 s left.
    EXPECT_FALSE(finger->step(i, 0.25f));  // level 1 < 2 and still waiting
    finger->upLevel(i, 2, 0, 0);
    EXPECT_FALSE(finger->step(i, 0.2f));  // 0.05 s left
    EXPECT_FALSE(finger->getUpgradeAvailable());
    // 0.05 - 0.1 is below zero and level 2 is enough, so both conditions are met.
    EXPECT_TRUE(finger->step(i, 0.1f));
    EXPECT_TRUE(finger->getUpgradeAvailable());
    EXPECT_FALSE(finger->step(i, 0.1f)) << "announced once";
    EXPECT_TRUE(finger->getUpgradeAvailable());

    finger->upLevel(i, 2, 1, 0);  // the last upgrade of the table
    EXPECT_FALSE(finger->step(i, 0.1f));
    EXPECT_FALSE(finger->getUpgradeAvailable());
}

TEST(FingerRoundTest, RoundsHalvesUp) {
    EXPECT_EQ(Finger::round(2.5f), 3);
    EXPECT_EQ(Finger::round(2.49f), 2);
    // A half goes towards plus infinity, as floor(x + 0.5) does; std::round would give -3.
    EXPECT_EQ(Finger::round(-2.5f), -2);
}

}  // namespace
}  // namespace modeltest
