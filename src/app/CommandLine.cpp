#include "app/CommandLine.h"

#include <getopt.h>

#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/ResourceFolder.h"
#include "app/Version.h"
#include "data/Settings.h"
#include "text/Language.h"

namespace {

const char* const PROGRAM = "cash-clicker";

const char* const USAGE =
    "Usage: cash-clicker [OPTIONS]\n"
    "\n"
    "  --resources DIR    the packaged resource folder (default: the build's resources when run\n"
    "                     from the build tree, else %s from the program's folder,\n"
    "                     which is %s as installed)\n"
    "  --save-dir DIR     where the saves live (default: $XDG_DATA_HOME/cash-clicker/, else\n"
    "                     ~/.local/share/cash-clicker/)\n"
    "  --read-only        play without saving (also where the game is already open on the\n"
    "                     save folder, which is otherwise refused)\n"
    "  --size WxH         window size in pixels (default 960x640)\n"
    "  --fullscreen       start in desktop fullscreen (F11 or Alt+Enter toggles it)\n"
    "  --language CODE    the game's language for this run: en, de, fr, es or ru (default: the\n"
    "                     one chosen on the settings board, else the system's)\n"
    "  --text-size PCT    descriptions, messages and statistics at 100, 125 or 150 percent for\n"
    "                     this run (default: the size chosen on the settings board, else 100)\n"
    "  --speech on|off    say what takes the focus and what the game tells, for this run\n"
    "                     (default: the settings board's choice, else the desktop's screen\n"
    "                     reader setting)\n"
    "  --mute             no sound device\n"
    "  --offscreen        no window: SDL's offscreen driver and software renderer\n"
    "  --frames N         stop after N frames\n"
    "  --screenshot FILE  save the last frame as a PNG\n"
    "  --script FILE      play the commands in FILE (- for standard input): taps, waits, keys,\n"
    "                     screenshots and checks; see the README's \"Scripted play\"\n"
    "  -h, --help         this text\n"
    "  --version          the game's version\n";

enum OptionId {
    OPT_RESOURCES = 256,
    OPT_SAVE_DIR,
    OPT_SIZE,
    OPT_FULLSCREEN,
    OPT_MUTE,
    OPT_OFFSCREEN,
    OPT_FRAMES,
    OPT_SCREENSHOT,
    OPT_SCRIPT,
    OPT_VERSION,
    OPT_READ_ONLY,
    OPT_LANGUAGE,
    OPT_TEXT_SIZE,
    OPT_SPEECH,
};

const option OPTIONS[] = {
    {"resources", required_argument, nullptr, OPT_RESOURCES},
    {"save-dir", required_argument, nullptr, OPT_SAVE_DIR},
    {"size", required_argument, nullptr, OPT_SIZE},
    {"fullscreen", no_argument, nullptr, OPT_FULLSCREEN},
    {"mute", no_argument, nullptr, OPT_MUTE},
    {"read-only", no_argument, nullptr, OPT_READ_ONLY},
    {"offscreen", no_argument, nullptr, OPT_OFFSCREEN},
    {"frames", required_argument, nullptr, OPT_FRAMES},
    {"screenshot", required_argument, nullptr, OPT_SCREENSHOT},
    {"script", required_argument, nullptr, OPT_SCRIPT},
    {"language", required_argument, nullptr, OPT_LANGUAGE},
    {"text-size", required_argument, nullptr, OPT_TEXT_SIZE},
    {"speech", required_argument, nullptr, OPT_SPEECH},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, OPT_VERSION},
    {nullptr, 0, nullptr, 0},
};

// Adds the program name in front and the full stop and hint behind, so a format must carry neither
// a final stop nor a line break.
void complain(std::FILE* err, const char* format, ...) {
    std::fprintf(err, "%s: ", PROGRAM);
    va_list args;
    va_start(args, format);
    std::vfprintf(err, format, args);
    va_end(args);
    std::fputs(". Try --help.\n", err);
}

