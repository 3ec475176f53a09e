// What the history costs the frame it takes a sample in (once a minute of play): thinning and
// writing a history as large as it grows, a year of play with 99-digit amounts. Every figure is
// printed beside its goal at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GoalReporter.h"
#include "data/HistoryCodec.h"
#include "engine/FileUtils.h"
#include "model/History.h"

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

}  // namespace

int main(int argc, char** argv) {
    return runWithGoals(argc, argv,
                        {
                            {"BM_HistoryThin", "thinning a year's history", "ms", 2},
                            // Once a minute; a frame at 60 Hz has 16.7 ms.
                            {"BM_HistorySave/first:0", "writing a year's history, each minute", "ms", 8},
                            {"BM_HistorySave/first:1", "the same, first of a run", "ms", 16.7},
                            {"BM_HistoryLoad", "reading a year's history at start", "ms", 100},
                        });
}
