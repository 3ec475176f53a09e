#include "ModelFixture.h"
#include "data/LevelAchievement.h"
#include "data/MoneyAchievement.h"
#include "data/OtherAchievement.h"

namespace modeltest {
namespace {

class AchievementTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        fixtureModel();
        heard_ = listen();
    }

    AbstractAchievement* money(int id, const char* objective, int effectType = 0, float percent = 0) {
        MoneyAchievement* a = MoneyAchievement::create();
        a->setObjective(num(objective));
        return add(a, id, 0, effectType, percent);
    }
    AbstractAchievement* level(int id, int objective, int effectType = 0, float percent = 0) {
        LevelAchievement* a = LevelAchievement::create();
        a->setObjective(objective);
        return add(a, id, 1, effectType, percent);
    }
    AbstractAchievement* other(int id, int objective) {
        OtherAchievement* a = OtherAchievement::create();
        a->setObjective(objective);
        return add(a, id, 2, 0, 0);
    }
    AbstractAchievement* add(AbstractAchievement* a, int id, int type, int effectType, float percent) {
        a->setAchievementID(id);
        a->setType(type);
        a->setEffectType(effectType);
        a->setEffectPercent(percent);
        model()->getAchievements()->addObject(a);
        return a;
    }
    // An achievement already unlocked, for the income effects.
    void unlocked(int effectType, float percent) {
        money(0, "999999999999", effectType, percent)->setStatus(ACHIEVEMENT_STATUS_UNLOCKED);
    }

    Recorder* heard_ = nullptr;
};

TEST_F(AchievementTest, AGoalOfZeroUnlocksOnTheFirstFrameAndCountsFromTheNext) {
    AbstractAchievement* a = money(5, "0");
    model()->update(0.1f);
    EXPECT_EQ(a->getStatus(), ACHIEVEMENT_STATUS_UNLOCKED);
    EXPECT_EQ(heard_->achievements, std::vector<int>{5});
    EXPECT_EQ(model()->getUnlockedAchievementCount(), 0);
    model()->update(0.1f);
    EXPECT_EQ(heard_->achievements.size(), 1u) << "announced once";
    EXPECT_EQ(model()->getUnlockedAchievementCount(), 1);
}

// Takes an achievement out of the model's list when it hears of an unlock.
class ListChanger : public engine::Ref {
public:
    bool init() { return true; }
    void onShowAchievement(engine::Ref*) {
        if (gone) model->getAchievements()->removeObject(gone);
        gone = nullptr;
    }
    GameModel* model = nullptr;
    AbstractAchievement* gone = nullptr;
};

// Reached goals are counted, open ones asked; a status set between frames counts from the next;
// and once an announcement's listener changed the list, the rest of it is looked at as it stands.
TEST_F(AchievementTest, EachFrameCountsTheReachedAndAsksTheOpenAsTheListStands) {
    GameModel* m = model();
    unlocked(0, 0);
    AbstractAchievement* far = money(1, "999999999999");
    unlocked(0, 0);
    money(2, "0");
    money(3, "999999999999");
    money(4, "0");  // met too, after the frame's first unlock
    m->update(0);
    EXPECT_EQ(heard_->achievements, (std::vector<int>{2, 4}));
    EXPECT_EQ(m->getUnlockedAchievementCount(), 2);
    m->update(0);
    EXPECT_EQ(m->getUnlockedAchievementCount(), 4);
    far->setStatus(ACHIEVEMENT_STATUS_UNLOCKED);
    m->update(0);
    EXPECT_EQ(m->getUnlockedAchievementCount(), 5);
    EXPECT_EQ(heard_->achievements.size(), 2u) << "a status set from outside is not announced";

    auto* changer = engine::createObject<ListChanger>();
    GUIListener* gui = GUIListener::create();
    gui->setHandlerObj(changer);
    gui->setShowAchievementNoti(listenerCallback(&ListChanger::onShowAchievement));
    m->addListener(gui);
    money(5, "0");
    changer->model = m;
    changer->gone = money(6, "0");  // taken out by the listener of 5's unlock
    money(7, "0");
    m->update(0);
    EXPECT_EQ(heard_->achievements, (std::vector<int>{2, 4, 5, 7}));
    EXPECT_EQ(m->getUnlockedAchievementCount(), 5)
        << "the reached ones; what this frame unlocked counts next";
    m->update(0);
    EXPECT_EQ(m->getUnlockedAchievementCount(), 7);
}