// Accepts a number only when it fills the whole text: "12x" stops at the x and an empty text has
// no digits, so both fail. On failure out is left untouched.
bool parsePositive(const char* text, long max, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > max) return false;
    out = value;
    return true;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. Both halves are parsed before either is stored, so a bad height does not leave
// a new width behind.
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!parsePositive(text.substr(0, x).c_str(), 16384, w) ||
        !parsePositive(text.substr(x + 1).c_str(), 16384, h))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

CommandLine::Outcome CommandLine::parse(int argc, char** argv, std::FILE* out, std::FILE* err) {
    // getopt_long permutes and reports through globals; work on a copy so argv stays as given and a
    // second parse (tests) starts afresh.
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    optind = 0;
    opterr = 0;
    for (;;) {
        const int id = getopt_long(argc, args.data(), ":h", OPTIONS, nullptr);
        if (id == -1) break;
        switch (id) {
            case 'h':
                std::fprintf(out, USAGE, resourcesFromProgramFolder(), installedResourceFolder());
                return Outcome::EXIT_OK;
            case OPT_VERSION:
                std::fprintf(out, "%s %s\n", PROGRAM, gameVersion());
                return Outcome::EXIT_OK;
            case OPT_RESOURCES:
                resources = optarg;
                break;
            case OPT_SAVE_DIR:
                saveDir = optarg;
                break;
            case OPT_MUTE:
                mute = true;
                break;
            case OPT_READ_ONLY:
                readOnly = true;
                break;
            case OPT_FULLSCREEN:
                window.fullscreen = true;
                break;
            case OPT_OFFSCREEN:
                window.offscreen = true;
                break;
            case OPT_SCREENSHOT:
                window.screenshotPath = optarg;
                break;
            case OPT_SCRIPT:
                if (*optarg == '\0') {
                    complain(err, "--script needs a file name (- for standard input)");
                    return Outcome::USAGE_ERROR;
                }
                script = optarg;
                break;
            case OPT_LANGUAGE:
                if (auto chosen = Languages::parse(optarg)) {
                    language = Languages::code(*chosen);
                } else {
                    complain(err, "%s", Languages::usageError(optarg).c_str());
                    return Outcome::USAGE_ERROR;
                }
                break;
            case OPT_TEXT_SIZE: {
                long percent = 0;
                if (!parsePositive(optarg, 1000, percent) || !SettingsStore::isTextSize(int(percent))) {
                    complain(err, "--text-size takes 100, 125 or 150, not '%s'", optarg);
                    return Outcome::USAGE_ERROR;
                }
                textSize = int(percent);
                break;
            }
            case OPT_SPEECH:
                if (std::strcmp(optarg, "on") == 0 || std::strcmp(optarg, "off") == 0) {
                    speech = std::strcmp(optarg, "on") == 0 ? 1 : 0;
                } else {
                    complain(err, "--speech takes on or off, not '%s'", optarg);
                    return Outcome::USAGE_ERROR;
                }
                break;
            case OPT_FRAMES:
                if (!parsePositive(optarg, LONG_MAX, window.frames)) {
                    complain(err, "--frames takes a positive whole number, not '%s'", optarg);
                    return Outcome::USAGE_ERROR;
                }
                break;
            case OPT_SIZE:
                if (!parseSize(optarg, window.width, window.height)) {
                    complain(err, "--size takes WIDTHxHEIGHT (e.g. 1280x720), not '%s'", optarg);
                    return Outcome::USAGE_ERROR;
                }
                break;
            case ':':
                complain(err, "%s needs a value", args[optind - 1]);
                return Outcome::USAGE_ERROR;
            default:
                complain(err, "unknown option %s", args[optind - 1]);
                return Outcome::USAGE_ERROR;
        }
    }
    if (optind < argc) {
        complain(err, "unexpected argument '%s'", args[optind]);
        return Outcome::USAGE_ERROR;
    }
    return Outcome::RUN;
}
