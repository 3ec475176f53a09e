/*
 * Runs the game from launch to play inside a test and lets the test act as the player. PlayTest
 * starts the AppDelegate, posts events through a view and steps the director; each frame then
 * reaches PlayScene, which steps the GameModel and records the coins the model reports. Tests read
 * the outcome from the model, the scene's counts and the recording audio player, analytics and
 * host. A restart tears all of this down and launches again on the same files, and two snapshots
 * compared show what survived.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameController.h"
#include "bridge/Analytics.h"
#include "bridge/HostBridge.h"
#include "data/AbstractAchievement.h"
#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "engine/AudioPlayer.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Value.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Combo.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameListener.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "orbix/OXApplication.h"
#include "orbix/OXView.h"
#include "sound/SoundModel.h"
#include "support/Numbers.h"
#include "support/TestEnv.h"
#include "world/PhysicsWorld.h"

namespace play {

using testenv::num;
using testenv::text;

// a <= b
inline bool notAbove(const BigNumber* a, const BigNumber* b) {
    return a->compare(b) <= 0;
}

// Stands in for the game's screens: a scene that steps the model every frame, posts events
// through its view part as the real screens do, and hears the play field's news.
class PlayScene : public engine::Scene, public orbix::OXView {
public:
    static PlayScene* create() { return engine::createObject<PlayScene>(); }
    bool init() override {
        if (!engine::Scene::init()) return false;
        // The counts below come from the model's own news, so they show what it paid out and not
        // merely what a test posted.
        GameListener* listener = GameListener::create();
        listener->setHandlerObj(this);
        listener->setCoinAppear(listenerCallback(&PlayScene::onCoinAppear));
        listener->setCoinOut(listenerCallback(&PlayScene::onCoinOut));
        GameModel::getInstance()->addListener(listener);
        scheduleUpdate();
        return true;
    }
    // The game's time moves only while this scene runs: the plain home scene made in SetUp does
    // not step the model.
    void update(float dt) override {
        GameModel::getInstance()->update(dt);
        ++frames;
    }
    // The news is a dictionary with the sum under "amount" and the payer under "id"; a tap's coin
    // carries FINGER_ID.
    void onCoinAppear(engine::Ref* arg) {
        auto* news = static_cast<engine::Dictionary*>(arg);
        ++coinsIn;
        lastPaid = news->getObjectForKey<BigNumber>("amount");
        paidTotal = paidTotal->add(lastPaid);
        lastPayer = news->getObjectForKey<engine::Integer>("id")->getValue();
    }
    void onCoinOut(engine::Ref*) { ++coinsOut; }

    int frames = 0;
    int coinsIn = 0;
    int coinsOut = 0;
    engine::RefPtr<BigNumber> lastPaid;
    // Everything the coins of this scene brought in.
    engine::RefPtr<BigNumber> paidTotal = num("0");
    // Stays -1 until the first coin appears.
    int lastPayer = -1;
};

// The real start-up on the packaged resources, with a recording audio player and host, and a
// restart that drops every singleton the way a new process would start without them.
class PlayTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installPlatform();
        GameController::setHomeSceneMaker([] { return engine::Scene::create(); });
        // The scene is kept in scene_ as well as handed to the director, so a test can read its
        // counts.
        GameController::setGameSceneMaker([this] {
            scene_ = PlayScene::create();
            return scene_.get();
        });
    }
    void TearDown() override {
        shutDown();
        // The game scene maker captures this fixture, so it must not outlive the test.
        GameController::setHomeSceneMaker(nullptr);
        GameController::setGameSceneMaker(nullptr);
        EngineTest::TearDown();
    }
    void installPlatform() {
        auto player = std::make_unique<engine::RecordingAudioPlayer>();
        // Taken before the move, which gives the player away; the pointer is good until shutDown
        // destroys the instance.
        audio_ = player.get();
        engine::AudioPlayer::setInstance(std::move(player));
        analytics_ = RecordingAnalytics::install();
        host_ = RecordingHostBridge::install();
    }
    // The controller first (it is a handler of the shared notifier), then the model and the
    // rest. The files and the writable folder stay, as they do on a device.
    void shutDown() {
        // Drops the test's own hold on the scene before the model it listens to goes. A null
        // scene_ also makes the next launch post its play event from a home view.
        scene_ = nullptr;
        app_.reset();
        GameModel::destroyInstance();
        SoundModel::destroyInstance();
        orbix::OXApplication::destroyInstance();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::AudioPlayer::destroyInstance();
        Analytics::destroyInstance();
        HostBridge::destroyInstance();
    }

    // Launches, then presses play on the home screen and lets the scene change happen.
    // Without play, the game stays on the home screen.
    void launch(bool play = true) {
        // A failed ASSERT here leaves only this function, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test too.
        app_ = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        engine::Scene* home = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(home, nullptr);
        // Fetched anew at each launch, as shutDown destroys the model the old pointer named.
        model_ = GameModel::getInstance();
        if (!play) return;
        post(EVT_START_GAME, EVT_TYPE_BUTTON);
        // A step of zero seconds changes the scene without adding to the play time or using up any
        // wait.
        engine::Director::getInstance()->stepFrame(0);
        ASSERT_NE(scene_, nullptr);
        ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), scene_.get());
    }
    // Saves nothing by itself: a test that wants its latest play kept sends the app to the
    // background first.
    void restart(bool play = true) {
        shutDown();
        installPlatform();
        launch(play);
    }

    // The 0 is the delay, so the event is handled before post returns and a test can check its
    // effect on the next line.
    void post(int id, int type, void* arg = nullptr) {
        if (scene_) {
            scene_->notify(id, type, nullptr, 0, arg);
            return;
        }
        // Before the game scene exists, the way the home screen posts.
        orbix::OXView home;
        home.notify(id, type, nullptr, 0, arg);
    }
    void postFor(int id, int target) { post(id, EVT_TYPE_BUTTON, engine::Integer::create(target)); }
    // A touch on the machine: the hit, then its effect at the touch point.
    void tap() {
        // Sent as a system event because button events click, and a tap must not.
        post(EVT_HIT_ATM, EVT_TYPE_SYSTEM);
        // Lives on the stack, which is enough only because the event is posted without a delay.
        engine::Vec2 point(480, 200);
        post(EVT_HIT_EFFECT, EVT_TYPE_HIT, &point);
    }
    // Passes count * dt seconds in all: 6 frames of 1/60 make a tenth of a second.
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->stepFrame(dt);
    }

    BigNumber* money() const { return model_->getScore(); }
    // A price equal to the money held is affordable; a null price is not.
    bool affordable(const BigNumber* price) const { return price && notAbove(price, money()); }
    // Step 0 is the look a character is hired with and step 1 the first upgrade: look(0, 0) gives
    // the wait that starts at hiring, look(0, 1) the level needed for the next look.
    EntityCharacterAvatar* look(int id, int step) const {
        return model_->getEntityCharacter(id)->getAvatars()->getObjectAtIndex<EntityCharacterAvatar>(
            size_t(step));
    }
    // Counts like the looks: step 0 is the bare finger, step 1 its first upgrade.
    FingerUpgrade* fingerStep(int step) const {
        return model_->getFingerInformation()->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(
            size_t(step));
    }
    AtmBonus* atmBonus(int step) const {
        return model_->getAtmInformation()->getBonusInfo()->getObjectAtIndex<AtmBonus>(size_t(step));
    }
    int achievementStatus(int index) const {
        return model_->getAchievements()->getObjectAtIndex<AbstractAchievement>(size_t(index))->getStatus();
    }
    // Counts calls whose whole text equals the one given; a partial match does not count.
    size_t hostCalls(const std::string& call) const {
        size_t n = 0;
        for (const auto& c : host_->calls()) n += c == call;
        return n;
    }

    // Everything a restart must bring back.
    struct Snapshot {
        // Each entry reads "name=value", so a failed comparison of two snapshots says which figure
        // differs.
        std::vector<std::string> values;
        std::vector<int> statuses;
    };
    Snapshot snapshot() const {
        Snapshot s;
        Counter* counter = model_->getCounter();
        auto add = [&](const std::string& name, const std::string& value) {
            s.values.push_back(name + "=" + value);
        };
        add("money", text(money()));
        add("total money", text(counter->getTotalMoney()));
        add("touch money", text(counter->getTouchMoney()));
        add("touches", text(counter->getTouchNumbers()));
        // Whole milliseconds, the rest cut off: 12.3456 seconds gives 12345, so tiny differences
        // in the stored fraction rarely matter.
        add("play time", std::to_string(static_cast<long long>(counter->getTimePlay() * 1000)));
        Finger* finger = model_->getFinger();
        add("finger", std::to_string(finger->getLevel()) + "/" + std::to_string(finger->getUpgradeLevel()));
        add("finger dpt", text(finger->getDpt()));
        add("finger cost", text(finger->getCost()));
        // Waits are compared to the nearest second: 41.6 is noted as 42.
        add("finger wait", std::to_string(std::lround(finger->getTimeToNextUpgrade())));
        add("atm", std::to_string(model_->getAtm()->getBonusLevel()));
        add("income", text(counter->getTotalSpeed()));
        add("per touch", text(counter->getMoneyPerTouch()));
        for (int id = 0; id < 9; ++id) {
            Character* c = model_->getCharacter(id);
            const std::string who = "character " + std::to_string(id);
            add(who, std::to_string(c->getLevel()) + "/" + std::to_string(c->getUpgradeLevel()));
            add(who + " money", text(c->getCharacterMoney()));
            add(who + " cost", text(c->getCost()));
            add(who + " dps", text(c->getDps()));
            add(who + " wait", std::to_string(std::lround(c->getTimeToNextUpgrade())));
            engine::Array* earned = c->getUpgradeLevelEarn();
            // A character may have no such list, which adds no entries; a list that comes back
            // shorter or missing still shows, as the snapshots then differ in length.
            for (size_t step = 0; earned && step < earned->count(); ++step) {
                add(who + " earned at look " + std::to_string(step),
                    text(earned->getObjectAtIndex<BigNumber>(step)));
            }
        }
        // Kept in index order, so a position in statuses is the achievement's own index.
        for (size_t i = 0; i < model_->getAchievements()->count(); ++i)
            s.statuses.push_back(achievementStatus(int(i)));
        return s;
    }

    std::unique_ptr<AppDelegate> app_;
    // Null until play is pressed, and post picks its sender by that.
    engine::RefPtr<PlayScene> scene_;
    // Borrowed, like the three recorders below: the singletons own them, and launch or
    // installPlatform sets them again after a shutDown.
    GameModel* model_ = nullptr;
    engine::RecordingAudioPlayer* audio_ = nullptr;
    RecordingAnalytics* analytics_ = nullptr;
    RecordingHostBridge* host_ = nullptr;
};

}  // namespace play
