// What a frame of the late game costs without drawing, by coins in flight and by taps per frame;
// one tap on its own; the model's frame alone; and how much faster than real time the model plays
// with no screens at all. Every figure is printed beside its goal at the end.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameSetup.h"
#include "GoalReporter.h"
#include "app/SpeechControl.h"
#include "engine/Ref.h"
#include "speech/RecordingSpeech.h"
#include "speech/Speech.h"

namespace {

constexpr float DT = 1.0f / 60;

// The model alone, headless: 60 steps and 8 taps (with their hit effects) per second of play, the
// staff earning on their own. As the play simulator runs it, no coin is thrown (nobody sees them;
// every hit pays the same); with `coins`, they are, and fly in the physics world as on screen.
// Runs first, before any screen listens.
void BM_HeadlessPlaySecond(benchmark::State& state, bool coins) {
    GameModel* model = setUpGame();
    static bool late = false;
    if (!late) makeLateGame(model), late = true;
    model->setCoinsThrown(coins);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            // Eight taps a second: on frames 0, 7, 15, 22, 30, 37, 45, 52.
            if ((frame * 8) % 60 < 8) {
                model->handTouching();
                model->effectAppear(engine::Vec2(480, 200));
            }
            model->update(DT);
            engine::AutoreleasePool::current()->clear();
        }
    }
    model->setCoinsThrown(true);
    state.counters["x_real_time"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_HeadlessPlaySecond, unwatched, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessPlaySecond, coins, true)->Unit(benchmark::kMillisecond);

// The director's frame (model, HUD, boards, actions; no drawing) with `coins` in flight. The coins
// that left during a frame are thrown again outside the timing.
void BM_DirectorFrame(benchmark::State& state) {
    PlayingGame& game = PlayingGame::get();
    const int coins = int(state.range(0));
    game.settle(coins);
    for (auto _ : state) {
        state.PauseTiming();
        game.keepCoins(coins);
        state.ResumeTiming();
        PlayingGame::frame();
    }
}
BENCHMARK(BM_DirectorFrame)
    ->ArgName("coins")
    ->Arg(10)
    ->Arg(100)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// The same frame, 200 coins in flight, with money of `digits` digits: the cost must not grow
// with the size of the numbers.
void BM_DirectorFrameByMoney(benchmark::State& state) {
    PlayingGame& game = PlayingGame::get();
    const int digits = int(state.range(0));
    BigNumber* money = BigNumber::create();
    money->initialize(std::string(size_t(digits), '8').c_str());
    game.model->setScore(money);
    game.model->getCounter()->setTotalMoney(money);
    game.settle(200);
    for (auto _ : state) {
        state.PauseTiming();
        game.keepCoins(200);
        state.ResumeTiming();
        PlayingGame::frame();
    }
    game.model->setScore(lateGameMoney());
}
BENCHMARK(BM_DirectorFrameByMoney)
    ->ArgName("digits")
    ->Arg(10)
    ->Arg(40)
    ->Arg(65)
    ->Arg(90)
    ->Unit(benchmark::kMicrosecond);

