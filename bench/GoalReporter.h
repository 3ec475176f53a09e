// Prints, after Google Benchmark's own console output, every figure that has a goal beside that
// goal, with the ratio figure / goal for "at most" goals and goal / figure for "at least" goals:
// a ratio of 1.00 or less meets the goal.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct Goal {
    using Figure = std::function<double(const benchmark::BenchmarkReporter::Run&)>;
    Goal(std::string benchmark_, std::string measure_, std::string unit_, double goal_, bool atLeast_ = false,
         Figure figure_ = {})
        : benchmark(std::move(benchmark_)),
          measure(std::move(measure_)),
          unit(std::move(unit_)),
          goal(goal_),
          atLeast(atLeast_),
          figure(std::move(figure_)) {}

    std::string benchmark;  // the run's full name, e.g. "BM_DirectorFrame/coins:200"
    std::string measure;    // what the table calls it
    std::string unit;       // "us", "ms", "x", "MB", ...
    double goal = 0;
    bool atLeast = false;  // the figure must reach the goal instead of staying under it
    // The figure from the run, in `unit`; the run's real time per iteration when empty.
    Figure figure;
};

class GoalReporter : public benchmark::ConsoleReporter {
public:
    explicit GoalReporter(std::vector<Goal> goals) : goals_(std::move(goals)), figures_(goals_.size(), -1) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            for (size_t i = 0; i < goals_.size(); ++i) {
                if (goals_[i].benchmark != run.benchmark_name()) continue;
                figures_[i] = goals_[i].figure ? goals_[i].figure(run) : timeIn(run, goals_[i].unit);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-52s %12s %14s %7s\n", "measure", "figure", "goal", "ratio");
        for (size_t i = 0; i < goals_.size(); ++i) {
            const Goal& goal = goals_[i];
            if (figures_[i] < 0) continue;
            const double ratio = goal.atLeast ? goal.goal / figures_[i] : figures_[i] / goal.goal;
            char goalText[32];
            std::snprintf(goalText, sizeof goalText, "%s %.0f %s", goal.atLeast ? ">=" : "<=", goal.goal,
                          goal.unit.c_str());
            std::printf("%-52s %9.1f %-2s %14s %7.2f%s\n", goal.measure.c_str(), figures_[i],
                        goal.unit.c_str(), goalText, ratio, ratio <= 1.0 ? "" : "  (missed)");
        }
    }

    // A run's real time per iteration in "ns", "us", "ms" or "s".
    static double timeIn(const Run& run, const std::string& unit) {
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (unit == "ns") return seconds * 1e9;
        if (unit == "us") return seconds * 1e6;
        if (unit == "ms") return seconds * 1e3;
        return seconds;
    }

private:
    std::vector<Goal> goals_;
    std::vector<double> figures_;
};

// main() of a benchmark program whose figures have goals.
inline int runWithGoals(int argc, char** argv, std::vector<Goal> goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
