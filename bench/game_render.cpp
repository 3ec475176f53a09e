// The whole late-game frame drawn by the software renderer (the offscreen mode, and machines
// without a graphics driver) at 960x640 with 100 coins in flight, for the game scene and for
// every board over it. Each figure is printed beside its goal at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "GameSetup.h"
#include "GoalReporter.h"
#include "engine/SdlApplication.h"
#include "engine/SdlRenderer.h"
#include "screens/UpgradeLayer.h"

namespace {

// The game's own offscreen window and software renderer, opened once for the program, so the
// frames are drawn exactly as `cash-clicker --offscreen` draws them (the window's pixel format
// included).
engine::Renderer& renderer() {
    static engine::SdlApplication* application = [] {
        engine::SdlApplication::Options options;
        options.offscreen = true;
        auto* opened = new engine::SdlApplication(options);
        if (!opened->open()) std::abort();
        return opened;
    }();
    return *application->getRenderer();
}

struct View {
    const char* name;
    int state;
};
const View VIEWS[] = {
    {"game", GAME_STATE_PLAYING},
    {"upgrade", GAME_STATE_UPGRADE_BOARD},
    {"pause", GAME_STATE_PAUSE_MENU},
    {"achievement", GAME_STATE_ACHIEVEMENT_BOARD},
    {"statistics", GAME_STATE_STATISTICS_BOARD},
    {"legend", GAME_STATE_NUMBER_LEGEND},
    {"options", GAME_STATE_OPTIONS},
};

void BM_SoftwareFrame(benchmark::State& state, int gameState, const char* name) {
    engine::Renderer& drawing = renderer();
    PlayingGame& game = PlayingGame::get();
    engine::Director::getInstance()->setRenderer(&drawing);
    game.model->setGameState(gameState);
    // The finger has the most cards on the upgrade board.
    if (gameState == GAME_STATE_UPGRADE_BOARD) {
        game.scene->getUpgradeLayer()->setCurrentId(FINGER_ID);
        game.model->fireChangeCharacter();
    }
    game.keepCoins(100);
    PlayingGame::frame();  // uploads what the view shows first
    for (auto _ : state) {
        state.PauseTiming();
        game.keepCoins(100);
        state.ResumeTiming();
        PlayingGame::frame();
    }
    // CASH_BENCH_SHOTS=folder keeps a picture of each view's last frame, to look at.
    if (const char* folder = std::getenv("CASH_BENCH_SHOTS")) {
        static_cast<engine::SdlRenderer&>(drawing).requestScreenshot(std::string(folder) + "/" + name +
                                                                     ".png");
        PlayingGame::frame();
    }
    game.model->setGameState(GAME_STATE_PLAYING);
    engine::Director::getInstance()->setRenderer(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Goal> goals;
    for (const View& view : VIEWS) {
        const std::string name = std::string("BM_SoftwareFrame/") + view.name;
        const int gameState = view.state;
        const char* viewName = view.name;
        benchmark::RegisterBenchmark(name.c_str(), [gameState, viewName](benchmark::State& state) {
            BM_SoftwareFrame(state, gameState, viewName);
        })->Unit(benchmark::kMillisecond);
        goals.emplace_back(name, std::string("software frame 960x640, 100 coins, ") + view.name, "ms", 8);
    }
    return runWithGoals(argc, argv, goals);
}
