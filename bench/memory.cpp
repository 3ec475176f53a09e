// Peak memory of the game as a player runs it offscreen: the start-up (home screen, then the game
// scene) and the same after ten minutes of play at eight taps a second. Each case runs in a fresh
// child process, so one peak never hides in another; the figure is the child's peak resident set.
// In a window (where a display is found: under Xvfb, say), the graphics driver's code and buffers
// fill the resident set, so that case counts the heap instead: the bytes malloc has handed out,
// sampled after start-up and after every frame. The driver's own heap is in that figure too, which
// makes it an upper bound of the game's.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// The heap in use now, in bytes: what malloc handed out from its arenas and as mapped blocks.
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The game from launch: 30 frames of the home screen, the play button's event, 30 frames of play;
// then `playSeconds` of play with eight taps a second. Only every 60th frame of that long play is
// drawn, which keeps ten minutes within seconds; what it allocates is all there.
// With `heapPeak`, the game runs in a window and the largest heapInUse() seen goes there.
int playInThisProcess(int playSeconds, size_t* heapPeak = nullptr) {
    char folder[] = "/tmp/cash-bench-memory-XXXXXX";
    const char* writable = mkdtemp(folder);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(CASH_RESOURCE_DIR);
    files->setWritablePath(std::string(writable ? writable : "/tmp") + "/");
    installSceneMakers();
    AppDelegate delegate;
    engine::SdlApplication::Options options;
    options.offscreen = heapPeak == nullptr;
    engine::SdlApplication application(options);
    if (!application.launch(delegate)) return 1;
    auto sample = [heapPeak] {
        if (heapPeak) *heapPeak = std::max(*heapPeak, heapInUse());
    };
    sample();
    for (int i = 0; i < 30; ++i) application.runFrame(), sample();
    orbix::OXApplication::getInstance()->getSharedEventNotifier()->notifyEvent(
        orbix::OXDefaultEvent::create(EVT_START_GAME, EVT_TYPE_SYSTEM, nullptr, 0, nullptr));
    for (int i = 0; i < 30; ++i) application.runFrame(), sample();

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
        sample();
    }
    director->setRenderer(drawing);
    for (int i = 0; i < 30; ++i) application.runFrame(), sample();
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

// The child's peak heap in a window in MB, or -1 when it failed; the child sends it down a pipe.
double heapPeakOfChildInAWindow(int playSeconds) {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        size_t peakBytes = 0;
        const int result = playInThisProcess(playSeconds, &peakBytes);
        const bool sent = write(ends[1], &peakBytes, sizeof peakBytes) == ssize_t(sizeof peakBytes);
        _exit(result != 0 ? result : sent ? 0 : 1);
    }
    close(ends[1]);
    size_t peakBytes = 0;
    const bool received =
        child > 0 && read(ends[0], &peakBytes, sizeof peakBytes) == ssize_t(sizeof peakBytes);
    close(ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(peakBytes) / (1024.0 * 1024.0);
}

void heapInAWindow(benchmark::State& state, int playSeconds) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        state.SkipWithError("no display (try xvfb-run -s '-screen 0 1920x1080x24')");
        for (auto _ : state) {
        }
        return;
    }
    double megabytes = -1;
    for (auto _ : state) megabytes = heapPeakOfChildInAWindow(playSeconds);
    if (megabytes < 0) state.SkipWithError("the game did not run to the end in a window");
    state.counters["heap_MB"] = megabytes;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_PeakMemory/start-up", [](benchmark::State& s) { peak(s, 0); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PeakMemory/ten-minutes", [](benchmark::State& s) { peak(s, 600); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PeakHeapInAWindow/ten-minutes",
                                 [](benchmark::State& s) { heapInAWindow(s, 600); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    auto megabytes = [](const benchmark::BenchmarkReporter::Run& run) {
        return run.counters.at("peak_MB").value;
    };
    auto heapMegabytes = [](const benchmark::BenchmarkReporter::Run& run) {
        return run.counters.at("heap_MB").value;
    };
    return runWithGoals(argc, argv,
                        {
                            {"BM_PeakMemory/start-up/iterations:1", "peak memory at start-up, offscreen",
                             "MB", 120, false, megabytes},
                            {"BM_PeakMemory/ten-minutes/iterations:1",
                             "peak memory after ten minutes of play", "MB", 120, false, megabytes},
                            {"BM_PeakHeapInAWindow/ten-minutes/iterations:1",
                             "peak heap in a window, the driver's included", "MB", 120, false, heapMegabytes},
                        });
}
