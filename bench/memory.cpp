// Peak memory of the game as a player runs it offscreen: the start-up (home screen, then the game
// scene) and the same after ten minutes of play at eight taps a second. Each case runs in a fresh
// child process, so one peak never hides in another; the figure is the child's peak resident set.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "GoalReporter.h"
#include "app/AppDelegate.h"
#include "app/SceneMakers.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SdlApplication.h"
#include "engine/TouchDispatcher.h"
#include "model/GameConstants.h"
#include "orbix/OXApplication.h"
#include "orbix/OXDefaultEvent.h"
#include "orbix/OXEventNotifier.h"

namespace {

constexpr int FPS = 60;

// The game from launch: 30 frames of the home screen, the play button's event, 30 frames of play;
// then `playSeconds` of play with eight taps a second. Only every 60th frame of that long play is
// drawn, which keeps ten minutes within seconds; what it allocates is all there.
int playInThisProcess(int playSeconds) {
    char folder[] = "/tmp/cash-bench-memory-XXXXXX";
    const char* writable = mkdtemp(folder);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(CASH_RESOURCE_DIR);
    files->setWritablePath(std::string(writable ? writable : "/tmp") + "/");
    installSceneMakers();
    AppDelegate delegate;
    engine::SdlApplication::Options options;
    options.offscreen = true;
    engine::SdlApplication application(options);
    if (!application.launch(delegate)) return 1;
    for (int i = 0; i < 30; ++i) application.runFrame();
    orbix::OXApplication::getInstance()->getSharedEventNotifier()->notifyEvent(
        orbix::OXDefaultEvent::create(EVT_START_GAME, EVT_TYPE_SYSTEM, nullptr, 0, nullptr));
    for (int i = 0; i < 30; ++i) application.runFrame();

    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* drawing = director->getRenderer();
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    for (long frame = 0; frame < long(playSeconds) * FPS; ++frame) {
        if ((frame * 8) % FPS < 8) {
            touches->dispatchTouch(engine::TouchPhase::BEGAN, 0, engine::Vec2(480, 200));
            touches->dispatchTouch(engine::TouchPhase::ENDED, 0, engine::Vec2(480, 200));
        }
        director->setRenderer(frame % FPS == 0 ? drawing : nullptr);
        director->stepFrame(1.0f / FPS);
    }
    director->setRenderer(drawing);
    for (int i = 0; i < 30; ++i) application.runFrame();
    return 0;
}

// The child's peak resident set in MB, or -1 when it failed.
double peakOfChild(int playSeconds) {
    const pid_t child = fork();
    if (child == 0) {
        // Nothing of the parent's buffered output must be written twice.
        _exit(playInThisProcess(playSeconds));
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(usage.ru_maxrss) / 1024.0;
}

void peak(benchmark::State& state, int playSeconds) {
    double megabytes = -1;
    for (auto _ : state) megabytes = peakOfChild(playSeconds);
    if (megabytes < 0) state.SkipWithError("the game did not run to the end");
    state.counters["peak_MB"] = megabytes;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_PeakMemory/start-up", [](benchmark::State& s) { peak(s, 0); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PeakMemory/ten-minutes", [](benchmark::State& s) { peak(s, 600); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    auto megabytes = [](const benchmark::BenchmarkReporter::Run& run) {
        return run.counters.at("peak_MB").value;
    };
    return runWithGoals(argc, argv,
                        {
                            {"BM_PeakMemory/start-up/iterations:1", "peak memory at start-up, offscreen",
                             "MB", 120, false, megabytes},
                            {"BM_PeakMemory/ten-minutes/iterations:1",
                             "peak memory after ten minutes of play", "MB", 120, false, megabytes},
                        });
}
