// A launch and a short scripted session through the real start-up, the shared notifier, the
// controller and the model on the packaged tables; then a restart on the same writable folder.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "data/MoneyAchievement.h"

namespace {

using play::notAbove;
using play::num;
using play::text;

constexpr float FRAME = 1.0f / 60;

class SessionTest : public play::PlayTest {
protected:
    // Taps once and checks the payment against what the counter said a tap pays before it.
    void tapAndCheckPayment() {
        engine::RefPtr<BigNumber> before = money()->add(0);
        engine::RefPtr<BigNumber> touchMoney = model_->getCounter()->getTouchMoney()->add(0);
        engine::RefPtr<BigNumber> total = model_->getCounter()->getTotalMoney()->add(0);
        engine::RefPtr<BigNumber> touches = model_->getCounter()->getTouchNumbers()->add(0);
        engine::RefPtr<BigNumber> expected = model_->getCounter()->getMoneyPerTouch()->multiplyRationalNumber(
            model_->getCombo()->getCurrentComboInt());
        const int coins = scene_->coinsIn;
        tap();
        ASSERT_EQ(scene_->coinsIn, coins + 1);
        EXPECT_EQ(scene_->lastPayer, FINGER_ID);
        EXPECT_EQ(text(scene_->lastPaid), text(expected));
        EXPECT_EQ(text(money()), text(before->add(expected)));
        EXPECT_EQ(text(model_->getCounter()->getTouchMoney()), text(touchMoney->add(expected)));
        EXPECT_EQ(text(model_->getCounter()->getTotalMoney()), text(total->add(expected)));
        EXPECT_EQ(text(model_->getCounter()->getTouchNumbers()), text(touches->add(1)));
    }
    // Taps every sixth frame (ten taps a second) until the price is affordable.
    void tapUntil(const BigNumber* price, int limit = 100000) {
        for (int i = 0; i < limit && !affordable(price); ++i) {
            tap();
            frames(6, FRAME);
        }
        ASSERT_TRUE(affordable(price)) << "still short of " << text(price) << " with " << text(money());
    }
    // Buys through the controller and checks exactly the price was paid.
    void buyAndCheckPaid(int id, int target, const BigNumber* price) {
        engine::RefPtr<BigNumber> before = money()->add(0);
        engine::RefPtr<BigNumber> paid = price->add(0);
        if (target < 0) {
            post(id, EVT_TYPE_BUTTON);
        } else {
            postFor(id, target);
        }
        EXPECT_EQ(text(money()), text(before->minus(paid))) << "event " << id;
    }
};

TEST_F(SessionTest, TapsHiresLevelsAndUpgradesMoveTheGameAsDesigned) {
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_FALSE(model_->isSavedGame());
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PLAYING);
    EXPECT_EQ(text(money()), "0");
    Finger* finger = model_->getFinger();
    ASSERT_EQ(finger->getLevel(), 1);
    // A new game's finger pays 1 a tap, whatever base the table names.
    EXPECT_EQ(text(finger->getDpt()), "1");
    EXPECT_EQ(text(finger->getCost()),
              text(model_->getFingerInformation()->getBaseCost()->multiplyRationalNumber(1.1)));
    for (int id = 0; id < 9; ++id) {
        SCOPED_TRACE(id);
        ASSERT_NE(model_->getCharacter(id), nullptr);
        EXPECT_EQ(model_->getCharacter(id)->getLevel(), 0);
        EXPECT_EQ(text(model_->getCharacter(id)->getCost()), text(model_->getEntityCharacter(id)->getCost()));
    }

    // The first taps: every one pays what the counter shows, and the first coin unlocks its goal.
    for (int i = 0; i < 30; ++i) {
        tapAndCheckPayment();
        frames(6, FRAME);
    }
    EXPECT_EQ(achievementStatus(0), ACHIEVEMENT_STATUS_UNLOCKED);
    EXPECT_EQ(achievementStatus(33), ACHIEVEMENT_STATUS_LOCKED);
    // Coins live a few seconds and then leave, on the play field and in the physics world.
    frames(int(6.0f / FRAME), FRAME);
    EXPECT_EQ(scene_->coinsOut, scene_->coinsIn);
    EXPECT_EQ(model_->getWorldObjects()->count(), 0u);
    EXPECT_EQ(model_->getWorld()->getObjects().size(), 0u);

