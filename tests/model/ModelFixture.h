/*
 * Gives the model tests small known data, a way to note what the model announces, and a fixture
 * that clears the singletons after each test. fixtureModel() replaces the model's tables with ones
 * made by the builder functions and then starts a game on them; setLevel and run move that game
 * on. listen() registers a Recorder for the news, and commands() reads what reached the recording
 * host bridge. Order matters in two places: the tables must be filled before the game is loaded,
 * and the model is destroyed before the services around it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/HostBridge.h"
#include "data/AbstractAchievement.h"
#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/EntityRepository.h"
#include "data/FingerBonus.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/Value.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Combo.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GUIListener.h"
#include "model/GameListener.h"
#include "model/GameModel.h"
#include "model/NotificationListener.h"
#include "model/UpgradeListener.h"
#include "numeric/BigNumber.h"
#include "sound/SoundModel.h"
#include "support/Numbers.h"
#include "support/TestEnv.h"

namespace modeltest {

using testenv::num;
using testenv::text;

// Amounts come in as decimal text and pass through num, so a test can give values too large for an
// int. The default price serves looks whose price plays no part in the test.
inline EntityCharacterAvatar* avatar(int requiredLevel, float timeWaiting, const char* addingUnit,
                                     int mulUnit, const char* price = "1000") {
    EntityCharacterAvatar* a = EntityCharacterAvatar::create();
    a->setRequiredLevel(requiredLevel);
    a->setTimeWaiting(timeWaiting);
    a->setAddingUnit(num(addingUnit));
    a->setMulUnit(mulUnit);
    a->setPrice(num(price));
    return a;
}

// A character costing 100 that deals 10 a second every 2.5 s, with three looks: the starting
// one, (+5) x2 from level 5 after a minute's wait, and x3 from level 10 with no wait.
inline EntityCharacter* entity(int id, double attackTime = 2.5, const char* dps = "10") {
    EntityCharacter* e = EntityCharacter::create();
    e->setCharacterId(id);
    e->setName("staff " + std::to_string(id));
    e->setCost(num("100"));
    e->setAttackTime(attackTime);
    e->setDps(num(dps));
    // The looks go in by rising required level, 0, 5 and 10, so index 0 is the starting look.
    e->getAvatars()->addObject(avatar(0, 0, "0", 1));
    e->getAvatars()->addObject(avatar(5, 60, "5", 2));
    e->getAvatars()->addObject(avatar(10, 0, "0", 3));
    return e;
}

// Each upgrade costs 100, so required level and waiting time are what tells two of them apart.
inline FingerUpgrade* fingerUpgrade(int requiredLevel, float timeWaiting) {
    FingerUpgrade* u = FingerUpgrade::create();
    u->setRequiredLevel(requiredLevel);
    u->setTimeWaiting(timeWaiting);
    u->setPrice(num("100"));
    return u;
}

// The fixture passes fractions such as 0.05f here but whole numbers such as 10 to atmBonus, so the
// two scales must not be mixed up.
inline FingerBonus* fingerBonus(float percent) {
    FingerBonus* b = FingerBonus::create();
    b->setPercent(percent);
    return b;
}

inline AtmBonus* atmBonus(int percent, const char* moneyRequired) {
    AtmBonus* b = AtmBonus::create();
    b->setMultiplierPercent(percent);
    b->setMoneyRequired(num(moneyRequired));
    b->setPrice(num("500"));
    return b;
}

// Writes down what the model announces.
class Recorder : public engine::Ref {
public:
    bool init() { return true; }
    struct Coin {
        std::string amount;
        int id;
    };
    // Expects a Dictionary with "amount", an Integer under "id" and "coin". The cast is unchecked,
    // so set this handler just for news that carries such an argument.
    void onCoinAppear(engine::Ref* argument) {
        auto* dict = static_cast<engine::Dictionary*>(argument);
        coins.push_back({text(dict->getObjectForKey<BigNumber>("amount")),
                         dict->getObjectForKey<engine::Integer>("id")->getValue()});
        // Filled together with coins, so the same index in both vectors means the same
        // announcement.
        coinObjects.push_back(dict->objectForKey("coin"));
    }
    // The argument is ignored and only the number of calls is kept.
    void onCoinOut(engine::Ref*) { ++coinsOut; }
    void onEffectAppear(engine::Ref* argument) {
        effects.push_back(static_cast<engine::Dictionary*>(argument)->objectForKey("effect"));
    }
    void onShowNotification(engine::Ref* argument) {
        shown.push_back(static_cast<engine::Integer*>(argument)->getValue());
    }
    void onShowAchievement(engine::Ref* argument) {
        achievements.push_back(static_cast<engine::Integer*>(argument)->getValue());
    }

    std::vector<Coin> coins;
    // Plain pointers that hold no reference: comparing them is fine, but using one needs the
    // object to be alive still.
    std::vector<engine::Ref*> coinObjects;
    int coinsOut = 0;
    std::vector<engine::Ref*> effects;
    std::vector<int> shown;
    std::vector<int> achievements;
};

// A model on its own writable folder, with host commands and sounds written down. By default it
// plays on small tables built here (see useFixtureTables); tests of the shipped tables skip that.
class ModelTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The search paths and the recording bridge are in place before the test body first asks
        // for the model.
        engine::FileUtils::getInstance()->setSearchPaths({"xhdpi", "sound"});
        host_ = RecordingHostBridge::install();
    }

    void TearDown() override {
        // The model goes first, while the sound model, the host bridge and the director still
        // exist. The base class cleans up last, mirroring SetUp. Without these calls the next test
        // would inherit this one's state.
        GameModel::destroyInstance();
        SoundModel::destroyInstance();
        HostBridge::destroyInstance();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        EngineTest::TearDown();
    }

    // A picture of its own size in the frame cache, as the sprite sheets would give.
    static void addFrame(const std::string& name, int width = 20, int height = 20) {
        // Four bytes a pixel, each 255, so the default 20 x 20 picture takes 1600 bytes.
        std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 255);
        auto* texture = engine::Texture::createWithPixels(width, height, pixels);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(engine::SpriteFrame::create(texture), name);
    }

    // Fetches the instance on each call instead of keeping a pointer, which destroyInstance would
    // leave dangling.
    GameModel* model() { return GameModel::getInstance(); }

    // Nine fixture characters (ids 0 to 8), a finger with three upgrades and two bonuses, a
    // machine with 0 %, 10 % and 15 % entries, no achievements; then a fresh game on them.
    GameModel* fixtureModel() {
        GameModel* m = model();
        engine::Dictionary* list = m->getEttRepository()->getCharacterList();
        list->removeAllObjects();
        // The key in the table is the same number that entity() stores as the character id, so a
        // lookup by id finds the matching character.
        for (int id = 0; id < 9; ++id) list->setObject(entity(id), id);

        FingerInformation* finger = m->getFingerInformation();
        finger->setBaseCost(num("50"));
        finger->getUpgradeInfo()->removeAllObjects();
        // The upgrades differ in both values: level 0 with a wait of 30, level 2 with none, level
        // 5 with a wait of 10.
        finger->getUpgradeInfo()->addObject(fingerUpgrade(0, 30));
        finger->getUpgradeInfo()->addObject(fingerUpgrade(2, 0));
        finger->getUpgradeInfo()->addObject(fingerUpgrade(5, 10));
        finger->getBonusInfo()->removeAllObjects();
        finger->getBonusInfo()->addObject(fingerBonus(0.05f));
        finger->getBonusInfo()->addObject(fingerBonus(0.1f));

        engine::Array* atm = m->getAtmInformation()->getBonusInfo();
        atm->removeAllObjects();
        atm->addObject(atmBonus(0, "0"));
        atm->addObject(atmBonus(10, "1000"));
        atm->addObject(atmBonus(15, "5000"));

        m->getAchievements()->removeAllObjects();
        // Characters already in the model are dropped too, so none made before the tables were
        // swapped stays in play.
        m->getCharacters()->removeAllObjects();
        m->loadGame();
        m->loadDefault();
        m->loadCounter();
        // Set after the load calls, so the game starts with a score of 0 whatever they put there.
        m->setScore(num("0"));
        m->setDisplayResolutionSize({960, 640});
        m->initialize();
        return m;
    }

    // Hires a character straight to a level, as a purchase would.
    void setLevel(int id, int level, int upgradeLevel = 0) {
        GameModel* m = model();
        // The id must be in the character table, which after fixtureModel() means 0 to 8.
        m->getCharacter(id)->upLevel(m->getEntityCharacter(id), level, upgradeLevel);
    }

    // Registers one Recorder through three records, because each listener class carries its own
    // set of callbacks. Call it before firing the news to be noted, as earlier news are not
    // replayed. The returned pointer is borrowed from recorder_, and a second call would put
    // another Recorder in its place.
    Recorder* listen() {
        recorder_ = engine::createObject<Recorder>();
        GameListener* game = GameListener::create();
        game->setHandlerObj(recorder_);
        game->setCoinAppear(listenerCallback(&Recorder::onCoinAppear));
        game->setCoinOut(listenerCallback(&Recorder::onCoinOut));
        game->setEffectAppear(listenerCallback(&Recorder::onEffectAppear));
        model()->addListener(game);
        NotificationListener* noti = NotificationListener::create();
        noti->setHandlerObj(recorder_);
        noti->setShowNotification(listenerCallback(&Recorder::onShowNotification));
        model()->addListener(noti);
        GUIListener* gui = GUIListener::create();
        gui->setHandlerObj(recorder_);
        gui->setShowAchievementNoti(listenerCallback(&Recorder::onShowAchievement));
        model()->addListener(gui);
        return recorder_;
    }

    // Steps the model n frames of dt seconds.
    void run(int frames, float dt) {
        // run(10, 0.5f) makes ten updates of half a second each, not one step of five seconds, so
        // whatever the model does once per update happens ten times.
        for (int i = 0; i < frames; ++i) model()->update(dt);
    }

    // The host commands sent so far.
    std::vector<std::string> commands() const {
        std::vector<std::string> sent;
        // Cuts each call after its first space and keeps the rest. A call without a space stays
        // whole: find gives npos, and npos + 1 wraps round to 0.
        for (const std::string& call : host_->calls()) sent.push_back(call.substr(call.find(' ') + 1));
        return sent;
    }

    // Points at the bridge that SetUp installed; do not use it once TearDown has destroyed the
    // instance.
    RecordingHostBridge* host_ = nullptr;
    engine::RefPtr<Recorder> recorder_;
};

}  // namespace modeltest
