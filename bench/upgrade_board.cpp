// The upgrade board's frame refresh: every label, button and card is set again each frame, so
// its cost is paid every frame the game runs, shown or not. The finger is the target with the most
// cards (twelve).
#include <benchmark/benchmark.h>

#include "GameSetup.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "model/GameConstants.h"
#include "screens/UpgradeLayer.h"

namespace {

// One board for the whole run, as in the game: its listener records stay with the model, which
// does not retain the board, so a board must never be dropped while the model lives.
UpgradeLayer* showBoard(int target, int state) {
    static UpgradeLayer* board = nullptr;
    if (!board) {
        setUpGame();
        engine::Scene* scene = engine::Scene::create();
        board = UpgradeLayer::create();
        scene->addChild(board);
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->stepFrame(0);
    }
    board->setCurrentId(target);
    GameModel::getInstance()->fireChangeCharacter();
    GameModel::getInstance()->setGameState(state);
    return board;
}

void BM_RefreshShown(benchmark::State& state) {
    engine::ScopedAutoreleasePool pool;
    UpgradeLayer* board = showBoard(static_cast<int>(state.range(0)), GAME_STATE_UPGRADE_BOARD);
    for (auto _ : state) {
        board->update(1.0f / 60);
        pool.drain();
    }
}
BENCHMARK(BM_RefreshShown)->Arg(FINGER_ID)->Arg(0)->Arg(ATM_ID);

// While the player is playing the board is hidden but still refreshed.
void BM_RefreshHidden(benchmark::State& state) {
    engine::ScopedAutoreleasePool pool;
    UpgradeLayer* board = showBoard(FINGER_ID, GAME_STATE_PLAYING);
    for (auto _ : state) {
        board->update(1.0f / 60);
        pool.drain();
    }
}
BENCHMARK(BM_RefreshHidden);

}  // namespace

BENCHMARK_MAIN();
