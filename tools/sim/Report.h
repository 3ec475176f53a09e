#pragma once

#include <string>
#include <vector>

#include "sim/Simulation.h"

namespace sim {

// The columns of the CSV, in order. One row per sample ("sample" in the event column) and one
// per purchase (its kind, target and price), sorted by time.
const std::vector<std::string>& csvColumns();
bool writeCsv(const Simulation& simulation, const std::string& path, std::string& error);

// The moments that tell how the game paces itself, in seconds of play; -1 for never.
struct Milestones {
    double hired[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    double firstHire = -1;
    double allHired = -1;
    // Index = the step or bonus level bought.
    std::vector<double> fingerUpgrades;
    std::vector<double> atmBonuses;
};
Milestones milestonesOf(const Simulation& simulation);

// The money in the bank at a moment: the last sample at or before it.
std::string moneyAt(const Simulation& simulation, double seconds);

// "1:02:03", or "-" for never.
std::string clockText(double seconds);

// The summary cash-sim prints: the run, its milestones, the money at the end and the speed.
std::string summaryText(const Simulation& simulation, double wallSeconds);

// The CSV's name in the output folder.
inline constexpr const char* CSV_NAME = "cash-sim.csv";

// The saved game's history as the plot draws it: each sample at the play time since the first
// one (steps into time away or into a new session count nothing), in order.
inline constexpr const char* HISTORY_CSV_NAME = "history.csv";
std::vector<std::pair<double, const HistorySample*>> historyOnPlayTime(
    const std::vector<HistorySample>& samples);

// Draws the plot of dir/cash-sim.csv with gnuplot into dir/money.png; with a save that has a
// history, dir/history.csv is written and drawn as one more curve. The gnuplot script is
// left beside it (plot.gp; run it in that folder) so the plot can be redrawn or changed by hand.
// False with the reason in error when no plot was drawn; gnuplotMissing (when given) then says
// whether that was only for want of gnuplot.
bool drawPlots(const Simulation& simulation, const std::string& dir, std::string& error,
               bool* gnuplotMissing = nullptr);

}  // namespace sim
