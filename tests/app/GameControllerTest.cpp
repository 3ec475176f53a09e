#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GameRestart.h"
#include "data/AbstractAchievement.h"
#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "data/SaveBundle.h"
#include "data/SaveCodec.h"
#include "data/SaveReport.h"
#include "engine/Dictionary.h"
#include "engine/Scene.h"
#include "engine/Value.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/FingerEffect.h"
#include "model/GameConstants.h"
#include "model/GameListener.h"
#include "model/NotificationListener.h"
#include "model/UpgradeListener.h"
#include "orbix/OXEventNotifier.h"
#include "screens/RestoreLayer.h"
#include "screens/SettingsLayer.h"
#include "text/Translations.h"

namespace {

using apptest::num;
using apptest::text;

// Hears the model's news the way a screen does.
class Screen : public engine::Ref {
public:
    bool init() { return true; }
    void onChangeCharacter(engine::Ref*) { ++changes; }
    void onUpgradeAtmFace(engine::Ref*) { ++faces; }
    // The argument is cast without a check, so this may be bound only to news that carries an
    // Integer.
    void onRemoveNotification(engine::Ref* arg) {
        removed.push_back(static_cast<engine::Integer*>(arg)->getValue());
    }
    // The effect arrives inside a dictionary under the key "effect". Only its position is copied,
    // so the effect itself need not outlive the call.
    void onEffectAppear(engine::Ref* arg) {
        auto* effect = static_cast<engine::Dictionary*>(arg)->getObjectForKey<FingerEffect>("effect");
        effects.push_back(effect->getPosition());
    }
    int changes = 0;
    int faces = 0;
    std::vector<int> removed;
    std::vector<engine::Vec2> effects;
};

class GameControllerTest : public apptest::AppTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it puts the resources, the recording player and the
        // recording analytics in place before the model and controller are made.
        AppTest::SetUp();
        model_ = GameModel::getInstance();
        controller_ = GameController::create();
    }
    // The tear-down has deleted the pool by now, so this reference is normally the last one, and
    // the controller goes before the notifier it is registered with.
    void releaseApp() override { controller_ = nullptr; }
    // A fresh model and controller; the old controller's handlers go with the old notifier.
    void restart() {
        // The pool may still hold the old controller, so dropping this reference need not destroy
        // it. Destroying the application as well makes sure its handlers hear nothing more.
        controller_ = nullptr;
        orbix::OXApplication::destroyInstance();
        GameModel::destroyInstance();
        // The old pointer dangles once the instance is destroyed, so it has to be fetched again
        // before the new controller is used.
        model_ = GameModel::getInstance();
        controller_ = GameController::create();
    }

public:
    // These helpers are public because the purchase table calls them through a GameControllerTest
    // pointer, and a derived test class may not reach protected members that way.
    void post(int id, int type, void* arg = nullptr) { controller_->notify(id, type, nullptr, 0, arg); }
    void postWith(int id, int value) { post(id, EVT_TYPE_BUTTON, engine::Integer::create(value)); }
    // Amounts are given as text because several tests use more money than a built-in integer can
    // hold, such as ninety nines.
    void setMoney(const std::string& amount) { model_->setScore(num(amount)); }
    std::string money() { return text(model_->getScore()); }

protected:
    EntityCharacterAvatar* avatarOf(int id, int step) {
        return model_->getEntityCharacter(id)->getAvatars()->getObjectAtIndex<EntityCharacterAvatar>(
            size_t(step));
    }

    GameModel* model_ = nullptr;
    // This reference keeps the controller alive; one that nobody holds goes with its autorelease
    // pool, as AReleasedControllerLeavesNoHandlerBehind shows.
    engine::RefPtr<GameController> controller_;
};

