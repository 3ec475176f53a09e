/*
 * Checks the tap combo, a number between 0 and 5 that taps raise and time lowers. The first
 * hundred taps only warm it up; after that raise adds to it, and update takes it down at a speed
 * that depends on its rounded-up value. Time spent at zero runs a separate rest countdown, which
 * ends the warm-up when it is used up. Most tests therefore start from a combo that is already
 * warm.
 */
#include <gtest/gtest.h>

#include "engine/Ref.h"
#include "model/Combo.h"

namespace {

class ComboTest : public ::testing::Test {
protected:
    // A combo past its warm-up, so every tap counts.
    Combo* warmedUp() {
        Combo* combo = Combo::create();
        // The amounts given during the warm-up are dropped, so the combo returned is still 0.
        for (int i = 0; i < Combo::COMBO_WARM_UP_TAPS; ++i) combo->raise(0.1f);
        return combo;
    }

    engine::ScopedAutoreleasePool pool_;
};

TEST_F(ComboTest, StartsAtZeroWithTheSlowestDecay) {
    Combo* combo = Combo::create();
    EXPECT_EQ(combo->getCurrentCombo(), 0.0f);
    EXPECT_FLOAT_EQ(combo->getCountDownSpeed(), 0.2f);
    // The multiplier is at least 1, so a tap at combo 0 still pays in full.
    EXPECT_EQ(combo->getCurrentComboInt(), 1);
}

TEST_F(ComboTest, TheFirstHundredTapsOnlyWarmUpAndTheNextOneRaises) {
    Combo* combo = Combo::create();
    for (int i = 0; i < 100; ++i) combo->raise(0.1f);
    EXPECT_EQ(combo->getCurrentCombo(), 0.0f);
    EXPECT_EQ(combo->getWarmUpTaps(), 100);
    combo->raise(0.1f);
    EXPECT_FLOAT_EQ(combo->getCurrentCombo(), 0.1f);
}

TEST_F(ComboTest, DecaySpeedFollowsTheComboRoundedUp) {
    struct Case {
        float combo;
        float speed;
        int multiplier;
    };
    const Case cases[] = {
        {0.5f, 0.2f, 1}, {1.0f, 0.2f, 1}, {1.5f, 0.4f, 2}, {2.5f, 0.6f, 3},
        {3.5f, 1.6f, 4}, {4.5f, 3.2f, 5}, {7.0f, 3.2f, 5},  // clamped to 5
    };
    for (const Case& c : cases) {
        Combo* combo = warmedUp();
        combo->raise(c.combo);
        EXPECT_FLOAT_EQ(combo->getCountDownSpeed(), c.speed) << "combo " << c.combo;
        EXPECT_EQ(combo->getCurrentComboInt(), c.multiplier) << "combo " << c.combo;
        EXPECT_LE(combo->getCurrentCombo(), Combo::COMBO_MAX);
    }
}

TEST_F(ComboTest, FallsFromFiveToFourInAboutAThirdOfASecond) {
    Combo* combo = warmedUp();
    combo->raise(5.0f);
    const float dt = 0.001f;
    float elapsed = 0;
    // Above 4 the combo rounds up to 5, so it falls at 3.2 a second: 1 / 3.2 = 0.3125 s. The limit
    // on elapsed ends the loop if the combo never falls.
    while (combo->getCurrentComboInt() == 5 && elapsed < 5) {
        combo->update(dt);
        elapsed += dt;
    }
    EXPECT_NEAR(elapsed, 1.0f / 3.2f, 0.002f);
    EXPECT_FLOAT_EQ(combo->getCountDownSpeed(), 1.6f);
}

TEST_F(ComboTest, NeverDecaysBelowZero) {
    Combo* combo = warmedUp();
    combo->raise(0.1f);
    // 0.2 x 10 would take the combo to -1.9; it stops at exactly 0.
    combo->update(10.0f);
    EXPECT_EQ(combo->getCurrentCombo(), 0.0f);
}

TEST_F(ComboTest, TwoSecondsAtZeroStartANewWarmUp) {
    Combo* combo = warmedUp();
    // The checks at 1.9 and 2.1 s keep clear of 2.0, where added-up float steps could land on
    // either side.
    for (int i = 0; i < 19; ++i) combo->update(0.1f);
    EXPECT_EQ(combo->getWarmUpTaps(), 100) << "1.9 s at zero keeps the warm-up";
    for (int i = 0; i < 2; ++i) combo->update(0.1f);
    EXPECT_EQ(combo->getWarmUpTaps(), 0) << "2.1 s at zero drops it";
    combo->raise(0.1f);
    EXPECT_EQ(combo->getCurrentCombo(), 0.0f);
    EXPECT_EQ(combo->getWarmUpTaps(), 1);
}

TEST_F(ComboTest, RestTimeAtZeroAddsUpAcrossBursts) {
    Combo* combo = warmedUp();
    for (int i = 0; i < 15; ++i) combo->update(0.1f);  // 1.5 s resting
    combo->raise(0.1f);                                // a burst: counts, and decays again
    EXPECT_GT(combo->getCurrentCombo(), 0.0f);
    while (combo->getCurrentCombo() > 0) combo->update(0.1f);
    // The rest countdown kept its 0.5 s; it runs out within the next 0.6 s at zero.
    for (int i = 0; i < 6; ++i) combo->update(0.1f);
    // If the burst had restarted the two seconds, 0.6 s would not be enough to drop the warm-up.
    EXPECT_EQ(combo->getWarmUpTaps(), 0);
}

}  // namespace
