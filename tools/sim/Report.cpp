#include "sim/Report.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "model/GameConstants.h"

namespace sim {

namespace {

// Indexed by staff id, so the order has to follow the ids.
const char* const STAFF_NAMES[] = {"Grandma",   "Kid",   "CEO", "Government",   "Hacker",
                                   "Super Man", "Ghost", "God", "Game Designer"};

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Writes money and total_money with a trailing comma. The caller goes on with income_per_second,
// the one column here that differs between samples and purchases.
void writeState(std::ostream& out, const Sample& s) {
    out << s.money << ',' << s.totalMoney << ',';
}

// Writes the rest of a row, from staff_per_second to the line end. The order has to match
// csvColumns(), as nothing checks the values against the header.
void writeLevels(std::ostream& out, const Sample& s) {
    out << s.staffPerSecond << ',' << s.moneyPerTap << ',' << s.combo << ',' << s.taps << ',' << s.fingerLevel
        << ',' << s.fingerUpgrade << ',' << s.atmBonus;
    for (int level : s.levels) out << ',' << level;
    for (int upgrade : s.upgrades) out << ',' << upgrade;
    out << ',' << s.achievements << '\n';
}

std::string targetName(int target) {
    if (target == FINGER_ID) return "finger";
    if (target == ATM_ID) return "machine";
    if (isStaffId(target)) return STAFF_NAMES[target];
    return "?";
}

// Runs a program with its arguments, no shell, its output to a file; false with a reason.
bool runQuietly(const std::vector<std::string>& args, const std::string& dir, const std::string& logPath,
                std::string& error, bool* missing) {
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot start ") + args[0] + ": " + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        if (FILE* log = std::fopen(logPath.c_str(), "w")) {
            dup2(fileno(log), STDOUT_FILENO);
            dup2(fileno(log), STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error = std::string("lost ") + args[0] + ": " + std::strerror(errno);
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        if (missing) *missing = true;
        error = "cannot run " + args[0] + " (install the Debian package gnuplot-nox)";
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = args[0] + " failed; see " + dir + "/" + logPath;
        return false;
    }
    return true;
}

}  // namespace

// Built on the first call and kept. With nine staff there are 14 fixed columns, 9 levels, 9
// upgrades and the achievements, 33 in all. gnuplot counts from 1, so its script knows time as 1,
// price as 4, money as 5 and income_per_second as 7; a column inserted before those shifts them.
const std::vector<std::string>& csvColumns() {
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> c = {"time",
                                      "event",
                                      "target",
                                      "price",
                                      "money",
                                      "total_money",
                                      "income_per_second",
                                      "staff_per_second",
                                      "money_per_tap",
                                      "combo",
                                      "taps",
                                      "finger_level",
                                      "finger_upgrade",
                                      "atm_bonus"};
        for (int id = 0; id < CHARACTER_COUNT; ++id) c.push_back("level_" + std::to_string(id));
        for (int id = 0; id < CHARACTER_COUNT; ++id) c.push_back("upgrade_" + std::to_string(id));
        c.push_back("achievements");
        return c;
    }();
    return columns;
}

