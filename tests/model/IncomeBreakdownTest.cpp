// The income breakdown against what the model pays: staff rows that add up to the money per
// second, and tap factors that end at what a tap pays.

#include <gtest/gtest.h>

#include "data/MoneyAchievement.h"
#include "model/IncomeBreakdown.h"
#include "model/ModelFixture.h"

using namespace modeltest;

namespace {

AbstractAchievement* unlocked(int effectType, float percent) {
    MoneyAchievement* a = MoneyAchievement::create();
    a->setAchievementID(500 + effectType);
    a->setEffectType(effectType);
    a->setEffectPercent(percent);
    a->setObjective(num("0"));
    a->setStatus(ACHIEVEMENT_STATUS_UNLOCKED);
    return a;
}

class IncomeBreakdownTest : public ModelTest {};

TEST_F(IncomeBreakdownTest, StaffRowsAddUpExactlyToTheIncomeTheModelPays) {
    struct Case {
        const char* name;
        int atmLevel;
        bool achievements;
        // Levels of characters 0 (its own effect), 3 and 8 (its own effect).
        int levels[3];
        const char* dps3;
    };
    const Case cases[] = {
        {"one member, no bonus", 0, false, {0, 1, 0}, nullptr},
        {"machine bonus and every effect", 2, true, {7, 12, 3}, nullptr},
        // Damage far past what a double holds exactly.
        {"sixty-digit damage",
         1,
         true,
         {1, 1, 1},
         "987654321098765432109876543210987654321098765432109876543211"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameModel* m = fixtureModel();
        m->getAtm()->setBonusLevel(c.atmLevel);
        if (c.achievements) {
            m->getAchievements()->addObject(unlocked(0, 0.07f));
            m->getAchievements()->addObject(unlocked(1, 0.03f));
            m->getAchievements()->addObject(unlocked(2, 0.25f));
        }
        setLevel(0, c.levels[0]);
        setLevel(3, c.levels[1]);
        setLevel(8, c.levels[2]);
        if (c.dps3) m->getCharacter(3)->setDps(num(c.dps3));
        m->update(0.01f);

        const IncomeBreakdown breakdown = breakdownIncome(*m);
        EXPECT_EQ(text(breakdown.staffTotal), text(m->getCounter()->getTotalSpeed()));
        engine::RefPtr<BigNumber> sum = num("0");
        double shares = 0;
        for (const StaffIncomeLine& line : breakdown.staff) {
            EXPECT_EQ(text(line.perSecond), text(m->getCharacter(line.id)->getMoneyPerSec())) << line.id;
            EXPECT_EQ(text(line.base), text(m->getCharacter(line.id)->getDps())) << line.id;
            sum = sum->add(line.perSecond);
            shares += line.share;
        }
        EXPECT_EQ(text(sum), text(m->getCounter()->getTotalSpeed()));
        EXPECT_NEAR(shares, 1.0, 1e-9);
        size_t hired = 0;
        for (int level : c.levels) hired += level > 0;
        EXPECT_EQ(breakdown.staff.size(), hired);
        GameModel::destroyInstance();
    }
}

TEST_F(IncomeBreakdownTest, TapFactorsEndAtWhatATapPays) {
    GameModel* m = fixtureModel();
    setLevel(2, 9);
    m->getFinger()->setBonusLevel(2);
    m->getFinger()->upLevel(m->getFingerInformation(), 6, 2, m->getTotalCharactersLevel());
    m->getAtm()->setBonusLevel(1);
    // Past the warm-up, with the combo at 3.
    for (int i = 0; i < 100; ++i) m->getCombo()->raise(0.1f);
    m->getCombo()->raise(2.5f);
    m->update(0.0f);

    const IncomeBreakdown breakdown = breakdownIncome(*m);
    ASSERT_FALSE(breakdown.tap.empty());
    EXPECT_EQ(text(breakdown.tap[1].money), text(m->getFinger()->getDpt()));
    EXPECT_EQ(breakdown.tap.back().factor, "x 3");
    engine::RefPtr<BigNumber> before = m->getScore();
    m->handTouching();
    engine::RefPtr<BigNumber> paid = m->getScore()->minus(before);
    EXPECT_EQ(text(breakdown.tapPaid), text(paid));
    EXPECT_EQ(text(breakdown.tap.back().money), text(paid));
    // Machine bonus and achievements are shown, but leave the tap's money as it was.
    for (const TapFactor& factor : breakdown.tap) {
        if (!factor.staffOnly) continue;
        EXPECT_EQ(text(factor.money), text(m->getCounter()->getMoneyPerTouch()));
    }
}

}  // namespace
