// The desktop entry: reads the command line, finds the packaged resources and the save folder,
// opens the sound device and the window, and hands over to the game's own start-up.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/AppDelegate.h"
#include "app/SceneMakers.h"
#include "engine/AudioPlayer.h"
#include "engine/FileUtils.h"
#include "engine/SdlApplication.h"
#include "engine/SdlAudioPlayer.h"
#include "model/GameModel.h"

namespace {

const char* const USAGE =
    "Usage: cash-clicker [OPTIONS]\n"
    "\n"
    "  --resources DIR    the packaged resource folder (default: the build's resources, else\n"
    "                     ../share/cash-clicker beside the program)\n"
    "  --save-dir DIR     where the saves live (default: $XDG_DATA_HOME/cash-clicker/, else\n"
    "                     ~/.local/share/cash-clicker/)\n"
    "  --size WxH         window size in pixels (default 960x640)\n"
    "  --mute             no sound device\n"
    "  --offscreen        no window: SDL's offscreen driver and software renderer\n"
    "  --frames N         stop after N frames\n"
    "  --screenshot FILE  save the last frame as a PNG\n"
    "  --help             this text\n";

struct CommandLine {
    std::string resources;
    std::string saveDir;
    bool mute = false;
    engine::SdlApplication::Options window;
};

bool isDirectory(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool parsePositive(const char* text, long max, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > max) return false;
    out = value;
    return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!parsePositive(text.substr(0, x).c_str(), 16384, w) || !parsePositive(text.substr(x + 1).c_str(), 16384, h))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

// 0 to go on, otherwise the exit code.
int parse(int argc, char** argv, CommandLine& line) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--help" || option == "-h") {
            std::fputs(USAGE, stdout);
            return -1;
        } else if (option == "--mute") {
            line.mute = true;
        } else if (option == "--offscreen") {
            line.window.offscreen = true;
        } else if (option == "--resources" && hasValue) {
            line.resources = argv[++i];
        } else if (option == "--save-dir" && hasValue) {
            line.saveDir = argv[++i];
        } else if (option == "--screenshot" && hasValue) {
            line.window.screenshotPath = argv[++i];
        } else if (option == "--frames" && hasValue) {
            if (!parsePositive(argv[++i], LONG_MAX, line.window.frames)) {
                std::fprintf(stderr, "cash-clicker: --frames takes a positive whole number\n");
                return 2;
            }
        } else if (option == "--size" && hasValue) {
            if (!parseSize(argv[++i], line.window.width, line.window.height)) {
                std::fprintf(stderr, "cash-clicker: --size takes WIDTHxHEIGHT, e.g. 1280x720\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "cash-clicker: unknown option or missing value: %s\n%s", option.c_str(), USAGE);
            return 2;
        }
    }
    return 0;
}

// The build's own resource folder while developing; an installed game keeps them in
// share/cash-clicker beside its bin folder.
std::string defaultResources() {
    if (isDirectory(CASH_RESOURCE_DIR)) return CASH_RESOURCE_DIR;
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n > 0) {
        std::string path(self, size_t(n));
        path = path.substr(0, path.rfind('/'));
        path = path.substr(0, path.rfind('/')) + "/share/cash-clicker";
        if (isDirectory(path)) return path;
    }
    return CASH_RESOURCE_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (const int code = parse(argc, argv, line)) return code < 0 ? 0 : code;

    const std::string resources = line.resources.empty() ? defaultResources() : line.resources;
    if (!isDirectory(resources)) {
        std::fprintf(stderr, "cash-clicker: no resource folder at %s (build the game first, or pass --resources)\n",
                     resources.c_str());
        return 1;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resources);
    if (!line.saveDir.empty()) files->setWritablePath(line.saveDir);

    if (!line.mute && !line.window.offscreen) {
        if (std::unique_ptr<engine::SdlAudioPlayer> player = engine::SdlAudioPlayer::create())
            engine::AudioPlayer::setInstance(std::move(player));
    }

    installSceneMakers();
    AppDelegate delegate;
    engine::SdlApplication application(line.window);
    int code = application.run(delegate);
    delegate.applicationWillTerminate();
    // A run that lost the player's progress or the asked-for picture has failed, whatever it showed.
    if (delegate.isLastSaveFailed()) {
        std::fprintf(stderr, "cash-clicker: progress could not be saved: %s\n",
                     GameModel::getInstance()->getSaveProblem().c_str());
        code = 1;
    }
    if (!line.window.screenshotPath.empty() && !application.wasScreenshotSaved()) {
        std::fprintf(stderr, "cash-clicker: could not write the screenshot %s\n", line.window.screenshotPath.c_str());
        code = 1;
    }
    return code;
}
