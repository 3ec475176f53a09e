/*
 * Checks the pay for time away: the seconds between the saved stamp and the clock, at most eight
 * hours, at half the income per second. The fixture puts its own clock in place, so a test moves
 * time by assigning to clock_. Collecting adds the amount to the score and the total money, moves
 * the stamp to the present and saves. The scene tests take the same path from the first frame or a
 * return from the background to the welcome popup.
 */
#include <filesystem>
#include <string>

#include "app/AppDelegate.h"
#include "data/SaveCodec.h"
#include "data/Settings.h"
#include "engine/Label.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/GameConstants.h"
#include "model/OfflineEarnings.h"
#include "screens/GameScene.h"
#include "screens/ScreenFixture.h"
#include "screens/WelcomeBackPopUp.h"

namespace {

using testenv::num;
using testenv::text;

const std::int64_t T = 1766000000;
const std::int64_t HOUR = 3600;

// Each test starts with a score and total money of 500 and an income of 1000 a second, which makes
// the expected sums easy to work out by hand.
class OfflineEarningsTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OfflineEarnings::takeRequest();
        OfflineEarnings::setClock([this] { return clock_; });
        model_->setScore(num("500"));
        model_->getCounter()->setTotalMoney(num("500"));
        model_->getCounter()->setTotalSpeed(num("1000"));
    }
    void TearDown() override {
        // The clock function holds a pointer to this fixture, so it has to be removed before the
        // fixture is destroyed.
        OfflineEarnings::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // Sets the fields directly because setEnabled(true) would stamp the present clock, and the
    // tests need a stamp of their own choice. Nothing is written to disk here.
    void turnOn(std::int64_t savedAt) {
        Settings& settings = SettingsStore::current();
        settings.offlineEarnings = true;
        settings.savedAt = savedAt;
    }
    // Takes the money from the saved file and not from the model, so it shows what a restart would
    // find.
    std::string savedMoney() {
        SavedGame game;
        EXPECT_TRUE(SaveCodec::parseUserText(savedText(SAVE_USER_FILE), game));
        return game.money;
    }
    bool exists(const char* name) const { return std::filesystem::exists(writable_.file(name)); }

    std::int64_t clock_ = T;
};

// A missing stamp, no time away and a clock behind the stamp each pay nothing. From there each
// second counts, up to the cap of 8 hours.
TEST_F(OfflineEarningsTest, TheTimePaidIsTheTimeSinceTheStampUpToTheCap) {
    const struct {
        std::int64_t savedAt, now, paid;
    } cases[] = {
        {0, T, 0},                           // no stamp yet
        {T, T, 0},                           // no time away
        {T, T - 5 * HOUR, 0},                // the clock went backwards
        {T, T + 90, 90},                     //
        {T, T + 8 * HOUR, 8 * HOUR},         // exactly the cap
        {T, T + 400 * 24 * HOUR, 8 * HOUR},  // a clock moved a year forward
    };
    for (const auto& c : cases)
        EXPECT_EQ(OfflineEarnings::paidSeconds(c.savedAt, c.now), c.paid) << c.savedAt << " " << c.now;
    // 1000 a second for 3601 seconds is 3601000, and half of that is 1800500. For 3 a second over
    // one second the half is 1.5, which is cut to 1.
    EXPECT_EQ(text(OfflineEarnings::amountFor(num("1000"), 3601)), "1800500");
    EXPECT_EQ(text(OfflineEarnings::amountFor(num("3"), 1)), "1");
    EXPECT_EQ(text(OfflineEarnings::amountFor(nullptr, 100)), "0");
}

TEST_F(OfflineEarningsTest, OffByDefaultNothingIsPaidAndNothingIsWritten) {
    // The stamp is five hours old, so the option being off is the only thing that stops a payment.
    SettingsStore::current().savedAt = T - 5 * HOUR;
    const OfflineEarnings::Result result = OfflineEarnings::collect(model_);
    EXPECT_FALSE(result.amount);
    EXPECT_EQ(text(model_->getScore()), "500");
    // An ordinary save must not create the settings file as long as the option is off.
    model_->saveGame();
    EXPECT_FALSE(exists("settings.dat"));
}

TEST_F(OfflineEarningsTest, TimeAwayIsPaidOnceAtHalfTheIncomeAndSavedAtOnce) {
    turnOn(T);
    clock_ = T + HOUR;
    const OfflineEarnings::Result result = OfflineEarnings::collect(model_);
    ASSERT_TRUE(result.amount);
    EXPECT_EQ(result.awaySeconds, HOUR);
    // 3600 seconds at 1000 is 3600000, half of it 1800000. With the 500 from SetUp the score
    // becomes 1800500.
    EXPECT_EQ(text(result.amount), "1800000");
    EXPECT_EQ(text(model_->getScore()), "1800500");
    EXPECT_EQ(text(model_->getCounter()->getTotalMoney()), "1800500");
    // Saved with the moved stamp: a quit right now does not pay the hour again.
    EXPECT_EQ(savedMoney(), "1800500");
    // Forgetting the settings in memory makes the next read come from the file, which proves that
    // the new stamp was stored.
    SettingsStore::forget();
    EXPECT_EQ(SettingsStore::current().savedAt, T + HOUR);
    EXPECT_FALSE(OfflineEarnings::collect(model_).amount);
    EXPECT_EQ(text(model_->getScore()), "1800500");
}