// One purchase: how to make it possible, its price, how to ask for it, and whether it happened.
struct Purchase {
    const char* name;
    std::function<void(GameModel*)> prepare;
    // For levels, upgrades and bonuses this is the model's own price object; for skips it is a
    // number made by the test, because the event carries the price.
    std::function<BigNumber*(GameModel*)> price;
    std::function<void(GameControllerTest*, BigNumber* price)> ask;
    std::function<bool(GameModel*)> bought;
    // Skips hand their price over with one reference; the dictionary of the event keeps another.
    bool handsOverPrice = false;
};

// Gives the price shifted by delta without changing the price itself, which the test reads again
// later. A price of 4321 gives 4320 for -1 and 5321 for 1000.
BigNumber* plus(BigNumber* price, int delta) {
    if (delta >= 0) return price->add(delta);
    return price->minus(num(std::to_string(-delta)));
}

// Seven purchases are each tried with three amounts of money, 21 rounds in all, each on a fresh
// model.
TEST_F(GameControllerTest, EveryPurchaseNeedsThePriceAndBuysWithExactOrAmpleMoney) {
    // Builds the argument of a skip event. The price ends up with two extra references, one owned
    // by the dictionary and one that the controller has to release.
    auto skipArg = [](BigNumber* price, int id) {
        engine::Dictionary* params = engine::Dictionary::create();
        params->setObject(price, "price");
        params->setObject(engine::Integer::create(id), "id");
        price->retain();  // handed over to the controller
        return params;
    };
    const Purchase purchases[] = {
        {"finger level", [](GameModel*) {}, [](GameModel* m) { return m->getFinger()->getCost(); },
         [](GameControllerTest* t, BigNumber*) { t->post(EVT_LEVEL_UP_FINGER, EVT_TYPE_BUTTON); },
         [](GameModel* m) { return m->getFinger()->getLevel() == 2; }},
        {"finger upgrade",
         [](GameModel* m) {
             // A new finger stands at upgrade 0, so the next one for sale is entry 1 of the list.
             auto* next = m->getFingerInformation()->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(1);
             // Reaching the required level leaves money as the only thing that can refuse the
             // purchase. The last two arguments are the upgrade level and the staff's total level.
             m->getFinger()->upLevel(m->getFingerInformation(), std::max(1, next->getRequiredLevel()), 0, 0);
         },
         [](GameModel* m) {
             return m->getFingerInformation()
                 ->getUpgradeInfo()
                 ->getObjectAtIndex<FingerUpgrade>(1)
                 ->getPrice();
         },
         [](GameControllerTest* t, BigNumber*) { t->post(EVT_UPGRADE_FINGER, EVT_TYPE_BUTTON); },
         [](GameModel* m) {
             auto* next = m->getFingerInformation()->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(1);
             // A bought upgrade both raises the upgrade level and starts the wait given by the
             // entry just bought.
             return m->getFinger()->getUpgradeLevel() == 1 &&
                    m->getFinger()->getTimeToNextUpgrade() == next->getTimeWaiting();
         }},
        {"machine bonus", [](GameModel*) {},
         [](GameModel* m) {
             return m->getAtmInformation()->getBonusInfo()->getObjectAtIndex<AtmBonus>(1)->getPrice();
         },
         [](GameControllerTest* t, BigNumber*) { t->post(EVT_BUY_ATM_BONUS, EVT_TYPE_BUTTON); },
         [](GameModel* m) { return m->getAtm()->getBonusLevel() == 1; }},
        {"character level", [](GameModel*) {}, [](GameModel* m) { return m->getCharacter(3)->getCost(); },
         [](GameControllerTest* t, BigNumber*) { t->postWith(EVT_LEVEL_UP_CHARACTER, 3); },
         [](GameModel* m) { return m->getCharacter(3)->getLevel() == 1; }},
        {"character upgrade",
         [](GameModel* m) {
             auto* next = m->getEntityCharacter(3)->getAvatars()->getObjectAtIndex<EntityCharacterAvatar>(1);
             // Same preparation as for the finger, but a character's level takes no staff total.
             m->getCharacter(3)->upLevel(m->getEntityCharacter(3), std::max(1, next->getRequiredLevel()), 0);
         },
         [](GameModel* m) {
             return m->getEntityCharacter(3)
                 ->getAvatars()
                 ->getObjectAtIndex<EntityCharacterAvatar>(1)
                 ->getPrice();
         },
         [](GameControllerTest* t, BigNumber*) { t->postWith(EVT_UPGRADE_CHARACTER, 3); },
         [](GameModel* m) {
             auto* next = m->getEntityCharacter(3)->getAvatars()->getObjectAtIndex<EntityCharacterAvatar>(1);
             return m->getCharacter(3)->getUpgradeLevel() == 1 &&
                    m->getCharacter(3)->getTimeToNextUpgrade() == next->getTimeWaiting();
         }},
        {"finger skip", [](GameModel* m) { m->getFinger()->setTimeToNextUpgrade(300); },
         [](GameModel*) { return num("4321"); },
         [&](GameControllerTest* t, BigNumber* p) {
             // The id in the argument tells the controller whose wait to end; FINGER_ID stands for
             // the finger, other values for a character.
             t->post(EVT_SKIP_FINGER_WAIT, EVT_TYPE_BUTTON, skipArg(p, FINGER_ID));
         },
         [](GameModel* m) { return m->getFinger()->getTimeToNextUpgrade() == 0; }, true},
        {"character skip", [](GameModel* m) { m->getCharacter(6)->setTimeToNextUpgrade(300); },
         [](GameModel*) { return num("98765"); },
         [&](GameControllerTest* t, BigNumber* p) {
             t->post(EVT_SKIP_CHARACTER_WAIT, EVT_TYPE_BUTTON, skipArg(p, 6));
         },
         [](GameModel* m) { return m->getCharacter(6)->getTimeToNextUpgrade() == 0; }, true},
    };
    // The delta is relative to the price: one short, exact, and 1000 to spare.
    const struct {
        int delta;
        bool buys;
    } monies[] = {{-1, false}, {0, true}, {1000, true}};

    for (const Purchase& purchase : purchases) {
        for (const auto& funds : monies) {
            SCOPED_TRACE(std::string(purchase.name) + " with price + " + std::to_string(funds.delta));
            restart();
            purchase.prepare(model_);
            // Holding the price keeps it alive for the reference count below, whatever the
            // controller releases.
            engine::RefPtr<BigNumber> price = purchase.price(model_);
            // A price of zero would make the case of one too little meaningless.
            ASSERT_FALSE(price->equalToZero());
            // Going through text gives the model a number of its own, so paying cannot change the
            // price object or its reference count.
            setMoney(text(plus(price, funds.delta)));
            const long heldBefore = long(price->getReferenceCount());
            purchase.ask(this, price);
            EXPECT_EQ(purchase.bought(model_), funds.buys);
            // After a purchase only the delta is left, "0" or "1000"; after a refusal the money is
            // still the price less one.
            EXPECT_EQ(money(), funds.buys ? std::to_string(funds.delta) : text(plus(price, funds.delta)));
            // The poster's reference is given up exactly once, paid or not.
            if (purchase.handsOverPrice) {
                // If the count was n, posting raises it to n + 2 and the controller's release
                // brings it to n + 1. The dictionary still waits in the autorelease pool with its
                // reference. A result of n + 2 would be a leak, n a double release.
                EXPECT_EQ(long(price->getReferenceCount()), heldBefore + 1);
            }
        }
    }
}