    // Hire the grandma: her hire price is paid and her first wait starts.
    Character* grandma = model_->getCharacter(0);
    engine::RefPtr<BigNumber> hirePrice = grandma->getCost();
    tapUntil(hirePrice);
    buyAndCheckPaid(EVT_LEVEL_UP_CHARACTER, 0, hirePrice);
    EXPECT_EQ(grandma->getLevel(), 1);
    EXPECT_FLOAT_EQ(grandma->getTimeToNextUpgrade(), look(0, 0)->getTimeWaiting());
    EXPECT_EQ(model_->getTotalCharactersLevel(), 1);
    EXPECT_LT(hirePrice->compare(grandma->getCost()), 0)
        << "the second level costs " << text(grandma->getCost());
    frames(1, FRAME);
    EXPECT_EQ(achievementStatus(33), ACHIEVEMENT_STATUS_UNLOCKED);

    // Left alone for ten seconds she earns, and all of it reaches the money and her fortune.
    engine::RefPtr<BigNumber> before = money()->add(0);
    engine::RefPtr<BigNumber> touchMoney = model_->getCounter()->getTouchMoney()->add(0);
    frames(int(10.0f / FRAME), FRAME);
    EXPECT_EQ(text(model_->getCounter()->getTouchMoney()), text(touchMoney));
    EXPECT_GT(money()->compare(before), 0);
    EXPECT_EQ(text(money()), text(before->add(grandma->getCharacterMoney())));
    EXPECT_EQ(text(model_->getCounter()->getTotalSpeed()), text(grandma->getMoneyPerSec()));
    EXPECT_GT(grandma->getMoneyPerSec()->compare(play::num("0")), 0);

    // A second level: its price is paid, the hire wait is not restarted, the income rises.
    engine::RefPtr<BigNumber> secondPrice = grandma->getCost();
    engine::RefPtr<BigNumber> speed = model_->getCounter()->getTotalSpeed();
    tapUntil(secondPrice);
    const float wait = grandma->getTimeToNextUpgrade();
    buyAndCheckPaid(EVT_LEVEL_UP_CHARACTER, 0, secondPrice);
    EXPECT_EQ(grandma->getLevel(), 2);
    EXPECT_EQ(text(grandma->getDps()), text(model_->getEntityCharacter(0)->getDps()->multiplyAnElement(2)));
    EXPECT_FLOAT_EQ(grandma->getTimeToNextUpgrade(), wait);
    frames(1, FRAME);
    EXPECT_GT(model_->getCounter()->getTotalSpeed()->compare(speed), 0);

    // The finger's levels up to its first upgrade, bought as each becomes affordable; a tap
    // then pays the new damage.
    FingerUpgrade* strong = fingerStep(1);
    while (finger->getLevel() < strong->getRequiredLevel()) {
        const int level = finger->getLevel();
        engine::RefPtr<BigNumber> price = finger->getCost();
        engine::RefPtr<BigNumber> dpt = finger->getDpt();
        tapUntil(price);
        buyAndCheckPaid(EVT_LEVEL_UP_FINGER, -1, price);
        ASSERT_EQ(finger->getLevel(), level + 1);
        // The bare finger pays one for each of its levels.
        EXPECT_EQ(text(finger->getDpt()), std::to_string(level + 1));
        EXPECT_GT(finger->getCost()->compare(price), 0);
        frames(1, FRAME);
        tapAndCheckPayment();
    }
    // The upgrade waits for the bare finger's time to run out, then it is offered and bought.
    frames(int((fingerStep(0)->getTimeWaiting() + 1) / FRAME), FRAME);
    EXPECT_TRUE(finger->getUpgradeAvailable());
    engine::RefPtr<BigNumber> dpt = finger->getDpt();
    tapUntil(strong->getPrice());
    buyAndCheckPaid(EVT_UPGRADE_FINGER, -1, strong->getPrice());
    EXPECT_EQ(finger->getUpgradeLevel(), 1);
    EXPECT_FLOAT_EQ(finger->getTimeToNextUpgrade(), strong->getTimeWaiting());
    // The first step doubles what a tap pays; with no finger bonus a touch pays just that.
    EXPECT_EQ(text(finger->getDpt()), text(dpt->multiplyAnElement(2)));
    frames(1, FRAME);
    EXPECT_EQ(text(model_->getCounter()->getMoneyPerTouch()), text(finger->getDpt()));
    EXPECT_FALSE(finger->getUpgradeAvailable());
    tapAndCheckPayment();

