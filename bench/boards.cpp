// What the statistics and achievement boards cost per frame. The game scene refreshes every board
// every frame, shown or not, so a closed board's refresh is paid throughout play; the money that
// changes each frame makes a few labels lay out their text again.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/View.h"
#include "model/BigNumber.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "screens/AchievementLayer.h"
#include "screens/StatisticsLayer.h"

namespace {

// The packaged resources, a throw-away writable folder, the eight sheets and the model.
GameModel* setUpGame() {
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

// One frame's refresh with the score growing every frame, as it does during play.
template <class Board>
void refreshWithGrowingMoney(benchmark::State& state, Board* board, int gameState) {
    GameModel* model = setUpGame();
    model->setGameState(gameState);
    int frame = 0;
    for (auto _ : state) {
        engine::ScopedAutoreleasePool pool;
        BigNumber* score = BigNumber::create();
        score->initialize(1000 + frame++);
        model->setScore(score);
        board->update(1.0f / 60);
    }
}

void BM_StatisticsRefresh(benchmark::State& state) {
    setUpGame();
    engine::RefPtr<StatisticsLayer> board = StatisticsLayer::create();
    refreshWithGrowingMoney(state, board.get(), int(state.range(0)));
}

void BM_AchievementRefresh(benchmark::State& state) {
    setUpGame();
    engine::RefPtr<AchievementLayer> board = AchievementLayer::create();
    refreshWithGrowingMoney(state, board.get(), int(state.range(0)));
}

BENCHMARK(BM_StatisticsRefresh)->ArgName("state")->Arg(GAME_STATE_PLAYING)->Arg(GAME_STATE_STATISTICS_BOARD);
BENCHMARK(BM_AchievementRefresh)->ArgName("state")->Arg(GAME_STATE_PLAYING)->Arg(GAME_STATE_ACHIEVEMENT_BOARD);

}  // namespace

BENCHMARK_MAIN();
