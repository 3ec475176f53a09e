#include <algorithm>

#include "ModelFixture.h"
#include "model/Coin.h"
#include "model/GameConstants.h"

namespace modeltest {
namespace {

int countOf(const std::vector<std::string>& commands, const std::string& command) {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

// Past the hundred warm-up taps, so a raise counts.
void warmUp(Combo* combo) {
    // The combo is still 0 afterwards, so the next raise sets its value directly.
    for (int i = 0; i < Combo::COMBO_WARM_UP_TAPS; ++i) combo->raise(0.1f);
}

using GameModelTest = ModelTest;

TEST_F(GameModelTest, FirstStartIsANewGameOnTheShippedTables) {
    GameModel* m = model();
    // The whole list is compared, so starting a game may send this one command and no other.
    EXPECT_EQ(commands(), std::vector<std::string>{":setBannerAdInvisible:"});
    EXPECT_EQ(text(m->getScore()), "0");
    EXPECT_FALSE(m->isSavedGame());
    EXPECT_EQ(m->getSaveCountdown(), GameModel::SAVE_INTERVAL);
    std::vector<int> order;
    for (const auto& key : m->getCharacters()->allKeys()) order.push_back(key.getIntKey());
    // The dictionary does not give the staff in id order; code that walks allKeys meets them in
    // this order.
    EXPECT_EQ(order, (std::vector<int>{2, 6, 7, 3, 0, 4, 1, 5, 8}));
    for (int id = 0; id < 9; ++id) {
        Character* c = m->getCharacter(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->getLevel(), 0);
        EXPECT_EQ(c->getCharacterId(), id);
        // Before hiring, a character asks the price in its design record, with no growth applied.
        EXPECT_EQ(text(c->getCost()), text(m->getEntityCharacter(id)->getCost()));
    }
    EXPECT_EQ(m->getFinger()->getLevel(), 1);
    EXPECT_EQ(text(m->getFinger()->getDpt()), "1");
    EXPECT_GT(m->getAchievements()->count(), 0u);
    EXPECT_EQ(m->getTotalCharactersLevel(), 0);

    m->initialize();
    EXPECT_NE(m->getWorld(), nullptr);
    EXPECT_TRUE(m->isAtmTouchable());
    // Touches go to either the machine or the staff: upgrade() hands them to the staff and takes
    // them from the machine.
    m->upgrade();
    EXPECT_TRUE(m->isCharacterTouchable());
    EXPECT_FALSE(m->isAtmTouchable());
}

TEST_F(GameModelTest, ATapBelowComboOnePaysDamagePlusFingerBonusOnce) {
    GameModel* m = fixtureModel();
    setLevel(1, 1);
    // Set after hiring, to replace the damage worked out from the record with a round figure.
    m->getCharacter(1)->setDps(num("1000"));
    m->getFinger()->setBonusLevel(1);  // 5 % of the staff's income per tap
    m->update(0);
    EXPECT_EQ(text(m->getCounter()->getTotalSpeed()), "1000");
    // 1 damage + 5 % of 1000 = 51. If the bonus were added again when the tap is paid, the score
    // below would be higher.
    EXPECT_EQ(text(m->getCounter()->getMoneyPerTouch()), "51");

    m->handTouching();
    EXPECT_EQ(text(m->getScore()), "51");
    EXPECT_EQ(text(m->getCounter()->getTouchMoney()), "51");
    EXPECT_EQ(text(m->getCounter()->getTotalMoney()), "51");
    EXPECT_EQ(text(m->getCounter()->getTouchNumbers()), "1");
}

TEST_F(GameModelTest, TheComboRoundedUpMultipliesTaps) {
    GameModel* m = fixtureModel();
    m->getFinger()->upLevel(m->getFingerInformation(), 7, 0, 0);
    warmUp(m->getCombo());
    // The combo goes from 0 to 2.2, which rounds up to 3. The tap itself then adds 0.1.
    m->getCombo()->raise(2.2f);
    m->handTouching();
    EXPECT_EQ(text(m->getScore()), "21");  // 7 x 3
    EXPECT_FLOAT_EQ(m->getCombo()->getCurrentCombo(), 2.3f);
}

TEST_F(GameModelTest, ATapIsPaidAtTheComboItFindsAndRaisesItAfterwards) {
    GameModel* m = fixtureModel();
    m->getFinger()->upLevel(m->getFingerInformation(), 7, 0, 0);
    warmUp(m->getCombo());
    // Exactly 2.0 is the telling value: raising before paying would round 2.1 up to 3 and pay 21.
    m->getCombo()->raise(2.0f);
    m->handTouching();
    EXPECT_EQ(text(m->getScore()), "14") << "paid at combo 2, not at the 2.1 it leaves";
    EXPECT_EQ(m->getCombo()->getCurrentComboInt(), 3);
}

TEST_F(GameModelTest, EveryTwoThousandthTapAsksForAFullScreenAd) {
    GameModel* m = fixtureModel();
    // The next taps are numbers 1999, 2000 and 2001, and only the middle one asks for the ad.
    // Starting again from 3999 shows that the request comes back at 4000.
    m->getCounter()->setTouchNumbers(num("1998"));
    m->handTouching();
    EXPECT_EQ(countOf(commands(), ":setFullAdVisible:"), 0);
    m->handTouching();
    EXPECT_EQ(countOf(commands(), ":setFullAdVisible:"), 1);
    m->handTouching();
    m->getCounter()->setTouchNumbers(num("3999"));
    m->handTouching();
    EXPECT_EQ(countOf(commands(), ":setFullAdVisible:"), 2);
}

TEST_F(GameModelTest, BannerShowsOnlyOverThePauseMenuLegendAndOptions) {
    GameModel* m = fixtureModel();
    const std::pair<int, bool> cases[] = {
        {GAME_STATE_PLAYING, false},          {GAME_STATE_UPGRADE_BOARD, false},
        {GAME_STATE_PAUSE_MENU, true},        {GAME_STATE_ACHIEVEMENT_BOARD, false},
        {GAME_STATE_STATISTICS_BOARD, false}, {GAME_STATE_NUMBER_LEGEND, true},
        {GAME_STATE_OPTIONS, true},
    };
    for (auto [state, visible] : cases) {
        m->setGameState(state);
        // Cleared after the state change, so that only what update sends is compared: one banner
        // command in each frame.
        host_->clearCalls();
        m->update(0.016f);
        EXPECT_EQ(commands(),
                  std::vector<std::string>{visible ? ":setBannerAdVisible:" : ":setBannerAdInvisible:"})
            << "state " << state;
    }
}

TEST_F(GameModelTest, StaffPayWholeSecondsOfDamageOncePerInterval) {
    GameModel* m = fixtureModel();
    Recorder* heard = listen();
    setLevel(4, 1);  // 10 a second, every 2.5 s: each attack pays 2 x 10
    // Ten frames of 0.25 s use up the 2.5 s exactly; the attack comes when the timer falls below
    // zero.
    run(10, 0.25f);
    EXPECT_TRUE(heard->coins.empty()) << "the timer reaches zero but not below";
    run(1, 0.25f);
    ASSERT_EQ(heard->coins.size(), 1u);
    EXPECT_EQ(heard->coins[0].amount, "20");
    EXPECT_EQ(heard->coins[0].id, 4);
    run(10, 0.25f);
    EXPECT_EQ(heard->coins.size(), 1u) << "the overshoot is dropped: the next attack is 2.75 s later";
    run(1, 0.25f);
    EXPECT_EQ(heard->coins.size(), 2u);

    Character* c = m->getCharacter(4);
    EXPECT_EQ(text(m->getScore()), "40");
    EXPECT_EQ(text(m->getCounter()->getTotalMoney()), "40");
    // Staff earnings count in the total but not in the money made by touching.
    EXPECT_EQ(text(m->getCounter()->getTouchMoney()), "0");
    EXPECT_EQ(text(c->getCharacterMoney()), "40");
    EXPECT_EQ(text(c->getMoneyPerAtt()), "20");
    // Earnings are kept per look; the character still has look 0, so both payments are in the
    // first slot.
    EXPECT_EQ(text(c->getUpgradeLevelEarn()->getObjectAtIndex<BigNumber>(0)), "40");
}

TEST_F(GameModelTest, AnAttackTimeBelowOneSecondPaysNothingButStillThrowsACoin) {
    GameModel* m = fixtureModel();
    // The record is replaced before setLevel, so the hiring finds an attack time of 0.5 s.
    m->getEttRepository()->getCharacterList()->setObject(entity(6, 0.5), 6);
    setLevel(6, 3);
    Recorder* heard = listen();
    // The timer is at zero after two frames and below it in the third. The payment is 30 a second
    // x 0 whole seconds = 0.
    run(3, 0.25f);
    ASSERT_EQ(heard->coins.size(), 1u);
    EXPECT_EQ(heard->coins[0].amount, "0");
    EXPECT_EQ(text(m->getScore()), "0");
}

TEST_F(GameModelTest, StaffNotHiredNeitherAttackNorCountInTheIncome) {
    GameModel* m = fixtureModel();
    Recorder* heard = listen();
    setLevel(2, 3);
    // 5 s hold one attack of character 2, at 2.75 s; its second would come at 5.5 s. A second coin
    // would mean that someone not hired had attacked.
    run(20, 0.25f);
    EXPECT_EQ(heard->coins.size(), 1u);
    EXPECT_EQ(text(m->getCounter()->getTotalSpeed()), "30");
    EXPECT_EQ(text(m->getCharacter(5)->getMoneyPerSec()), "0");
}

TEST_F(GameModelTest, MachineBonusAddsEveryOwnedPercent) {
    GameModel* m = fixtureModel();
    // The percentages add up: level 1 gives 10 %, and level 2 gives 10 + 15 = 25 %.
    const std::pair<int, const char*> cases[] = {{0, "1000"}, {1, "1100"}, {2, "1250"}};
    for (auto [level, paid] : cases) {
        m->getAtm()->setBonusLevel(level);
        EXPECT_EQ(text(m->bonusAtm(num("1000"))), paid) << "bonus level " << level;
    }
    EXPECT_FLOAT_EQ(m->getCounter()->getTotalBonusPercentATM(), 25.0f);
}

TEST_F(GameModelTest, StaffIncomeTakesTheMachineBonusTapsDoNot) {
    GameModel* m = fixtureModel();
    m->getAtm()->setBonusLevel(2);
    setLevel(3, 1);
    m->update(0);
    EXPECT_EQ(text(m->getCharacter(3)->getMoneyPerSec()), "12");  // 10 + 25 %, cut to whole money
    EXPECT_EQ(text(m->getCounter()->getTotalSpeed()), "12");
    EXPECT_EQ(text(m->getCounter()->getMoneyPerTouch()), "1") << "no finger bonus bought";
    m->handTouching();
    // With a bonus level set on the machine, the tap still pays the bare damage of 1.
    EXPECT_EQ(text(m->getScore()), "1");
}

// The income is worked out again only when something it comes from changed: each change, even
// a number changed in place, shows in the next frame, and going back gives the old figures.
TEST_F(GameModelTest, IncomeFollowsEveryChangeFromOneFrameToTheNext) {
    GameModel* m = fixtureModel();
    setLevel(3, 1);
    // Gives character 3's income, the whole staff's income and the pay per tap, in that order. A
    // length of 0 keeps staff timers from paying in between.
    auto frame = [&] {
        m->update(0);
        return text(m->getCharacter(3)->getMoneyPerSec()) + " " + text(m->getCounter()->getTotalSpeed()) +
               " " + text(m->getCounter()->getMoneyPerTouch());
    };
    EXPECT_EQ(frame(), "10 10 1");
    EXPECT_EQ(frame(), "10 10 1");
    m->getCharacter(3)->setDps(num("20"));
    EXPECT_EQ(frame(), "20 20 1");
    // The number changes inside the same object, so comparing pointers would miss it; the values
    // have to be compared.
    m->getCharacter(3)->getDps()->initialize(30);
    EXPECT_EQ(frame(), "30 30 1");
    m->getAtm()->setBonusLevel(2);  // +25 %
    // 30 + 25 % = 37.5, cut to 37.
    EXPECT_EQ(frame(), "37 37 1");
    setLevel(1, 1);
    m->getCharacter(1)->setDps(num("1000"));
    // Character 1 brings 1000 + 25 % = 1250, and 1250 + 37 = 1287.
    EXPECT_EQ(frame(), "37 1287 1");
    m->getFinger()->setBonusLevel(1);  // 5 % of the income per tap
    // 5 % of 1287 is 64.35, cut to 64, plus the damage of 1.
    EXPECT_EQ(frame(), "37 1287 65");
    m->getFinger()->setDpt(num("100"));
    EXPECT_EQ(frame(), "37 1287 164");
    setLevel(1, 0);
    // Level 0 takes the character out of the income even though its damage was set by hand. 5 % of
    // 37 is 1.85, cut to 1, so a tap pays 101.
    EXPECT_EQ(frame(), "37 37 101");
    m->getAtm()->setBonusLevel(0);
    m->getFinger()->setBonusLevel(0);
    EXPECT_EQ(frame(), "30 30 100");
}

TEST_F(GameModelTest, MachineBonusBecomesAvailableByTotalMoneyEarnedAndIsAnnouncedOnce) {
    GameModel* m = fixtureModel();
    Recorder* heard = listen();
    m->getCounter()->setTotalMoney(num("999"));
    m->update(0.1f);
    EXPECT_FALSE(m->getAtm()->getBonusAvailable());
    m->getCounter()->setTotalMoney(num("1000"));
    m->setScore(num("0"));  // spent: the requirement is about earnings, not money in hand
    m->update(0.1f);
    // The second frame would announce the bonus again if the model did not remember that it had.
    m->update(0.1f);
    EXPECT_TRUE(m->getAtm()->getBonusAvailable());
    EXPECT_TRUE(m->getAtm()->getHasNotiBonus());
    EXPECT_EQ(heard->shown, std::vector<int>{ATM_ID});
    EXPECT_EQ(m->getNumberOfNoti(), 1);

    // After the last entry there is nothing to offer, however much has been earned, and the flag
    // set before is cleared.
    m->getAtm()->setBonusLevel(2);  // the last entry
    m->getCounter()->setTotalMoney(num("999999999"));
    m->update(0.1f);
    EXPECT_FALSE(m->getAtm()->getBonusAvailable());
    EXPECT_EQ(heard->shown.size(), 1u);
}

TEST_F(GameModelTest, StaffAndFingerUpgradesAreAnnouncedWhenTheyOpen) {
    GameModel* m = fixtureModel();
    Recorder* heard = listen();
    // The finger has no wait left, but at level 1 it is not offered yet, so the first frame
    // announces only character 7.
    m->getFinger()->setTimeToNextUpgrade(0);
    setLevel(7, 5);
    m->getCharacter(7)->setTimeToNextUpgrade(0.05f);
    m->update(0.1f);
    EXPECT_EQ(heard->shown, std::vector<int>{7});
    EXPECT_TRUE(m->getCharacter(7)->getHasNoti());
    m->getFinger()->upLevel(m->getFingerInformation(), 2, 0, m->getTotalCharactersLevel());
    m->update(0.1f);
    m->update(0.1f);
    // The finger is told once over two frames, and character 7 is not told again.
    EXPECT_EQ(heard->shown, (std::vector<int>{7, FINGER_ID}));
    EXPECT_TRUE(m->getFinger()->getHasNoti());
    EXPECT_EQ(m->getNumberOfNoti(), 2);
    // Taking one notification away lowers the count and leaves the finger's in place.
    m->fireRemoveNotification(7);
    EXPECT_EQ(m->getNumberOfNoti(), 1);
}

TEST_F(GameModelTest, AFrameSeesTheStaffsPaymentsInTheMachineAndCoinSteps) {
    GameModel* m = fixtureModel();
    Recorder* heard = listen();
    m->getEttRepository()->getCharacterList()->setObject(entity(2, 1.0, "1000"), 2);
    setLevel(2, 1);
    // Four frames use up the attack time of 1 s exactly; the attack comes in the fifth.
    run(4, 0.25f);
    EXPECT_TRUE(heard->shown.empty());
    run(1, 0.25f);  // the attack pays 1000, enough for the machine's next entry
    ASSERT_EQ(heard->coins.size(), 1u);
    // If the machine were stepped before the staff, it would see the 1000 only in the next frame.
    EXPECT_EQ(heard->shown, std::vector<int>{ATM_ID}) << "the machine step comes after the staff";
    auto* coin = static_cast<Coin*>(heard->coinObjects[0]);
    EXPECT_FLOAT_EQ(coin->getExistingTime(), Coin::COIN_LIFETIME - 0.25f)
        << "the coin steps in its first frame";
}

TEST_F(GameModelTest, SpendingMoreThanTheScoreLeavesZero) {
    GameModel* m = fixtureModel();
    m->addMoney(num("250"));
    m->subMoney(num("100"));
    EXPECT_EQ(text(m->getScore()), "150");
    m->subMoney(num("1000"));
    EXPECT_EQ(text(m->getScore()), "0");
    // Zero is kept as a single digit, with no zeros left over from the longer number before it.
    EXPECT_EQ(m->getScore()->getNDigits(), 1);
}

TEST_F(GameModelTest, TotalsSumTheStaffAndTheFinger) {
    GameModel* m = fixtureModel();
    setLevel(0, 3);
    setLevel(8, 10, 2);
    m->getFinger()->upLevel(m->getFingerInformation(), 4, 1, 0);
    // The finger's level 4 is left out of the level total: 3 + 10 = 13. Its upgrade is counted in
    // the other: 2 + 1 = 3.
    EXPECT_EQ(m->getTotalCharactersLevel(), 13);
    EXPECT_EQ(m->getTotalCharactersUpgrade(), 3);
}

TEST_F(GameModelTest, PlayTimeAndTheSaveCountdownFollowFrameTime) {
    GameModel* m = fixtureModel();
    run(8, 0.5f);
    EXPECT_DOUBLE_EQ(m->getCounter()->getTimePlay(), 4.0);
    EXPECT_DOUBLE_EQ(m->getCounter()->getTimeSession(), 4.0);
    EXPECT_FLOAT_EQ(m->getSaveCountdown(), 6.0f);
    run(12, 0.5f);
    EXPECT_EQ(m->getSaveCountdown(), 0.0f) << "reaching zero does not save yet";
    run(1, 0.5f);
    EXPECT_EQ(m->getSaveCountdown(), GameModel::SAVE_INTERVAL) << "going below zero saves and starts over";
}
// Every price the screens and cash-sim offer for a skip or a reveal is worked out by the model.
TEST_F(GameModelTest, SkipAndRevealPricesComeFromTheModel) {
    GameModel* m = model();
    auto* fingerStep = m->getFingerInformation()->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(0);
    auto* grandmaLook = m->getEntityCharacter(0)->getAvatars()->getObjectAtIndex<EntityCharacterAvatar>(0);
    ASSERT_TRUE(fingerStep && grandmaLook);
    const struct {
        int id;
        float waitSeconds;
        const char* price;
    } cases[] = {
        {FINGER_ID, 150, "2000000000"},  // whole minutes only for the finger
        {FINGER_ID, 59, "0"},
        {0, 150, "2500000000"},  // a staff member's wait counts to the hundredth of a minute
        {0, 30, "500000000"},
    };
    for (const auto& c : cases) {
        if (c.id == FINGER_ID) {
            fingerStep->setTimeWaiting(c.waitSeconds);
        } else {
            grandmaLook->setTimeWaiting(c.waitSeconds);
        }
        BigNumber* price = m->getSkipPrice(c.id);
        ASSERT_NE(price, nullptr) << c.id;
        EXPECT_EQ(text(price), c.price) << c.id << " " << c.waitSeconds;
    }
    EXPECT_EQ(m->getSkipPrice(ATM_ID), nullptr) << "the machine has no wait";
    EXPECT_EQ(text(GameModel::getRevealPrice()), "1000000000");
}

}  // namespace
}  // namespace modeltest