    // A purchase the money does not cover changes nothing.
    engine::RefPtr<BigNumber> held = money()->add(0);
    model_->setScore(play::num("0")->add(0));
    post(EVT_LEVEL_UP_FINGER, EVT_TYPE_BUTTON);
    postFor(EVT_LEVEL_UP_CHARACTER, 8);
    EXPECT_EQ(finger->getLevel(), strong->getRequiredLevel());
    EXPECT_EQ(model_->getCharacter(8)->getLevel(), 0);
    model_->setScore(held);

    // Money goals met along the way are unlocked, and the ones beyond reach are not: the fortune
    // goals by all money earned, the income goals by the staff's income, the tapping goals by the
    // money taps earned.
    frames(1, FRAME);
    Counter* counter = model_->getCounter();
    const struct {
        int first, last;
        BigNumber* measure;
    } goals[] = {{0, 15, counter->getTotalMoney()},
                 {16, 25, counter->getTotalSpeed()},
                 {26, 32, counter->getTouchMoney()}};
    for (const auto& range : goals) {
        int unlocked = 0;
        for (int i = range.first; i <= range.last; ++i) {
            auto* goal = dynamic_cast<MoneyAchievement*>(
                model_->getAchievements()->getObjectAtIndex<AbstractAchievement>(size_t(i)));
            ASSERT_NE(goal, nullptr) << i;
            SCOPED_TRACE(goal->getName());
            const bool met = notAbove(goal->getObjective(), range.measure);
            unlocked += met;
            EXPECT_EQ(goal->getStatus(), met ? ACHIEVEMENT_STATUS_UNLOCKED : ACHIEVEMENT_STATUS_LOCKED);
        }
        // Each kind's first goal is reached by now, so none of them is measured by nothing.
        EXPECT_GE(unlocked, 1) << "goals " << range.first << " to " << range.last;
    }
}

TEST_F(SessionTest, ARestartAfterTheBackgroundBringsEverythingBack) {
    ASSERT_NO_FATAL_FAILURE(launch());
    Character* grandma = model_->getCharacter(0);
    tapUntil(grandma->getCost());
    postFor(EVT_LEVEL_UP_CHARACTER, 0);
    tapUntil(model_->getFinger()->getCost());
    post(EVT_LEVEL_UP_FINGER, EVT_TYPE_BUTTON);
    tapUntil(model_->getCharacter(1)->getCost());
    postFor(EVT_LEVEL_UP_CHARACTER, 1);
    // Further on the money is given, so the game reaches its first upgrades and bonus quickly:
    // the grandma's first look, the finger's first step and the machine's first bonus.
    const std::string plenty = "1000000000000";
    model_->setScore(money()->add(play::num(plenty)));
    model_->getCounter()->setTotalMoney(model_->getCounter()->getTotalMoney()->add(play::num(plenty)));
    while (grandma->getLevel() < look(0, 1)->getRequiredLevel()) postFor(EVT_LEVEL_UP_CHARACTER, 0);
    while (model_->getFinger()->getLevel() < fingerStep(1)->getRequiredLevel())
        post(EVT_LEVEL_UP_FINGER, EVT_TYPE_BUTTON);
    frames(int((std::max(look(0, 0)->getTimeWaiting(), fingerStep(0)->getTimeWaiting()) + 1) / FRAME), FRAME);
    ASSERT_TRUE(grandma->getUpgradeAvailable());
    ASSERT_TRUE(model_->getAtm()->getBonusAvailable());
    postFor(EVT_UPGRADE_CHARACTER, 0);
    post(EVT_UPGRADE_FINGER, EVT_TYPE_BUTTON);
    post(EVT_BUY_ATM_BONUS, EVT_TYPE_BUTTON);
    ASSERT_EQ(grandma->getUpgradeLevel(), 1);
    ASSERT_EQ(model_->getFinger()->getUpgradeLevel(), 1);
    ASSERT_EQ(model_->getAtm()->getBonusLevel(), 1);
    postFor(EVT_REVEAL_ACHIEVEMENT, 99);
    EXPECT_EQ(achievementStatus(99), ACHIEVEMENT_STATUS_REVEALED);
    // A fortune of late play, far beyond what a machine word holds.
    model_->setScore(money()->add(play::num("123456789012345678901234567890123")));
    // Some play after the last autosave, so only the trip to the background can keep it.
    frames(int(3.0f / FRAME), FRAME);
    for (int i = 0; i < 7; ++i) tap();
    frames(1, FRAME);
    ASSERT_EQ(model_->getCharacter(1)->getLevel(), 1);
    ASSERT_EQ(achievementStatus(33), ACHIEVEMENT_STATUS_UNLOCKED);

    const Snapshot before = snapshot();
    app_->applicationDidEnterBackground();
    ASSERT_NO_FATAL_FAILURE(restart());

    EXPECT_TRUE(model_->isSavedGame());
    const Snapshot after = snapshot();
    EXPECT_EQ(after.values, before.values);
    EXPECT_EQ(after.statuses, before.statuses);

    // Leaving again from the home screen, before play, keeps the game as it was.
    ASSERT_NO_FATAL_FAILURE(restart(false));
    frames(30, FRAME);
    app_->applicationDidEnterBackground();
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(snapshot().values, before.values);
    EXPECT_EQ(snapshot().statuses, before.statuses);

    // The restored game plays on: the staff earn and a tap pays.
    engine::RefPtr<BigNumber> held = money()->add(0);
    frames(int(2.0f / FRAME), FRAME);
    EXPECT_GT(money()->compare(held), 0);
    tapAndCheckPayment();
}

