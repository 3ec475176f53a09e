// What the statistics and achievement boards cost per frame. The game scene refreshes every board
// every frame, shown or not, so a closed board's refresh is paid throughout play; the money that
// changes each frame makes a few labels lay out their text again.
#include <benchmark/benchmark.h>

#include "GameSetup.h"
#include "engine/Ref.h"
#include "model/GameConstants.h"
#include "numeric/BigNumber.h"
#include "screens/AchievementLayer.h"
#include "screens/StatisticsLayer.h"

namespace {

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
BENCHMARK(BM_AchievementRefresh)
    ->ArgName("state")
    ->Arg(GAME_STATE_PLAYING)
    ->Arg(GAME_STATE_ACHIEVEMENT_BOARD);

}  // namespace

BENCHMARK_MAIN();
