// cash-sim: plays the game without hands. The real model, design tables and controller run
// headless, far faster than real time, under a simple player (a strategy); the run is written
// as a CSV time series with every purchase, and drawn as plots with gnuplot.

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/ResourceFolder.h"
#include "app/Version.h"
#include "data/FileStore.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "sim/Report.h"
#include "sim/Simulation.h"

namespace {

// Runs one simulated game from the command line and leaves its results in a folder. The options
// are parsed into a settings object, the folders are checked and created, and the simulation is
// then opened, run and saved in a temporary work folder. From there the save files are copied to
// the output folder, the CSV and summary are written, and the plot is drawn from that CSV last.
// Messages about problems go to stderr and results to stdout. The exit code tells bad usage (2)
// from a failed run (1).
const char* const TOOL = "cash-sim";

const char* const USAGE =
    "Usage: cash-sim [OPTIONS]\n"
    "\n"
    "Plays Cash Clicker headless with a simulated player, far faster than real time, on the\n"
    "game's own model, design tables and purchase rules. Writes OUT/cash-sim.csv (one row per\n"
    "sample and per purchase), OUT/money.png (money and income over time, purchases marked,\n"
    "drawn by gnuplot) and OUT/save/ (the game at the end, playable with\n"
    "cash-clicker --save-dir OUT/save). Prints the milestones of the run.\n"
    "\n"
    "Options:\n"
    "  --strategy NAME          how the player plays (default greedy):\n"
    "                             idle     never taps and buys nothing (the staff of a save earn)\n"
    "                             tapper   taps, buys nothing\n"
    "                             greedy   taps, buys whatever pays for itself soonest, saving up\n"
    "                                      for it, and skips a wait when that is worth its price\n"
    "                             patient  taps, saves until its money would double its income,\n"
    "                                      then spends it on the cheapest things first\n"
    "  --hours H                hours of play to simulate (default 1)\n"
    "  --taps-per-second N      the player's tapping rate, 0 to 30 (default 4); fast taps build\n"
    "                           the combo as in the game\n"
    "  --seed N                 seed of the player's tap rhythm and of the coins (default 1); the\n"
    "                           same seed gives the same run\n"
    "  --resources DIR          the packaged resource folder (default: the game's own, as\n"
    "                           cash-clicker finds them: %s as installed)\n"
    "  --from-save DIR          start from the saved game in DIR (user.dat, counter.dat,\n"
    "                           statusAchievement.dat); DIR is only read. Its history.dat,\n"
    "                           when there is one, is drawn as one more curve (OUT/history.csv)\n"
    "                           on its own time played from its first sample\n"
    "  --out DIR                where the results go (default cash-sim-out)\n"
    "  --no-plot                write the CSV only\n"
    "  --frames-per-second N    model steps per simulated second, 1 to 60 (default 60, as the\n"
    "                           game runs); fewer run faster and drift from the game's figures\n"
    "  --physics                throw the coins into the physics world, as on screen; slower,\n"
    "                           and every hit earns the same\n"
    "  -h, --help               this text\n"
    "  --version                the version\n"
    "\n"
    "Exit status: 0 done (also when only the plot is missing for want of gnuplot), 1 a table, save or\n"
    "output file could not be read or written, 2 bad usage.\n";

// The usage text and the error messages in parse() spell these limits out as plain text, so a
// change here has to be made there too.
constexpr double MAX_HOURS = 10000;
constexpr double MAX_TAPS_PER_SECOND = 30;

int usageError(const std::string& what) {
    std::fprintf(stderr, "%s: %s. Try --help.\n", TOOL, what.c_str());
    return 2;
}

int failure(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", TOOL, what.c_str());
    return 1;
}

// Accepts the text if strtod reads it to its last character and the value lies in range. The
// isfinite test is needed because strtod also takes "inf" and "nan", and a NaN would pass both
// range comparisons. With lowIncluded false the lower bound itself is refused: --hours 0 fails
// while --taps-per-second 0 is fine. On failure out keeps its old value.
bool parseNumber(const char* text, double low, double high, bool lowIncluded, double& out) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value)) return false;
    if (value > high || value < low || (!lowIncluded && value == low)) return false;
    out = value;
    return true;
}

// A sign is refused up front because strtoull accepts a minus and wraps the value around instead
// of failing. Empty text needs its own test too, since strtoull would return 0 with end at the
// terminator, which looks like a good parse.
bool parseSeed(const char* text, uint32_t& out) {
    if (!*text || *text == '-' || *text == '+') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // The value is read in a wider type so that 4294967296 is seen as too large here, rather than
    // being cut down to 0 by the conversion below.
    if (*end != '\0' || errno != 0 || value > UINT32_MAX) return false;
    out = uint32_t(value);
    return true;
}

