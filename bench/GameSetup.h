// The game as the benchmarks need it: the packaged resources, a throw-away writable folder, a
// 960x640 view, the eight sheets and an initialised model (setUpGame); the late game every frame
// figure is taken in (makeLateGame); and the running game scene with its controller, coins kept
// in flight and taps through the touch dispatcher (PlayingGame). Set up once per program; later
// calls return the same objects.
#pragma once

#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "app/GameController.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/FingerInformation.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Coin.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "screens/GameScene.h"

inline GameModel* setUpGame() {
    static GameModel* model = nullptr;
    if (model) return model;
    char folder[] = "/tmp/cash-bench-XXXXXX";
    const char* writable = mkdtemp(folder);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(CASH_RESOURCE_DIR);
    files->setWritablePath(std::string(writable ? writable : "/tmp") + "/");
    files->setSearchPaths({"xhdpi", "sound"});
    engine::View* view = engine::View::create("bench");
    view->setFrameSize(engine::Size(960, 640));
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::Director::getInstance()->setView(view);
    for (const char* sheet : AppDelegate::SPRITE_SHEETS)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    model = GameModel::getInstance();
    model->setDisplayResolutionSize(engine::Size(960, 640));
    model->initialize();
    return model;
}

// A 65-digit number: the late game's money.
inline BigNumber* lateGameMoney() {
    BigNumber* money = BigNumber::create();
    money->initialize(std::string(65, '7').c_str());
    return money;
}

// Nine staff at level 200 in their last look, the finger at level 400 with every upgrade and
// bonus, every machine bonus and 65 digits of money: where play spends most of its time.
inline void makeLateGame(GameModel* model) {
    for (int id = 0; id < CHARACTER_COUNT; ++id) {
        Character* character = model->getCharacter(id);
        EntityCharacter* entity = model->getEntityCharacter(id);
        if (!character || !entity || !entity->getAvatars()) continue;
        character->upLevel(entity, 200, int(entity->getAvatars()->count()) - 1);
    }
    FingerInformation* finger = model->getFingerInformation();
    model->getFinger()->setBonusLevel(int(finger->getBonusInfo()->count()));
    model->getFinger()->upLevel(finger, 400, int(finger->getUpgradeInfo()->count()) - 1,
                                model->getTotalCharactersLevel());
    model->getAtm()->setBonusLevel(int(model->getAtmInformation()->getBonusInfo()->count()) - 1);
    model->fireUpgradeAtmFace();
    model->setScore(lateGameMoney());
    model->getCounter()->setTotalMoney(lateGameMoney());
    model->getCounter()->setTouchMoney(lateGameMoney());
}

// The late game on the running game scene, as the player has it after the first tap: the
// controller answers the scene's events, the director steps the scheduler (drawing only when a
// renderer is set).
struct PlayingGame {
    GameModel* model = nullptr;
    GameScene* scene = nullptr;

    static PlayingGame& get() {
        static PlayingGame game;
        if (game.model) return game;
        game.model = setUpGame();
        makeLateGame(game.model);
        GameController* controller = GameController::create();
        controller->retain();  // lives for the run, as in the game
        game.scene = GameScene::create();
        engine::Director::getInstance()->runWithScene(game.scene);
        frame();
        game.tap();  // ends the tutorial
        frame();
        return game;
    }

    static void frame() { engine::Director::getInstance()->stepFrame(1.0f / 60); }

    // A whole tap on the middle of the machine, through the dispatcher as the window sends it.
    void tap() {
        engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
        const engine::Vec2 at(480, 200);
        touches->dispatchTouch(engine::TouchPhase::BEGAN, 0, at);
        touches->dispatchTouch(engine::TouchPhase::ENDED, 0, at);
    }

    // Throws late-game coins (paid by the designer, as its attacks are) until `count` fly.
    void keepCoins(int count) {
        BigNumber* hit = model->getCharacter(8)->getDps();
        while (int(model->getCoins()->count()) < count) model->createCoins(hit, 8);
    }

    // Ends the newest coins past `count` at once: the next frame takes them out, as coins that
    // timed out.
    void trimCoins(int count) {
        engine::Array* coins = model->getCoins();
        for (size_t i = size_t(count); i < coins->count(); ++i)
            if (Coin* coin = coins->getObjectAtIndex<Coin>(i)) coin->setExistingTime(-1);
    }

    // Plays on, untimed, until no more than `count` coins fly and then for the life of a tap's
    // floating amount with `count` kept in flight: a figure taken after a run with more coins
    // would otherwise carry that run's coins and amounts until they leave.
    void settle(int count) {
        while (int(model->getCoins()->count()) > count) frame();
        for (int i = 0; i < 150; ++i) {
            keepCoins(count);
            frame();
        }
    }
};
