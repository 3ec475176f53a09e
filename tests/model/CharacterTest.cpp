/*
 * Checks how a staff member takes its price, damage, look and upgrade offers from a design record.
 * The helper builds a character in a fixed order: its id, then one earnings slot per avatar in the
 * record, then a level and a look through upLevel. The tests call upLevel again on the same object
 * to move it on, and stepUpgrade to let time pass until the next look is offered.
 */
#include "ModelFixture.h"

namespace modeltest {
namespace {

class CharacterTest : public ::testing::Test {
protected:
    Character* hired(EntityCharacter* e, int level, int upgradeLevel) {
        Character* c = Character::create();
        c->initCharacter(e->getCharacterId(), 0);
        c->initUpgradeLevel(static_cast<int>(e->getAvatars()->count()));
        c->upLevel(e, level, upgradeLevel);
        return c;
    }
    // Google Test builds a new fixture for each test, so each test has its own pool and uses the
    // raw pointers from create() only while it lives.
    engine::ScopedAutoreleasePool pool_;
};

TEST_F(CharacterTest, PriceAndDamageByLevelAndLook) {
    struct Case {
        int level;
        int upgradeLevel;
        const char* cost;
        const char* dps;
    };
    // The price factor is rounded to hundredths before it meets the price of 100: at level 3,
    // 1.331 -> 1.33 -> 133. Damage is the per-level figure times the level: 30 x 3 = 90, 90 x 4 =
    // 360.
    const Case cases[] = {
        {0, 0, "100", "10"},  // not hired: the table's own price and damage
        {0, 2, "100", "10"},  // looks do not count before hiring
        {1, 0, "110", "10"},  {2, 0, "121", "20"}, {20, 0, "673", "200"},  // 1.1f^20 = 6.7275 -> 6.73
        {3, 1, "133", "90"},                                               // (10 + 5) x 2 = 30 a level
        {4, 2, "146", "360"},  // ((10 + 5) x 2 + 0) x 3 = 90 a level
    };
    EntityCharacter* e = entity(3);
    for (const Case& c : cases) {
        Character* character = hired(e, c.level, c.upgradeLevel);
        EXPECT_EQ(text(character->getCost()), c.cost) << "level " << c.level << " look " << c.upgradeLevel;
        EXPECT_EQ(text(character->getDps()), c.dps) << "level " << c.level << " look " << c.upgradeLevel;
        EXPECT_EQ(character->getLevel(), c.level);
        EXPECT_EQ(character->getUpgradeLevel(), c.upgradeLevel);
        EXPECT_EQ(character->getAttackTime(), 2.5);
    }
    EXPECT_EQ(text(e->getCost()), "100") << "the design record is never changed";
}

TEST_F(CharacterTest, LookFollowsTheUpgradeLevelAndStandsInItsPlace) {
    EntityCharacter* e = entity(0);
    Character* grandma = hired(e, 1, 0);
    EXPECT_EQ(grandma->getFrameName(), "grandma/grandma-0.png");
    grandma->upLevel(e, 5, 1);
    EXPECT_EQ(grandma->getFrameName(), "grandma/grandma-1.png");
    ASSERT_NE(grandma->getBody(), nullptr);
    EXPECT_EQ(grandma->getBody()->getPosition(), engine::Vec2(340, 10));
    EXPECT_EQ(grandma->getBody()->getAnchorPoint(), engine::Vec2(0.5f, 0));

    Character* superman = hired(entity(5), 1, 0);
    EXPECT_EQ(superman->getFrameName(), "super-man/superman0.png");
    // This one is anchored at its centre, while grandma above stands on the bottom edge of her
    // picture.
    EXPECT_EQ(superman->getBody()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(Character::getAnimation(9), "");
}

TEST_F(CharacterTest, EarningsHaveOneZeroPerLook) {
    Character* c = hired(entity(1), 1, 0);
    ASSERT_EQ(c->getUpgradeLevelEarn()->count(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(text(c->getUpgradeLevelEarn()->getObjectAtIndex<BigNumber>(i)), "0");
}

TEST_F(CharacterTest, EachUpgradeIsAnnouncedOnceWhenLevelAndWaitAllowIt) {
    EntityCharacter* e = entity(2);
    Character* c = hired(e, 4, 0);
    c->setTimeToNextUpgrade(60);
    EXPECT_FALSE(c->stepUpgrade(e, 1));  // level 4 < 5
    c->upLevel(e, 5, 0);
    // Level 5 is reached, but at most 59 of the 60 seconds have passed.
    EXPECT_FALSE(c->stepUpgrade(e, 58));  // still waiting
    EXPECT_TRUE(c->stepUpgrade(e, 2)) << "the wait has run out";
    EXPECT_FALSE(c->stepUpgrade(e, 1)) << "announced once";
    // stepUpgrade returns true only at the moment of the offer; the flag stays set afterwards.
    EXPECT_TRUE(c->getUpgradeAvailable());

    // Bought: the next look needs level 10 and has no wait.
    c->upLevel(e, 5, 1);
    c->setTimeToNextUpgrade(0);
    // With no wait left, level 5 < 10 is the only thing holding the offer back.
    EXPECT_FALSE(c->stepUpgrade(e, 1));
    c->upLevel(e, 10, 1);
    EXPECT_TRUE(c->stepUpgrade(e, 1));

    // The last look: nothing more to offer.
    c->upLevel(e, 10, 2);
    EXPECT_FALSE(c->stepUpgrade(e, 1));
    EXPECT_FALSE(c->getUpgradeAvailable());
    EXPECT_LT(c->getTimeToNextUpgrade(), 0);
}

}  // namespace
}  // namespace modeltest
