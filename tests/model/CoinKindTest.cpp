/*
 * Checks the pure functions that turn an amount of money into a coin's look and weight, random
 * fractions into a launch, and a finger upgrade into a hit effect. They take plain values and need
 * no game model, so each test is a table or a few direct calls. The amounts sit on both sides of
 * the limits, where a mistake by one digit would show.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "engine/Ref.h"
#include "model/CoinKind.h"
#include "numeric/BigNumber.h"

namespace {

using modeltest::num;

TEST(CoinKindTest, KindGrowsWithEveryPowerOfTenFromTenThousand) {
    engine::ScopedAutoreleasePool pool;
    struct Case {
        const char* paid;
        const char* state;
        float gravity;
        const char* light;
    };
    // In these rows the kind is the number of digits minus 3, held between 1 and 8, and gravity is
    // the kind plus 4: 999999 has 6 digits, so coin3 with gravity 7. The light column starts at
    // coin7.
    const Case cases[] = {
        {"0", "coin1", 5, ""},
        {"9999", "coin1", 5, ""},
        {"10000", "coin2", 6, ""},
        {"999999", "coin3", 7, ""},
        {"1000000", "coin4", 8, ""},
        {"100000000", "coin6", 10, ""},
        {"9999999999", "coin7", 11, "objects/coin7/lightColumn.png"},
        {"10000000000", "coin8", 12, "objects/coin8/lightColumn.png"},
        {"123456789012345678901234567890", "coin8", 12, "objects/coin8/lightColumn.png"},
    };
    for (const Case& c : cases) {
        CoinKind kind = CoinKind::forAmount(num(c.paid));
        EXPECT_EQ(kind.state, c.state) << c.paid;
        EXPECT_EQ(kind.frame, "objects/" + kind.state + "/1.png") << c.paid;
        EXPECT_EQ(kind.gravity, c.gravity) << c.paid;
        EXPECT_EQ(kind.lightFrame, c.light) << c.paid;
    }
}

TEST(CoinKindTest, LeadingZerosDoNotMakeACoinBigger) {
    engine::ScopedAutoreleasePool pool;
    // Counting the zeros would make this ten digits long and give coin7.
    EXPECT_EQ(CoinKind::forAmount(num("0000009999")).state, "coin1");
}

TEST(CoinLaunchTest, CoinsStartAboveTheMachineAndFlyUpToEitherSide) {
    EXPECT_EQ(coinStartPosition(0, 0), engine::Vec2(430, 90));
    // Each fraction spans 100 points from the corner (430, 90): 0.999 x 100 = 99.9.
    EXPECT_TRUE(coinStartPosition(0.999f, 0.999f).equals({529.9f, 189.9f}, 0.01f));

    EXPECT_EQ(coinLaunchVelocity(3, 0, 0), engine::Vec2(-10, 10));
    EXPECT_EQ(coinLaunchVelocity(4, 0, 0), engine::Vec2(10, 10));
    // Speeds are whole numbers and never reach 22.
    EXPECT_EQ(coinLaunchVelocity(4, 0.999f, 0.5f), engine::Vec2(21, 16));
}

TEST(HitEffectLookTest, EffectFollowsTheFingerUpgradeInPairs) {
    struct Case {
        int upgradeLevel;
        bool shown;
        const char* state;
        const char* frame;
    };
    // The effect number is (level - 1) / 2 in whole numbers: 10 -> 9 / 2 = 4. Level 13 would give
    // 6, past the last effect, so it shows the first picture with no state to play.
    const Case cases[] = {
        {-1, false, "", ""},
        {0, false, "", ""},
        {1, true, "effect0", "hitEffects/0/0.png"},
        {2, true, "effect0", "hitEffects/0/0.png"},
        {3, true, "effect1", "hitEffects/1/0.png"},
        {10, true, "effect4", "hitEffects/4/0.png"},
        {12, true, "effect5", "hitEffects/5/0.png"},
        {13, true, "", "hitEffects/0/0.png"},
    };
    for (const Case& c : cases) {
        HitEffectLook look = HitEffectLook::forUpgradeLevel(c.upgradeLevel);
        EXPECT_EQ(look.shown, c.shown) << c.upgradeLevel;
        EXPECT_EQ(look.state, c.state) << c.upgradeLevel;
        EXPECT_EQ(look.frame, c.frame) << c.upgradeLevel;
    }
}

}  // namespace