TEST_F(AchievementTest, MoneyGoalsMeasureWhatTheirIdRangeSays) {
    struct Case {
        int id;
        const char* what;
    };
    const Case cases[] = {{0, "total"},  {15, "total"}, {16, "speed"},   {25, "speed"},
                          {26, "touch"}, {32, "touch"}, {57, "staff 3"}, {99, "staff 8"}};
    for (const Case& c : cases) money(c.id, "500");
    AbstractAchievement* unmeasured = money(34, "0");  // a level id: no money to compare

    GameModel* m = model();
    m->getCounter()->setTotalMoney(num("500"));
    m->update(0);
    EXPECT_EQ(heard_->achievements, (std::vector<int>{0, 15})) << "total money";
    setLevel(1, 1);
    m->getCharacter(1)->setDps(num("500"));
    m->update(0);
    EXPECT_EQ(heard_->achievements, (std::vector<int>{0, 15, 16, 25})) << "total speed";
    m->getCounter()->setTouchMoney(num("500"));
    m->getCharacter(3)->setCharacterMoney(num("500"));
    m->getCharacter(8)->setCharacterMoney(num("500"));
    m->update(0);
    EXPECT_EQ(heard_->achievements, (std::vector<int>{0, 15, 16, 25, 26, 32, 57, 99}));
    EXPECT_EQ(unmeasured->getStatus(), ACHIEVEMENT_STATUS_LOCKED);
}

TEST_F(AchievementTest, LevelGoalUnlocksInTheFrameAfterTheCharacterGetsThere) {
    GameModel* m = model();
    AbstractAchievement* a = level(52, 10);
    level(82, 19);  // total staff level
    level(86, 3);   // total upgrades, the finger's included
    level(30, 0);   // an id without a level to measure compares 0
    level(31, 1);
    setLevel(3, 9);
    m->update(0.1f);
    EXPECT_EQ(heard_->achievements, std::vector<int>{30});
    setLevel(3, 10, 2);
    setLevel(5, 9);
    m->getFinger()->setUpgradeLevel(1);
    EXPECT_EQ(a->getStatus(), ACHIEVEMENT_STATUS_LOCKED);
    m->update(0.1f);
    EXPECT_EQ(heard_->achievements, (std::vector<int>{30, 52, 82, 86}));
}

TEST_F(AchievementTest, EveryCharacterGoalWaitsForTheLastCharacter) {
    AbstractAchievement* a = other(90, 5);
    AbstractAchievement* unmeasured = other(95, 5);  // outside 90 to 93: nothing to wait for
    for (int id = 0; id < 8; ++id) setLevel(id, 5 + id);
    model()->update(0.1f);
    EXPECT_EQ(a->getStatus(), ACHIEVEMENT_STATUS_LOCKED);
    EXPECT_EQ(unmeasured->getStatus(), ACHIEVEMENT_STATUS_UNLOCKED);
    setLevel(8, 5);
    model()->update(0.1f);
    EXPECT_EQ(a->getStatus(), ACHIEVEMENT_STATUS_UNLOCKED);
}

TEST_F(AchievementTest, RevealedGoalsStillUnlock) {
    AbstractAchievement* a = money(1, "10");
    a->setStatus(ACHIEVEMENT_STATUS_REVEALED);
    model()->update(0);
    EXPECT_EQ(a->getStatus(), ACHIEVEMENT_STATUS_REVEALED);
    model()->getCounter()->setTotalMoney(num("10"));
    model()->update(0);
    EXPECT_EQ(a->getStatus(), ACHIEVEMENT_STATUS_UNLOCKED);
}