// Follows symbolic links, so a link to a folder counts as one. An empty path is no folder, which
// lets main() pass the result of a failed search straight in.
bool isDirectory(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

struct CommandLine {
    sim::Settings settings;
    std::string out = "cash-sim-out";
    bool plot = true;
};

// 0 to go on, -1 for done (help, version), otherwise the exit code.
int parse(int argc, char** argv, CommandLine& line) {
    enum { STRATEGY = 1000, HOURS, TAPS, SEED, RESOURCES, FROM_SAVE, OUT, NO_PLOT, VERSION, FPS, PHYSICS };
    static const option options[] = {
        {"strategy", required_argument, nullptr, STRATEGY},
        {"hours", required_argument, nullptr, HOURS},
        {"taps-per-second", required_argument, nullptr, TAPS},
        {"seed", required_argument, nullptr, SEED},
        {"resources", required_argument, nullptr, RESOURCES},
        {"from-save", required_argument, nullptr, FROM_SAVE},
        {"out", required_argument, nullptr, OUT},
        {"no-plot", no_argument, nullptr, NO_PLOT},
        {"frames-per-second", required_argument, nullptr, FPS},
        {"physics", no_argument, nullptr, PHYSICS},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, VERSION},
        {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    optind = 1;
    sim::Settings& s = line.settings;
    for (;;) {
        const int previous = optind;
        // "+": stop at the first word that is no option (cash-sim takes none), so the words are
        // never moved and argv[previous] is the option just read.
        const int c = getopt_long(argc, argv, "+:h", options, nullptr);
        if (c == -1) break;
        // The option as it was written, for the messages.
        const std::string written = argv[previous] ? argv[previous] : "";
        const std::string name = written.substr(0, written.find('='));
        switch (c) {
            case 'h':
                std::printf(USAGE, installedResourceFolder());
                return -1;
            case VERSION:
                std::printf("%s %s\n", TOOL, gameVersion());
                return -1;
            case STRATEGY:
                if (!sim::strategyFromName(optarg, s.strategy))
                    return usageError(std::string("unknown strategy '") + optarg +
                                      "' (idle, tapper, greedy or patient)");
                break;
            case HOURS:
                if (!parseNumber(optarg, 0, MAX_HOURS, false, s.hours))
                    return usageError(
                        std::string("--hours takes a number of hours above 0 and up to 10000, not '") +
                        optarg + "'");
                break;
            case TAPS:
                if (!parseNumber(optarg, 0, MAX_TAPS_PER_SECOND, true, s.tapsPerSecond))
                    return usageError(std::string("--taps-per-second takes a number from 0 to 30, not '") +
                                      optarg + "'");
                break;
            case SEED:
                if (!parseSeed(optarg, s.seed))
                    return usageError(std::string("--seed takes a whole number from 0 to 4294967295, not '") +
                                      optarg + "'");
                break;
            case RESOURCES:
            case FROM_SAVE:
            case OUT:
                if (!*optarg) return usageError("option '" + name + "' needs a folder");
                (c == RESOURCES ? s.resources : c == FROM_SAVE ? s.fromSave : line.out) = optarg;
                break;
            case NO_PLOT:
                line.plot = false;
                break;
            case PHYSICS:
                s.physics = true;
                break;
            case FPS: {
                double fps = 0;
                if (!parseNumber(optarg, 1, 60, true, fps) || fps != std::floor(fps))
                    return usageError(
                        std::string("--frames-per-second takes a whole number from 1 to 60, not '") + optarg +
                        "'");
                s.frameSeconds = 1.0 / fps;
                break;
            }
            case ':':
                return usageError(name + " needs a value");
            default:
                if (written.rfind("--", 0) == 0 && written.find('=') != std::string::npos &&
                    (name == "--no-plot" || name == "--physics" || name == "--help" || name == "--version"))
                    return usageError(name + " takes no value");
                return usageError("unknown option " + (optopt && written.rfind("--", 0) != 0
                                                           ? std::string("-") + char(optopt)
                                                           : name));
        }
    }
    if (optind < argc) return usageError(std::string("unexpected argument '") + argv[optind] + "'");
    return 0;
}

// A bar on a terminal; nothing when the output goes to a file or a pipe.
class ProgressBar {
public:
    explicit ProgressBar(double hours) : hours_(hours), shown_(isatty(STDERR_FILENO)) {}
    ~ProgressBar() { finish(); }
    // The share must lie between 0 and 1: above 1, WIDTH - filled goes negative and becomes a huge
    // string length. At 0.256 the bar shows 25% with 10 of its 40 places filled, as both figures
    // are cut down, not rounded.
    void update(double share) {
        if (!shown_) return;
        const int percent = int(share * 100);
        // Redraws when the whole percentage changes, so frequent calls do not flood the terminal.
        if (percent == lastPercent_) return;
        lastPercent_ = percent;
        constexpr int WIDTH = 40;
        const int filled = int(share * WIDTH);
        std::fprintf(stderr, "\r[%s%s] %3d%% of %g h", std::string(size_t(filled), '#').c_str(),
                     std::string(size_t(WIDTH - filled), '.').c_str(), percent, hours_);
        std::fflush(stderr);
        drawn_ = true;
    }
    // Returns to the start of the line and erases it, so later text does not land behind the bar.
    // A second call does nothing, which lets main() call it early and the destructor call it
    // again.
    void finish() {
        if (!drawn_) return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }

private:
    double hours_;
    bool shown_;
    bool drawn_ = false;
    int lastPercent_ = -1;
};

// A folder of the simulator's own for the model's files (the tables it copies, its autosaves),
// in memory when the system has one, so the saves every ten seconds of play cost no disk.
std::string makeWorkFolder() {
    // A TMPDIR that is set and not empty goes before the memory folder, so the user can move the
    // work elsewhere.
    const char* tmp = std::getenv("TMPDIR");
    std::string base =
        tmp && *tmp ? tmp : (isDirectory("/dev/shm") && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    std::string pattern = base + "/cash-sim-XXXXXX";
    // mkdtemp replaces the X's inside pattern itself, so pattern holds the real path afterwards.
    // On failure the empty result tells main() to report errno.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    engine::setLogProgram(TOOL);
    CommandLine line;
    if (const int code = parse(argc, argv, line)) return code < 0 ? 0 : code;
    sim::Settings& settings = line.settings;
    if (settings.resources.empty()) settings.resources = findResourceFolder();
    if (!isDirectory(settings.resources))
        return failure(settings.resources +
                       ": no resource folder (build the game first, or pass --resources)");
    if (!settings.fromSave.empty() && !isDirectory(settings.fromSave))
        return failure(settings.fromSave + ": no such folder");
    if (!settings.fromSave.empty()) {
        // The end of the run goes to OUT/save; that must not be the save the run starts from.
        std::error_code ignored;
        if (std::filesystem::equivalent(settings.fromSave, line.out + "/save", ignored))
            return usageError("--out " + line.out + " would write over the save given to --from-save");
    }
    if (!engine::FileUtils::createDirectories(line.out + "/save"))
        return failure(line.out + ": cannot create the folder");

    const std::string work = makeWorkFolder();
    if (work.empty()) return failure(std::string("cannot make a work folder: ") + std::strerror(errno));
    struct RemoveWork {
        std::string path;
        ~RemoveWork() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removeWork{work};

    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    {
        sim::Simulation simulation(settings, work);
        std::string problem;
        {
            // A new game starts with the model's note that there is no save yet; that is expected.
            engine::LogCapture capture;
            problem = simulation.open();
            for (const std::string& logged : capture.lines()) {
                if (settings.fromSave.empty() && logged == "Failed to parse JSON") continue;
                std::fprintf(stderr, "%s: game: %s\n", TOOL, logged.c_str());
            }
        }
        if (!problem.empty()) return failure(problem);

        ProgressBar bar(settings.hours);
        simulation.run([&](double share) { bar.update(share); });
        bar.finish();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        simulation.save();
        for (const char* name : {"user.dat", "counter.dat", "statusAchievement.dat"}) {
            std::error_code error;
            std::filesystem::copy_file(work + "/" + name, line.out + "/save/" + name,
                                       std::filesystem::copy_options::overwrite_existing, error);
            if (error) status = failure(line.out + "/save/" + name + ": " + error.message());
        }
        const std::string csv = line.out + "/" + sim::CSV_NAME;
        std::string error;
        if (!sim::writeCsv(simulation, csv, error)) return failure(error);
        std::fputs(sim::summaryText(simulation, wall).c_str(), stdout);
        std::printf("wrote %s\n", csv.c_str());
        if (line.plot) {
            bool noGnuplot = false;
            if (sim::drawPlots(simulation, line.out, error, &noGnuplot)) {
                std::printf("wrote %s/money.png\n", line.out.c_str());
            } else if (noGnuplot) {
                // The plot is an extra (the package only recommends gnuplot): the run itself worked.
                std::fprintf(stderr,
                             "%s: no plot: the plot needs gnuplot (the Debian package gnuplot-nox); the CSV "
                             "and the save are written\n",
                             TOOL);
            } else {
                status = failure("no plot: " + error);
            }
        }
    }
    return status;
}