// With money to spare, an upgrade below its required level or past the end of its list, and a
// machine bonus past the last one, buy nothing.
TEST_F(GameControllerTest, UpgradesBelowTheirLevelOrPastTheirListBuyNothing) {
    const struct {
        const char* name;
        std::function<void(GameModel*)> prepare;
        int event;
        // A value of -1 marks an event that takes no character and is posted without an argument.
        int character;
        std::function<int(GameModel*)> upgradeLevel;
    } cases[] = {
        {"finger below level",
         [](GameModel* m) {
             auto* next = m->getFingerInformation()->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(1);
             // One level short of the requirement, the closest case that must still be refused.
             m->getFinger()->upLevel(m->getFingerInformation(), next->getRequiredLevel() - 1, 0, 0);
         },
         EVT_UPGRADE_FINGER, -1, [](GameModel* m) { return m->getFinger()->getUpgradeLevel(); }},
        {"finger at its last upgrade",
         [](GameModel* m) {
             const int last = int(m->getFingerInformation()->getUpgradeInfo()->count()) - 1;
             // The huge level takes the level requirement out of play, so only the end of the list
             // can refuse. With six entries the finger would stand at 5, and entry 6 does not
             // exist.
             m->getFinger()->upLevel(m->getFingerInformation(), 100000, last, 0);
         },
         EVT_UPGRADE_FINGER, -1, [](GameModel* m) { return m->getFinger()->getUpgradeLevel(); }},
        {"character below level",
         [](GameModel* m) {
             auto* next = m->getEntityCharacter(5)->getAvatars()->getObjectAtIndex<EntityCharacterAvatar>(1);
             m->getCharacter(5)->upLevel(m->getEntityCharacter(5), next->getRequiredLevel() - 1, 0);
         },
         EVT_UPGRADE_CHARACTER, 5, [](GameModel* m) { return m->getCharacter(5)->getUpgradeLevel(); }},
        {"character at its last upgrade",
         [](GameModel* m) {
             const int last = int(m->getEntityCharacter(5)->getAvatars()->count()) - 1;
             m->getCharacter(5)->upLevel(m->getEntityCharacter(5), 100000, last);
         },
         EVT_UPGRADE_CHARACTER, 5, [](GameModel* m) { return m->getCharacter(5)->getUpgradeLevel(); }},
        {"machine at its last bonus",
         [](GameModel* m) {
             m->getAtm()->setBonusLevel(int(m->getAtmInformation()->getBonusInfo()->count()) - 1);
         },
         EVT_BUY_ATM_BONUS, -1, [](GameModel* m) { return m->getAtm()->getBonusLevel(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.prepare(model_);
        // Read after the preparation, because the cases at the end of a list do not start from
        // upgrade 0.
        const int before = c.upgradeLevel(model_);
        const std::string plenty(90, '9');
        setMoney(plenty);
        if (c.character >= 0) {
            postWith(c.event, c.character);
        } else {
            post(c.event, EVT_TYPE_BUTTON);
        }
        EXPECT_EQ(c.upgradeLevel(model_), before);
        EXPECT_EQ(money(), plenty);
    }
}

// The game scene swaps the machine's picture only when it hears of a bought bonus.
TEST_F(GameControllerTest, OnlyABoughtMachineBonusSwapsTheMachinesFace) {
    engine::RefPtr<Screen> scene = engine::createObject<Screen>();
    GameListener* listener = GameListener::create();
    listener->setHandlerObj(scene);
    listener->setUpgradeAtmFace(listenerCallback(&Screen::onUpgradeAtmFace));
    model_->addListener(listener);
    // The refused purchase comes first, so a message sent without a sale would already show in the
    // count.
    setMoney("0");
    post(EVT_BUY_ATM_BONUS, EVT_TYPE_BUTTON);
    EXPECT_EQ(scene->faces, 0);
    setMoney(std::string(90, '9'));
    post(EVT_BUY_ATM_BONUS, EVT_TYPE_BUTTON);
    EXPECT_EQ(model_->getAtm()->getBonusLevel(), 1);
    EXPECT_EQ(scene->faces, 1);
}

TEST_F(GameControllerTest, HiringStartsTheUpgradeWaitAndLaterLevelsLeaveIt) {
    setMoney(std::string(60, '9'));
    postWith(EVT_LEVEL_UP_CHARACTER, 0);
    Character* grandma = model_->getCharacter(0);
    ASSERT_EQ(grandma->getLevel(), 1);
    // Hiring takes the wait from entry 0, the look the character starts with, whereas buying an
    // upgrade takes it from the entry bought.
    EXPECT_EQ(grandma->getTimeToNextUpgrade(), avatarOf(0, 0)->getTimeWaiting());
    // Seven is a marker: if the next level restarted the wait, it would be overwritten.
    grandma->setTimeToNextUpgrade(7);
    postWith(EVT_LEVEL_UP_CHARACTER, 0);
    EXPECT_EQ(grandma->getLevel(), 2);
    EXPECT_EQ(grandma->getTimeToNextUpgrade(), 7);
    // The finger's damage follows the staff's total level.
    Finger* expected = Finger::create();
    // A separate finger at level 1 and upgrade 0 is given a staff total of 2, the two levels just
    // bought, and its damage must match the model's.
    expected->upLevel(model_->getFingerInformation(), 1, 0, 2);
    EXPECT_EQ(text(model_->getFinger()->getDpt()), text(expected->getDpt()));
}

TEST_F(GameControllerTest, HiringTheGameDesignerIsReportedOnceWithThePlayTime) {
    setMoney(std::string(60, '9'));
    model_->getCounter()->setTimePlay(1234.5);
    postWith(EVT_LEVEL_UP_CHARACTER, 8);
    // Neither a second level of character 8 nor the hiring of another character may add a report.
    postWith(EVT_LEVEL_UP_CHARACTER, 8);
    postWith(EVT_LEVEL_UP_CHARACTER, 7);
    EXPECT_EQ(model_->getCharacter(8)->getLevel(), 2);
    // The play time is written with six decimals, so 1234.5 appears as 1234.500000.
    EXPECT_EQ(analytics_->calls(), (std::vector<std::string>{"logEvent GameDev Time=1234.500000"}));
}

TEST_F(GameControllerTest, RevealingAnAchievementAlwaysSavesTheStatuses) {
    auto status = [this](int i) {
        return model_->getAchievements()->getObjectAtIndex<AbstractAchievement>(size_t(i))->getStatus();
    };
    setMoney("999999999");
    postWith(EVT_REVEAL_ACHIEVEMENT, 3);
    EXPECT_EQ(status(3), 0);
    EXPECT_EQ(money(), "999999999");
    EXPECT_EQ(savedText("statusAchievement.dat").substr(0, 24), "{\"achievements\": [0,\n0,\n");

    setMoney("1000000005");
    postWith(EVT_REVEAL_ACHIEVEMENT, 3);
    EXPECT_EQ(status(3), 1);
    EXPECT_EQ(money(), "5");
    EXPECT_EQ(savedText("statusAchievement.dat").substr(0, 28), "{\"achievements\": [0,\n0,\n0,\n1");

    // An unlocked achievement is not set back, nor paid for again.
    model_->getAchievements()->getObjectAtIndex<AbstractAchievement>(4)->setStatus(2);
    setMoney("2000000000");
    postWith(EVT_REVEAL_ACHIEVEMENT, 4);
    EXPECT_EQ(status(4), 2);
    EXPECT_EQ(money(), "2000000000");

    setMoney(GameModel::REVEAL_PRICE);
    postWith(EVT_REVEAL_ACHIEVEMENT, 6);
    EXPECT_EQ(status(6), 1);
    EXPECT_EQ(money(), "0");
}

TEST_F(GameControllerTest, ClearingANotificationClearsThatTargetsFlagAndTellsTheBoard) {
    engine::RefPtr<Screen> board = engine::createObject<Screen>();
    NotificationListener* listener = NotificationListener::create();
    listener->setHandlerObj(board);
    listener->setRemoveNotification(listenerCallback(&Screen::onRemoveNotification));
    model_->addListener(listener);
    // Each row pairs a target id with the setter and getter of its flag. The machine and the
    // finger have ids of their own; a plain number is a character.
    const struct {
        int target;
        std::function<void(bool)> set;
        std::function<bool()> get;
    } cases[] = {
        {ATM_ID, [this](bool v) { model_->getAtm()->setHasNotiBonus(v); },
         [this] { return model_->getAtm()->getHasNotiBonus(); }},
        {FINGER_ID, [this](bool v) { model_->getFinger()->setHasNoti(v); },
         [this] { return model_->getFinger()->getHasNoti(); }},
        {4, [this](bool v) { model_->getCharacter(4)->setHasNoti(v); },
         [this] { return model_->getCharacter(4)->getHasNoti(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // All flags are raised again for each case, since the previous one cleared its own, and a
        // controller that clears too much is then caught.
        for (const auto& other : cases) other.set(true);
        post(EVT_CLEAR_NOTIFICATION, EVT_TYPE_SYSTEM, engine::Integer::create(c.target));
        for (const auto& other : cases) EXPECT_EQ(other.get(), other.target != c.target);
        EXPECT_EQ(board->removed.back(), c.target);
    }
    // Three events give three messages, so none was sent twice.
    EXPECT_EQ(board->removed.size(), 3u);
}

TEST_F(GameControllerTest, BoardButtonsSetTheGameStateAndAvatarsTellTheBoard) {
    engine::RefPtr<Screen> board = engine::createObject<Screen>();
    UpgradeListener* listener = UpgradeListener::create();
    listener->setHandlerObj(board);
    listener->setChangeCharacter(listenerCallback(&Screen::onChangeCharacter));
    model_->addListener(listener);
    // The state is set beforehand to show that changing the character tells the board but leaves
    // the game state alone.
    model_->setGameState(GAME_STATE_UPGRADE_BOARD);
    post(EVT_CHANGE_CHARACTER, EVT_TYPE_BUTTON);
    EXPECT_EQ(board->changes, 1);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_UPGRADE_BOARD);

    const struct {
        int event;
        int state;
    } cases[] = {
        {EVT_OPEN_UPGRADE_BOARD, GAME_STATE_UPGRADE_BOARD},
        {EVT_OPEN_PAUSE_MENU, GAME_STATE_PAUSE_MENU},
        {EVT_OPEN_ACHIEVEMENT_BOARD, GAME_STATE_ACHIEVEMENT_BOARD},
        {EVT_OPEN_STATISTICS_BOARD, GAME_STATE_STATISTICS_BOARD},
        {EVT_OPEN_NUMBER_LEGEND, GAME_STATE_NUMBER_LEGEND},
        {EVT_OPEN_OPTIONS, GAME_STATE_OPTIONS},
        {EVT_RESUME_PLAY, GAME_STATE_PLAYING},
    };
    for (const auto& c : cases) {
        post(c.event, EVT_TYPE_BUTTON);
        EXPECT_EQ(model_->getGameState(), c.state) << "event " << c.event;
    }
}

TEST_F(GameControllerTest, TapsPayAndThrowTheirEffectWherePosted) {
    model_->initialize();
    engine::RefPtr<Screen> scene = engine::createObject<Screen>();
    GameListener* listener = GameListener::create();
    listener->setHandlerObj(scene);
    listener->setEffectAppear(listenerCallback(&Screen::onEffectAppear));
    model_->addListener(listener);
    model_->getFinger()->setUpgradeLevel(1);

    post(EVT_HIT_ATM, EVT_TYPE_SYSTEM);
    // The event carries only the address of this local, so the point must be used before post
    // returns.
    engine::Vec2 touch(321, 123);
    post(EVT_HIT_EFFECT, EVT_TYPE_HIT, &touch);
    // The two events split the work of one tap: the count stays at 1 although both were posted.
    EXPECT_EQ(text(model_->getCounter()->getTouchNumbers()), "1");
    EXPECT_NE(money(), "0");
    ASSERT_EQ(scene->effects.size(), 1u);
    EXPECT_EQ(scene->effects[0].x, 321);
    EXPECT_EQ(scene->effects[0].y, 123);
}

// The click is queued by the second handler, so it follows whatever the branch queued.
TEST_F(GameControllerTest, ButtonEventsClickAfterTheirBranchAndOthersStaySilent) {
    // Discards whatever the set-up queued, so that the counts below cover the start event alone.
    soundsPlayed();
    post(EVT_START_GAME, EVT_TYPE_BUTTON);
    // The queue keeps its order: the music asked for by the event's own branch comes first, then
    // the click.
    const std::vector<std::string> sounds = soundsPlayed();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NE(sounds[0].find("playBackgroundMusic"), std::string::npos);
    EXPECT_NE(sounds[0].find("sound-1."), std::string::npos);
    EXPECT_NE(sounds[1].find("playEffect"), std::string::npos);
    EXPECT_NE(sounds[1].find("sound-13."), std::string::npos);

    model_->initialize();
    engine::Vec2 touch(10, 10);
    post(EVT_HIT_ATM, EVT_TYPE_SYSTEM);
    post(EVT_CLEAR_NOTIFICATION, EVT_TYPE_SYSTEM, engine::Integer::create(2));
    post(EVT_HIT_EFFECT, EVT_TYPE_HIT, &touch);
    // These events may queue other sounds; only the button's click is ruled out.
    for (const std::string& call : soundsPlayed())
        EXPECT_EQ(call.find("sound-13."), std::string::npos) << call;
}

// The notifier does not own its handlers' targets, so a controller that goes must take its
// handlers with it; an event posted afterwards reaches only the controllers still alive.
TEST_F(GameControllerTest, AReleasedControllerLeavesNoHandlerBehind) {
    // This is the notifier's own list, so its count can be read again as controllers come and go.
    // The fixture's controller is already in it.
    engine::Array* handlers =
        orbix::OXApplication::getInstance()->getSharedEventNotifier()->getEventHandlerList();
    const size_t before = handlers->count();
    {
        // The new controller is held by this pool alone, so closing the block destroys it.
        engine::ScopedAutoreleasePool pool;
        GameController::create();
        // A controller registers two handlers, one that acts on the event and one that adds the
        // button click.
        EXPECT_EQ(handlers->count(), before + 2);
    }
    EXPECT_EQ(handlers->count(), before);
    // The fixture's controller must still answer, which shows that only the released one's
    // handlers were removed.
    post(EVT_OPEN_OPTIONS, EVT_TYPE_BUTTON);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_OPTIONS);
}

TEST_F(GameControllerTest, ScenesComeFromTheirMakersWithTheirMusic) {
    engine::RefPtr<engine::Scene> home = engine::Scene::create();
    engine::RefPtr<engine::Scene> game = engine::Scene::create();
    GameController::setHomeSceneMaker([&] { return home.get(); });
    GameController::setGameSceneMaker([&] { return game.get(); });
    post(EVT_SHOW_HOME, EVT_TYPE_SYSTEM);
    // With no scene running yet, home becomes the running scene at once.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), home.get());
    std::vector<std::string> sounds = soundsPlayed();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0].find("sound-2."), std::string::npos);
    post(EVT_START_GAME, EVT_TYPE_BUTTON);
    // Home is already running here and the test steps no frame, so the game scene is still waiting
    // as the next one.
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), game.get());
}

}  // namespace