TEST_F(SessionTest, MusicClicksAndTheTripToTheBackground) {
    auto heard = [this](const std::string& what) {
        size_t n = 0;
        for (const auto& call : audio_->calls()) n += call.find(what) != std::string::npos;
        return n;
    };
    auto sound = [](int id) {
        return engine::FileUtils::getInstance()->fullPathForFilename(SoundModel::getSoundFilePath(id));
    };
    ASSERT_NO_FATAL_FAILURE(launch());
    frames(1, FRAME);
    // The packaged music: the home screen's, then the game's once play is pressed.
    ASSERT_FALSE(sound(SOUND_HOME_MUSIC).empty());
    EXPECT_EQ(heard("playBackgroundMusic " + sound(SOUND_HOME_MUSIC) + " loop"), 1u);
    EXPECT_EQ(heard("playBackgroundMusic " + sound(SOUND_GAME_MUSIC) + " loop"), 1u);
    EXPECT_EQ(heard("playEffect " + sound(SOUND_BUTTON)), 1u) << "the play button clicks";

    // Taps are not buttons: they ring up coins but click nothing. A purchase clicks once.
    audio_->clearCalls();
    for (int i = 0; i < 3; ++i) {
        tap();
        frames(1, FRAME);
    }
    EXPECT_EQ(heard("playEffect " + sound(SOUND_BUTTON)), 0u);
    EXPECT_GE(heard("playEffect " + sound(SOUND_COIN_APPEAR)), 1u);
    post(EVT_OPEN_UPGRADE_BOARD, EVT_TYPE_BUTTON);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_UPGRADE_BOARD);
    post(EVT_RESUME_PLAY, EVT_TYPE_BUTTON);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PLAYING);
    frames(1, FRAME);
    EXPECT_EQ(heard("playEffect " + sound(SOUND_BUTTON)), 2u);

    // A delayed event waits for its time in the frames, and is delivered once.
    scene_->notify(EVT_OPEN_PAUSE_MENU, EVT_TYPE_BUTTON, nullptr, 1.0f, nullptr);
    frames(int(0.5f / FRAME), FRAME);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PLAYING);
    frames(int(0.6f / FRAME), FRAME);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
    post(EVT_RESUME_PLAY, EVT_TYPE_BUTTON);
    frames(20, FRAME);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PLAYING);

    // In the background nothing moves; back in front the game goes on.
    const double played = model_->getCounter()->getTimePlay();
    app_->applicationDidEnterBackground();
    frames(30, FRAME);
    EXPECT_DOUBLE_EQ(model_->getCounter()->getTimePlay(), played);
    app_->applicationWillEnterForeground();
    frames(30, FRAME);
    EXPECT_NEAR(model_->getCounter()->getTimePlay(), played + 30 * FRAME, 1e-3);
    EXPECT_EQ(heard("resumeBackgroundMusic"), 1u);
}

}  // namespace