TEST_F(OfflineEarningsTest, MovingTheClockBackAndForthNeverPaysMoreThanTheCap) {
    turnOn(T);
    clock_ = T + 100 * HOUR;  // set far forward
    // Only 8 of the 100 hours are paid, but the stamp moves the whole way to T + 100 hours. The
    // unpaid 92 hours are gone and cannot be collected later.
    EXPECT_EQ(OfflineEarnings::collect(model_).paidSeconds, 8 * HOUR);
    const std::string afterCap = text(model_->getScore());

    clock_ = T + HOUR;  // and back to the real time
    EXPECT_FALSE(OfflineEarnings::collect(model_).amount);
    model_->saveGame();  // an autosave while the clock stands behind the stamp
    // A save never pulls the stamp back. If it did, the clock at T + 60 hours below would count 59
    // hours as new time away.
    EXPECT_EQ(SettingsStore::current().savedAt, T + 100 * HOUR);
    clock_ = T + 60 * HOUR;
    EXPECT_FALSE(OfflineEarnings::collect(model_).amount);
    EXPECT_EQ(text(model_->getScore()), afterCap);

    // Only once the clock passes the furthest time ever seen does the time count again.
    clock_ = T + 100 * HOUR + 10;
    EXPECT_EQ(OfflineEarnings::collect(model_).paidSeconds, 10);
}

TEST_F(OfflineEarningsTest, EverySaveMovesTheStampWhileTheOptionIsOn) {
    turnOn(T);
    clock_ = T + 30;
    model_->saveGame();
    SettingsStore::forget();
    EXPECT_EQ(SettingsStore::current().savedAt, T + 30);
    // Turned on after a long time off, it counts from the moment it is turned on.
    SettingsStore::current().offlineEarnings = false;
    clock_ = T + 50 * HOUR;
    // Switching on sets the stamp to the present, so the 50 hours since the last one earn nothing.
    OfflineEarnings::setEnabled(true);
    EXPECT_EQ(SettingsStore::current().savedAt, T + 50 * HOUR);
}

TEST_F(OfflineEarningsTest, TheGameSceneWelcomesThePlayerBackWithTheTimeAndAmount) {
    model_->setSavedGame(true);
    // The staff's income as the model works it out in the scene's first frame.
    model_->getCharacter(0)->upLevel(model_->getEntityCharacter(0), 40, 0);
    turnOn(T);
    clock_ = T + 2 * HOUR + 5 * 60 + 7;
    GameScene* scene = GameScene::create();
    show(scene);
    step(1.0f / 60);
    WelcomeBackPopUp* welcome = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (!welcome) welcome = dynamic_cast<WelcomeBackPopUp*>(child);
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->isVisible());
    // From one hour on the seconds are left out, here 7, and the minutes are padded to two digits.
    EXPECT_EQ(screentest::textOf(welcome->getAwayLabel()), "You were away for 2 h 05 min");
    const std::string amount = screentest::textOf(welcome->getAmountLabel());
    EXPECT_EQ(amount.rfind("$ ", 0), 0u) << amount;
    welcome->onOk(nullptr);
    EXPECT_FALSE(welcome->isVisible());

    // Back from the background an hour later: paid again for that hour only.
    const std::string before = text(model_->getScore());
    clock_ += HOUR;
    AppDelegate delegate;
    // Coming to the foreground leads to a new payment, which is visible after the next frame. The
    // scene and its popup are the same ones as before.
    delegate.applicationWillEnterForeground();
    step(1.0f / 60);
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_EQ(screentest::textOf(welcome->getAwayLabel()), "You were away for 1 h 00 min");
    // Only a higher score is asked for, since the exact sum depends on the staff's income.
    EXPECT_EQ(model_->getScore()->compare(num(before)), 1);
}

TEST_F(OfflineEarningsTest, WithTheOptionOffNoWelcomeShowsAndTheMoneyStays) {
    model_->setSavedGame(true);
    // The staff give the model an income, so a payment made by mistake would not be hidden by a
    // zero amount.
    model_->getCharacter(0)->upLevel(model_->getEntityCharacter(0), 40, 0);
    SettingsStore::current().savedAt = T;
    clock_ = T + 5 * HOUR;
    GameScene* scene = GameScene::create();
    show(scene);
    const std::string before = text(model_->getScore());
    step(1.0f / 60);
    for (engine::Node* child : scene->getChildren())
        if (auto* welcome = dynamic_cast<WelcomeBackPopUp*>(child)) {
            // The popup may be among the scene's children; it just has to stay hidden.
            EXPECT_FALSE(welcome->isVisible());
        }
    EXPECT_EQ(text(model_->getScore()), before);
    EXPECT_FALSE(exists("settings.dat"));
}

// Needs no fixture, as the text depends on the seconds alone. The units change at a minute and at
// an hour, and a negative time reads as 0 s.
TEST(WelcomeBackText, AwayTimeReadsInHoursMinutesOrSeconds) {
    EXPECT_EQ(WelcomeBackPopUp::awayText(45), "45 s");
    EXPECT_EQ(WelcomeBackPopUp::awayText(12 * 60 + 30), "12 min 30 s");
    EXPECT_EQ(WelcomeBackPopUp::awayText(8 * 3600 + 60), "8 h 01 min");
    EXPECT_EQ(WelcomeBackPopUp::awayText(-3), "0 s");
}

}  // namespace