// A burst of `taps` taps and then one director frame, 100 coins in flight before the taps. Between
// bursts the game plays on, untimed, for the life of a floating amount with the burst's coins
// taken out again: each burst meets the coins and amounts of ordinary play, not the thousands
// that 16 taps in every frame (960 a second) would pile up.
void BM_DirectorFrameTaps(benchmark::State& state) {
    PlayingGame& game = PlayingGame::get();
    const int taps = int(state.range(0));
    game.settle(100);
    for (auto _ : state) {
        state.PauseTiming();
        for (int frame = 0; frame < 150; ++frame) {
            game.trimCoins(100);
            game.keepCoins(100);
            PlayingGame::frame();
        }
        game.trimCoins(100);
        PlayingGame::frame();
        game.keepCoins(100);
        state.ResumeTiming();
        for (int i = 0; i < taps; ++i) game.tap();
        PlayingGame::frame();
    }
}
BENCHMARK(BM_DirectorFrameTaps)
    ->ArgName("taps")
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// One tap: the hit, the payment, the coin, the hit effect and the floating amount. An untimed
// frame follows each tap, so amounts and coins come and go as they do under a fast finger.
void BM_Tap(benchmark::State& state) {
    PlayingGame& game = PlayingGame::get();
    for (auto _ : state) {
        game.tap();
        state.PauseTiming();
        PlayingGame::frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Tap)->Unit(benchmark::kMicrosecond);

// The model's frame alone (GameModel::update and the frame's autorelease drain), `coins` in flight.
void BM_ModelFrame(benchmark::State& state) {
    PlayingGame& game = PlayingGame::get();
    const int coins = int(state.range(0));
    game.settle(coins);
    for (auto _ : state) {
        state.PauseTiming();
        game.keepCoins(coins);
        state.ResumeTiming();
        game.model->update(DT);
        engine::AutoreleasePool::current()->clear();
    }
}
BENCHMARK(BM_ModelFrame)
    ->ArgName("coins")
    ->Arg(10)
    ->Arg(100)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// The voice's share of a frame while playing, 100 coins in flight, speech off and on (a recording
// output): the settings and the language passed on, and the look for a pop-up that opened, on the
// tree as a frame (untimed, before each step) has changed it.
void BM_SpeechStep(benchmark::State& state, bool on) {
    PlayingGame& game = PlayingGame::get();
    game.settle(100);
    Speech::setMaker([] { return std::make_unique<RecordingSpeech>(); });
    Speech::getInstance()->setForced(on ? 1 : 0);
    for (auto _ : state) {
        state.PauseTiming();
        game.keepCoins(100);
        PlayingGame::frame();
        state.ResumeTiming();
        SpeechControl::step(DT);
    }
    Speech::destroyInstance();
    Speech::setMaker(nullptr);
}
BENCHMARK_CAPTURE(BM_SpeechStep, off, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpeechStep, on, true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    auto realTime = [](const benchmark::BenchmarkReporter::Run& run) {
        return run.counters.at("x_real_time").value;
    };
    return runWithGoals(
        argc, argv,
        {
            {"BM_HeadlessPlaySecond/unwatched", "headless play, as cash-sim plays", "x", 2000, true,
             realTime},
            {"BM_HeadlessPlaySecond/coins", "headless play, coins in the physics world", "x", 2000, true,
             realTime},
            {"BM_DirectorFrame/coins:200", "director frame, 200 coins", "us", 167},
            {"BM_DirectorFrame/coins:10", "director frame, 10 coins (1 % of 60 Hz)", "us", 167},
            {"BM_DirectorFrame/coins:100", "director frame, 100 coins", "us", 167},
            {"BM_DirectorFrame/coins:1000", "director frame, 1000 coins (5 x 200)", "us", 835},
            {"BM_DirectorFrameByMoney/digits:10", "director frame, 200 coins, 10-digit money", "us", 167},
            {"BM_DirectorFrameByMoney/digits:40", "director frame, 200 coins, 40-digit money", "us", 167},
            {"BM_DirectorFrameByMoney/digits:90", "director frame, 200 coins, 90-digit money", "us", 167},
            {"BM_DirectorFrameTaps/taps:0/iterations:200", "no tap and a frame, 100 coins", "us", 167},
            {"BM_DirectorFrameTaps/taps:1/iterations:200", "1 tap and a frame, 100 coins", "us", 167 + 20},
            {"BM_DirectorFrameTaps/taps:4/iterations:200", "4 taps and a frame, 100 coins", "us",
             167 + 4 * 20},
            {"BM_DirectorFrameTaps/taps:16/iterations:200", "16 taps and a frame, 100 coins", "us",
             167 + 16 * 20},
            {"BM_Tap", "one tap", "us", 20},
            {"BM_ModelFrame/coins:10", "model frame, 10 coins", "us", 100},
            {"BM_ModelFrame/coins:100", "model frame, 100 coins", "us", 100},
            {"BM_ModelFrame/coins:200", "model frame, 200 coins", "us", 100},
            {"BM_ModelFrame/coins:1000", "model frame, 1000 coins (5 x 200)", "us", 500},
            {"BM_SpeechStep/off", "speech's frame step, speech off (3 % of a frame)", "us", 5},
            {"BM_SpeechStep/on", "speech's frame step, speech on (3 % of a frame)", "us", 5},
        });
}