bool writeCsv(const Simulation& simulation, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    const std::vector<std::string>& columns = csvColumns();
    for (size_t i = 0; i < columns.size(); ++i) out << (i ? "," : "") << columns[i];
    out << '\n';

    const std::vector<Sample>& samples = simulation.samples();
    const std::vector<Purchase>& purchases = simulation.purchases();
    size_t s = 0, p = 0;
    // A purchase and the sample of the same frame: the purchase came first.
    while (s < samples.size() || p < purchases.size()) {
        // Merges two lists that must each be in time order. The <= settles ties: with a purchase
        // and a sample both at 10.0 s, the purchase is written first. When one list runs out, the
        // rest of the other follows.
        const bool purchaseNext =
            p < purchases.size() && (s >= samples.size() || purchases[p].after.time <= samples[s].time);
        if (purchaseNext) {
            const Purchase& bought = purchases[p++];
            out << fixed(bought.after.time, 3) << ',' << purchaseName(bought.kind) << ',' << bought.target
                << ',' << bought.price << ',';
            writeState(out, bought.after);
            // Leaves income_per_second empty for a purchase, keeping the later columns in place.
            out << ',';
            writeLevels(out, bought.after);
        } else {
            const Sample& sample = samples[s++];
            // The three commas after the event name leave target and price empty.
            out << fixed(sample.time, 3) << ",sample,,,";
            writeState(out, sample);
            out << fixed(sample.incomePerSecond, 2) << ',';
            writeLevels(out, sample);
        }
    }
    // Pushes out buffered data before the stream is tested, so that a full disk is noticed here
    // and not lost in the destructor.
    out.flush();
    if (!out) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

// Replays the purchases in order and notes when things were reached. A negative time stands for
// "not reached" and is shown as "-" by clockText().
Milestones milestonesOf(const Simulation& simulation) {
    Milestones m;
    for (const Purchase& p : simulation.purchases()) {
        const double t = p.after.time;
        // The test for a negative time keeps the first hire of each staff member.
        if (p.kind == PurchaseKind::HIRE && isStaffId(p.target) && m.hired[p.target] < 0) {
            m.hired[p.target] = t;
            if (m.firstHire < 0) m.firstHire = t;
        }
        if (p.kind == PurchaseKind::FINGER_UPGRADE) {
            const size_t step = size_t(p.after.fingerUpgrade);
            // The upgrade level after the purchase is the index, and skipped places are filled
            // with -1. If a run from a save buys level 3 first, the list grows to four entries and
            // 0 to 2 stay at -1.
            if (m.fingerUpgrades.size() <= step) m.fingerUpgrades.resize(step + 1, -1);
            m.fingerUpgrades[step] = t;
        }
        if (p.kind == PurchaseKind::ATM_BONUS) {
            const size_t level = size_t(p.after.atmBonus);
            if (m.atmBonuses.size() <= level) m.atmBonuses.resize(level + 1, -1);
            m.atmBonuses[level] = t;
        }
    }
    // All nine hired: the moment the last of them was, whether in this run or in the save.
    const std::vector<Sample>& samples = simulation.samples();
    if (!samples.empty()) {
        const Sample& first = samples.front();
        bool everyone = true;
        double last = 0;
        for (int id = 0; id < CHARACTER_COUNT; ++id) {
            // Staff with a level in the first sample were there from the start and need no hire.
            // If that holds for all of them, last stays 0 and the milestone reads 0:00:00. If two
            // were missing and came at 600 s and 4000 s, it is 4000 s, or 1:06:40.
            if (first.levels[id] > 0) continue;
            if (m.hired[id] < 0) everyone = false;
            last = std::max(last, m.hired[id]);
        }
        if (everyone) m.allHired = last;
    }
    return m;
}

std::string moneyAt(const Simulation& simulation, double seconds) {
    std::string money = "0";
    for (const Sample& s : simulation.samples()) {
        // Relies on samples in time order and keeps the last one not after the asked time. The
        // small slack lets in a sample whose time landed a hair above a round hour through
        // floating-point addition. Without a matching sample the answer is "0".
        if (s.time > seconds + 1e-6) break;
        money = s.money;
    }
    return money;
}

std::string clockText(double seconds) {
    if (seconds < 0) return "-";
    // Rounds to whole seconds before splitting, so the parts agree: 3725.6 becomes 3726 and reads
    // 1:02:06. Hours are not wrapped into days.
    const long whole = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

std::string summaryText(const Simulation& simulation, double wallSeconds) {
    const Settings& settings = simulation.settings();
    std::ostringstream out;
    out << "strategy " << strategyName(settings.strategy) << ", " << settings.tapsPerSecond
        << " taps a second, " << settings.hours << " h, seed " << settings.seed
        << (settings.fromSave.empty() ? ", new game" : ", from a save") << "\n";
    const Milestones m = milestonesOf(simulation);
    out << "hired:";
    for (int id = 0; id < CHARACTER_COUNT; ++id)
        out << " " << targetName(id) << " " << clockText(m.hired[id]) << ";";
    out << " all nine " << clockText(m.allHired) << "\n";
    out << "finger upgrades:";
    // Starts at 1 because entry 0 is the state before any upgrade; the bonuses below do the same.
    for (size_t step = 1; step < m.fingerUpgrades.size(); ++step)
        out << " " << step << "@" << clockText(m.fingerUpgrades[step]);
    out << "\nmachine bonuses:";
    for (size_t level = 1; level < m.atmBonuses.size(); ++level)
        out << " " << level << "@" << clockText(m.atmBonuses[level]);
    out << "\n";
    for (double hours : {1.0, 10.0, 100.0}) {
        // Leaves out marks beyond the run's length: a run of 10 hours prints the figures for 1 and
        // 10 but not 100.
        if (hours <= settings.hours)
            out << "money after " << hours << " h: " << moneyAt(simulation, hours * 3600) << "\n";
    }
    // Takes the state as it is now, which may be later than the last stored sample.
    const Sample last = simulation.snapshot();
    out << "at the end: money " << last.money << ", total earned " << last.totalMoney << ", staff "
        << last.staffPerSecond << "/s, tap " << last.moneyPerTap << ", " << simulation.purchases().size()
        << " purchases, " << last.achievements << " achievements\n";
    // Simulated seconds per real second, guarded against a zero wall time. An hour played in 1.5 s
    // gives 2400x, printed as 1.20 of the goal.
    const double speed = wallSeconds > 0 ? simulation.now() / wallSeconds : 0;
    out << "speed: " << fixed(speed, 0) << "x real time (goal 2000x: " << fixed(speed / 2000, 2) << "); "
        << simulation.frames() << " frames in " << fixed(wallSeconds, 2) << " s, the model's frame step "
        << fixed(simulation.modelSeconds(), 2) << " s, shopping " << fixed(simulation.shopSeconds(), 2)
        << " s\n";
    return out.str();
}

std::vector<std::pair<double, const HistorySample*>> historyOnPlayTime(
    const std::vector<HistorySample>& samples) {
    std::vector<std::pair<double, const HistorySample*>> points;
    double played = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const HistorySample& s = samples[i];
        // A step into time away or a new session was not played.
        if (i > 0 && !s.offline && s.session == samples[i - 1].session)
            played += double(std::max<std::int64_t>(0, s.time - samples[i - 1].time));
        points.emplace_back(played, &s);
    }
    return points;
}

bool drawPlots(const Simulation& simulation, const std::string& dir, std::string& error,
               bool* gnuplotMissing) {
    if (gnuplotMissing) *gnuplotMissing = false;
    const Settings& settings = simulation.settings();
    // Short runs read best in minutes, long ones in hours.
    const bool inHours = settings.hours > 3;
    const char* unit = inHours ? "hours" : "minutes";
    const double scale = inHours ? 3600 : 60;
    const std::string script = dir + "/plot.gp";
    std::ofstream gp(script, std::ios::trunc);
    if (!gp) {
        error = script + ": " + std::strerror(errno);
        return false;
    }
    // The saved game's own history, from its first sample, beside the run.
    const auto history = historyOnPlayTime(simulation.savedHistory());
    double span = settings.hours * 3600;
    if (!history.empty()) {
        const std::string path = dir + "/" + HISTORY_CSV_NAME;
        std::ofstream csv(path, std::ios::trunc);
        csv << "played_seconds,money,income_per_second\n";
        for (const auto& [played, sample] : history)
            csv << played << "," << sample->money << "," << sample->income << "\n";
        csv.close();
        if (!csv) {
            error = path + ": cannot write";
            return false;
        }
        span = std::max(span, history.back().first);
    }
    char title[256];
    std::snprintf(title, sizeof title, "cash-sim: %s, %g taps a second, seed %u%s",
                  strategyName(settings.strategy), settings.tapsPerSecond, settings.seed,
                  settings.fromSave.empty() ? "" : ", from a save");
    gp << "set terminal pngcairo size 1000,600 font 'DejaVu Sans,10'\n"
       << "set output 'money.png'\n"
       << "set datafile separator ','\n"
       << "set title '" << title << "'\n"
       << "set xlabel 'time played (" << unit << (inHours ? ", log scale" : "") << ")'\n"
       << "set ylabel 'money'\n"
       << "set logscale y\n"
       // A long run on a log time axis: the first minutes and the last hours both show.
       << (inHours ? "set logscale x\nset format x '%g'\n" : "") << "set format y '10^{%L}'\n"
       << "set grid\n"
       << "set key top left box opaque\n"
       << "set xrange [" << (inHours ? 60 / scale : 0) << ":" << span / scale << "]\n"
       << "s = " << scale << "\n"
       << "pos(c) = column(c) > 0 ? column(c) : NaN\n"
       << "samples = \"< grep -F ',sample,' " << CSV_NAME << "\"\n"
       << "bought(k) = \"< grep -F ',\".k.\",' " << CSV_NAME << "\"\n"
       << "plot samples using ($1/s):(pos(5)) with lines lw 2 lc rgb '#1f77b4' title 'money in the bank', "
          "\\\n"
       << "  samples using ($1/s):(pos(7)) with lines lw 2 lc rgb '#2ca02c' title 'income per second', \\\n"
       << "  bought('level-up') using ($1/s):(pos(4)) with dots lc rgb '#777777' title 'level-ups (at their "
          "price)', \\\n"
       << "  bought('hire') using ($1/s):(pos(4)) with points pt 7 ps 1.5 lc rgb '#d62728' title 'hires', "
          "\\\n"
       << "  bought('upgrade') using ($1/s):(pos(4)) with points pt 9 ps 1.2 lc rgb '#9467bd' title 'staff "
          "upgrades', \\\n"
       << "  bought('finger-upgrade') using ($1/s):(pos(4)) with points pt 5 ps 1.2 lc rgb '#ff7f0e' title "
          "'finger upgrades', \\\n"
       << "  bought('atm-bonus') using ($1/s):(pos(4)) with points pt 11 ps 1.8 lc rgb '#8c564b' title "
          "'machine bonuses', \\\n"
       << "  bought('skip-wait') using ($1/s):(pos(4)) with points pt 2 ps 1.2 lc rgb '#17becf' title "
          "'skipped waits'"
       << (history.empty() ? ""
                           : std::string(", \\\n  '") + HISTORY_CSV_NAME +
                                 "' using ($1/s):(pos(2)) with lines lw 2 dt 2 lc rgb '#e377c2' title "
                                 "\"the save's own history (money, from its first sample)\"")
       << "\n";
    gp.close();
    if (!gp) {
        error = script + ": cannot write";
        return false;
    }
    return runQuietly({"gnuplot", "plot.gp"}, dir, "gnuplot.log", error, gnuplotMissing);
}

}  // namespace sim