namespace {

// What the controller says of an import or a restore is in the player's language, the messages of
// the save files' code translated part by part (a parser's reason inside a refusal too), while the
// tools, which share that code, keep getting English.
TEST_F(GameControllerTest, SaveReportsComeInThePlayersLanguage) {
    GameRestart::setHandler([] {});
    const std::string notAGame = SaveBundle::encode({{SAVE_USER_FILE, "[1, 2]"}});
    const std::string fromV7 = "CASHCLICKER-SAVE-7.0badc0de.AAAA";
    const std::string good = SaveBundle::encode({{SAVE_USER_FILE, SaveCodec::buildUserText(SavedGame())}});
    const struct {
        Language language;
        const char* what;
        std::function<void(GameControllerTest*)> ask;
        const char* said;
    } cases[] = {
        {Language::DE, "another version",
         [&](GameControllerTest* t) {
             t->post(EVT_IMPORT_SAVE, EVT_TYPE_BUTTON, const_cast<std::string*>(&fromV7));
         },
         "Dieser Spielstand-Text stammt aus einer anderen Version des Spiels (7)."},
        {Language::DE, "no game inside",
         [&](GameControllerTest* t) {
             t->post(EVT_IMPORT_SAVE, EVT_TYPE_BUTTON, const_cast<std::string*>(&notAGame));
         },
         "Dieser Spielstand-Text enthält keinen lesbaren Spielstand (seine user.dat ist kein Spielstand: sie "
         "ist "
         "kein JSON-Objekt)."},
        {Language::RU, "no game inside",
         [&](GameControllerTest* t) {
             t->post(EVT_IMPORT_SAVE, EVT_TYPE_BUTTON, const_cast<std::string*>(&notAGame));
         },
         "В этом тексте сохранения нет читаемой игры (его user.dat — не сохранённая игра: это не объект "
         "JSON)."},
        {Language::EN, "no game inside",
         [&](GameControllerTest* t) {
             t->post(EVT_IMPORT_SAVE, EVT_TYPE_BUTTON, const_cast<std::string*>(&notAGame));
         },
         "This save text holds no readable saved game (its user.dat is no saved game: it is not a JSON "
         "object)."},
        {Language::FR, "an unknown backup",
         [](GameControllerTest* t) {
             std::string name = "day-20270101-000000.txt";
             t->post(EVT_RESTORE_SNAPSHOT, EVT_TYPE_BUTTON, &name);
         },
         "Il n'y a pas de copie day-20270101-000000.txt\u00a0; rien n'a été modifié."},
        {Language::ES, "a good save",
         [&](GameControllerTest* t) {
             t->post(EVT_IMPORT_SAVE, EVT_TYPE_BUTTON, const_cast<std::string*>(&good));
         },
         "Importada; la partida anterior se guarda en cash-clicker-backup.txt. El juego vuelve a empezar con "
         "la "
         "partida importada."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Languages::code(c.language)) + ": " + c.what);
        ASSERT_TRUE(Translations::getInstance()->setLanguage(c.language));
        const int before = SaveReport::count();
        c.ask(this);
        EXPECT_EQ(SaveReport::count(), before + 1);
        EXPECT_EQ(SaveReport::text(), c.said);
        // Only the save that was taken starts the game again.
        EXPECT_EQ(GameRestart::isPending(), c.language == Language::ES);
        SaveCodec::holdSaves(false);
    }

    // Read-only, nothing is imported, and it says so.
    Translations::getInstance()->setLanguage(Language::DE);
    SaveCodec::setReadOnly(true);
    post(EVT_IMPORT_SAVE, EVT_TYPE_BUTTON, const_cast<std::string*>(&good));
    SaveCodec::setReadOnly(false);
    EXPECT_EQ(SaveReport::text(), "Dieses Spiel läuft schreibgeschützt: Hier lässt sich nichts importieren.");

    // The tools' way in, whatever language the game speaks.
    SaveBundle::Files files;
    std::string english;
    EXPECT_FALSE(SaveBundle::decode(notAGame, files, english));
    EXPECT_EQ(english,
              "This save text holds no readable saved game (its user.dat is no saved game: it is not a JSON "
              "object).");
    GameRestart::setHandler(nullptr);
    Translations::destroyInstance();
}

}  // namespace