TEST_F(AchievementTest, UnlockedEffectsRaiseIncomeByTheirType) {
    GameModel* m = model();
    EXPECT_EQ(text(m->achievementEffect(num("1000"), 0)), "1000");
    unlocked(0, 0.1f);
    unlocked(0, 0.05f);
    money(0, "999999999999", 0, 0.5f);  // still locked: no effect
    EXPECT_EQ(text(m->achievementEffect(num("1000"), 0)), "1150");
    unlocked(1, 0.05f);
    EXPECT_EQ(text(m->achievementEffect(num("1000"), 1)), "2000")
        << "the grandma's effect counts twenty times";
    unlocked(2, 0.05f);
    EXPECT_EQ(text(m->achievementEffect(num("1000"), 2)), "1050");
}

// The frame takes the effect sums once; whatever changed between frames (an unlock, a status set
// by the board or a save, an achievement added) is in the next frame's income, and an unlock made
// by a frame's own examination raises the income from the next frame on.
TEST_F(AchievementTest, EffectChangesBetweenFramesReachTheNextFrame) {
    GameModel* m = model();
    setLevel(4, 1);
    m->update(0);
    EXPECT_EQ(text(m->getCharacter(4)->getMoneyPerSec()), "10");
    AbstractAchievement* a = money(0, "999999999999", 0, 0.5f);
    m->update(0);
    EXPECT_EQ(text(m->getCharacter(4)->getMoneyPerSec()), "10") << "still locked";
    a->setStatus(ACHIEVEMENT_STATUS_UNLOCKED);
    m->update(0);
    EXPECT_EQ(text(m->getCharacter(4)->getMoneyPerSec()), "15");
    unlocked(0, 0.5f);
    EXPECT_EQ(text(m->achievementEffect(num("10"), 0)), "20") << "outside a frame, summed at the call";
    AbstractAchievement* goal = money(1, "0", 0, 1.0f);
    m->update(0);
    EXPECT_EQ(goal->getStatus(), ACHIEVEMENT_STATUS_UNLOCKED);
    EXPECT_EQ(text(m->getCharacter(4)->getMoneyPerSec()), "20") << "unlocked by this frame's examination";
    m->update(0);
    EXPECT_EQ(text(m->getCharacter(4)->getMoneyPerSec()), "30");
}

TEST_F(AchievementTest, EffectsApplyToTheirStaffAndNeverToTaps) {
    GameModel* m = model();
    unlocked(1, 0.05f);  // grandma x2
    unlocked(2, 0.1f);   // game designer +10 %
    unlocked(0, 0.5f);   // everyone +50 %, after the machine
    setLevel(0, 1);
    setLevel(8, 1);
    setLevel(4, 1);
    m->update(0);
    EXPECT_EQ(text(m->getCharacter(0)->getMoneyPerSec()), "30");
    EXPECT_EQ(text(m->getCharacter(8)->getMoneyPerSec()), "16");
    EXPECT_EQ(text(m->getCharacter(4)->getMoneyPerSec()), "15");
    m->setScore(num("0"));
    m->handTouching();
    EXPECT_EQ(text(m->getScore()), "1");
}

TEST_F(AchievementTest, StaffPaymentsTakeTheirEffectsInOrderAndTheComboLast) {
    // Each step cuts to whole money, so another order pays another amount.
    GameModel* m = model();
    unlocked(1, 0.05f);             // grandma x2, before the machine
    unlocked(0, 0.5f);              // everyone +50 %, after the machine
    m->getAtm()->setBonusLevel(2);  // +25 %
    m->getEttRepository()->getCharacterList()->setObject(entity(0, 2.5, "7"), 0);
    setLevel(0, 1);
    m->update(0);
    EXPECT_EQ(text(m->getCharacter(0)->getMoneyPerSec()), "25");  // 7 x2 = 14, +25 % = 17, +50 % = 25

    for (int i = 0; i < Combo::COMBO_WARM_UP_TAPS; ++i) m->getCombo()->raise(0.1f);
    m->getCombo()->raise(2.5f);
    m->createCoins(num("14"), 0);
    ASSERT_EQ(heard_->coins.size(), 1u);
    EXPECT_EQ(heard_->coins[0].amount, "156");  // 14 x2 = 28, +25 % = 35, +50 % = 52, combo x3
    EXPECT_EQ(text(m->getCharacter(0)->getMoneyPerAtt()), "156");
    EXPECT_EQ(text(m->getCounter()->getTouchMoney()), "0") << "staff money is not tap money";
}

}  // namespace
}  // namespace modeltest
