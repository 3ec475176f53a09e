// What the history costs the frame it takes a sample in (once a minute of play): thinning and
// writing a history as large as it grows, a year of play with 99-digit amounts. Every figure is
// printed beside its goal at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameSetup.h"
#include "GoalReporter.h"
#include "data/HistoryCodec.h"
#include "engine/FileUtils.h"
#include "model/History.h"
#include "screens/HistoryPanel.h"
#include "screens/StatisticsLayer.h"

namespace {

constexpr std::int64_t NOW = 1'800'000'000;

// A day of minutes, 89 days of hours and 275 days of days: what a year's history thins to.
std::vector<HistorySample> fullHistory() {
    std::vector<HistorySample> samples;
    auto add = [&](std::int64_t age) {
        HistorySample s;
        s.time = NOW - age;
        s.session = 1 + int(samples.size() / 500);
        s.money = std::string(99, '9');
        s.totalMoney = std::string(99, '8');
        s.income = std::string(97, '7');
        s.tapsPerMinute = 123.4;
        s.purchases = 3;
        samples.push_back(s);
    };
    for (std::int64_t day = 365; day > 90; --day) add(day * 86400);
    for (std::int64_t hour = 90 * 24; hour > 24; --hour) add(hour * 3600);
    for (std::int64_t minute = 24 * 60; minute >= 1; --minute) add(minute * 60);
    return History::thin(samples, NOW);
}

struct Folder {
    std::string path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-history-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern + "/" : "";
        engine::FileUtils::getInstance()->setWritablePath(path);
    }
    ~Folder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

void BM_HistoryThin(benchmark::State& state) {
    std::vector<HistorySample> samples = fullHistory();
    state.counters["samples"] = double(samples.size());
    for (auto _ : state) benchmark::DoNotOptimize(History::thin(samples, NOW + 60));
}
BENCHMARK(BM_HistoryThin)->Unit(benchmark::kMillisecond);

// The minute's save, after the first of the run: the file is known to be the last one written.
// The first save of a run reads the file first to know whether it is a good one to keep.
void BM_HistorySave(benchmark::State& state) {
    Folder folder;
    const std::vector<HistorySample> samples = fullHistory();
    HistoryCodec::save(samples);
    const bool first = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(HistoryCodec::save(samples, !first));
}
BENCHMARK(BM_HistorySave)->ArgName("first")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HistoryLoad(benchmark::State& state) {
    Folder folder;
    HistoryCodec::save(fullHistory());
    std::vector<HistorySample> samples;
    for (auto _ : state) benchmark::DoNotOptimize(HistoryCodec::load(samples));
}
BENCHMARK(BM_HistoryLoad)->Unit(benchmark::kMillisecond);

// The History tab open on a year's history: a frame with no new sample, and the frame a sample
// comes in (the graph is drawn again), over all time.
void BM_HistoryTabFrame(benchmark::State& state) {
    GameModel* model = setUpGame();
    makeLateGame(model);
    model->setGameState(GAME_STATE_STATISTICS_BOARD);
    std::vector<HistorySample> samples = fullHistory();
    History& history = model->getHistory();
    history.setClock([] { return NOW; });
    history.setSamples(samples, samples.back().session);
    engine::RefPtr<StatisticsLayer> board = StatisticsLayer::create();
    board->setTypeInfo(StatisticsLayer::TAB_HISTORY);
    board->getHistoryPanel()->setSpan(HistoryPanel::SPAN_ALL);
    board->update(1.0f / 60);
    const bool newSample = state.range(0) != 0;
    std::int64_t time = NOW;
    for (auto _ : state) {
        engine::ScopedAutoreleasePool pool;
        if (newSample) {
            state.PauseTiming();
            samples.back().time = ++time;
            history.setSamples(samples, samples.back().session);
            state.ResumeTiming();
        }
        board->update(1.0f / 60);
    }
    history.setClock(nullptr);
}
BENCHMARK(BM_HistoryTabFrame)->ArgName("new_sample")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The Income tab open in the late game: the breakdown is worked out again every frame.
void BM_IncomeTabFrame(benchmark::State& state) {
    GameModel* model = setUpGame();
    makeLateGame(model);
    model->setGameState(GAME_STATE_STATISTICS_BOARD);
    engine::RefPtr<StatisticsLayer> board = StatisticsLayer::create();
    board->setTypeInfo(StatisticsLayer::TAB_INCOME);
    for (auto _ : state) {
        engine::ScopedAutoreleasePool pool;
        board->update(1.0f / 60);
    }
}
BENCHMARK(BM_IncomeTabFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return runWithGoals(argc, argv,
                        {
                            {"BM_HistoryThin", "thinning a year's history", "ms", 2},
                            // Once a minute; a frame at 60 Hz has 16.7 ms.
                            {"BM_HistorySave/first:0", "writing a year's history, each minute", "ms", 8},
                            {"BM_HistorySave/first:1", "the same, first of a run", "ms", 16.7},
                            {"BM_HistoryLoad", "reading a year's history at start", "ms", 100},
                            // A board's frame within a third of the 60 Hz frame's 167 us goal.
                            {"BM_HistoryTabFrame/new_sample:0", "History tab frame, a year shown", "us", 55},
                            {"BM_HistoryTabFrame/new_sample:1", "the same, a new sample drawn", "us", 16700},
                            {"BM_IncomeTabFrame", "Income tab frame, late game", "us", 55},
                        });
}
