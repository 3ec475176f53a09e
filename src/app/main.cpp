// The desktop entry: reads the command line, finds the packaged resources and the save folder,
// opens the sound device and the window, and hands over to the game's own start-up.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/LanguageChoice.h"
#include "app/QuitSignals.h"
#include "app/ResourceFolder.h"
#include "app/SaveFolderLock.h"
#include "app/SceneMakers.h"
#include "app/ScriptRunner.h"
#include "app/SpeechControl.h"
#include "app/SystemPreferences.h"
#include "data/FileStore.h"
#include "data/Settings.h"
#include "engine/AudioPlayer.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SdlApplication.h"
#include "engine/SdlAudioPlayer.h"
#include "model/GameModel.h"

namespace {

bool isDirectory(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    engine::setLogProgram("cash-clicker");
    CommandLine line;
    switch (line.parse(argc, argv)) {
        case CommandLine::Outcome::EXIT_OK:
            return 0;
        case CommandLine::Outcome::USAGE_ERROR:
            return EXIT_USAGE;
        case CommandLine::Outcome::RUN:
            break;
    }

    // The whole script is read and checked before anything opens, so a typo costs no run.
    std::unique_ptr<ScriptRunner> script;
    if (!line.script.empty()) {
        bool unreadable = false;
        ScriptParse parsed = loadScript(line.script, unreadable);
        if (!parsed.ok()) {
            if (unreadable) std::fputs("cash-clicker: ", stderr);
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            return unreadable ? EXIT_RUN_FAILED : EXIT_USAGE;
        }
        script = std::make_unique<ScriptRunner>(std::move(parsed.script), line.window.offscreen);
        line.window.beforeFrame = [&script](engine::SdlApplication& app) { return script->beforeFrame(app); };
    }

    // SDL would fall back to a headless driver and run on unseen.
    const char* const noDisplay =
        "cash-clicker: no display found; use --offscreen to run without a window.\n";
    if (engine::SdlApplication::displayMissing(line.window)) {
        std::fputs(noDisplay, stderr);
        return EXIT_RUN_FAILED;
    }

    const std::string resources = line.resources.empty() ? findResourceFolder() : line.resources;
    if (!isDirectory(resources)) {
        std::fprintf(stderr,
                     "cash-clicker: no resource folder at %s (build the game first, or pass --resources)\n",
                     resources.c_str());
        return EXIT_RUN_FAILED;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resources);
    line.window.iconPath = resources + "/xhdpi/icon.png";
    if (!line.saveDir.empty()) files->setWritablePath(line.saveDir);
    // Before the lock: a game already open on the folder is told of in the player's language.
    LanguageChoice::setForced(line.language);
    if (!SaveFolderLock::claimForGame(files->getWritablePath(), line.readOnly, !line.window.offscreen))
        return EXIT_RUN_FAILED;
    // An offscreen run plays the same whatever the desktop of the machine it runs on.
    if (!line.window.offscreen) {
        SettingsStore::setSystemReducedMotion(SystemPreferences::reducedMotion());
        SettingsStore::setSystemScreenReader(SystemPreferences::screenReader());
    }
    SpeechControl::setForced(line.speech);

    if (!line.mute && !line.window.offscreen) {
        if (std::unique_ptr<engine::SdlAudioPlayer> player = engine::SdlAudioPlayer::create())
            engine::AudioPlayer::setInstance(std::move(player));
    }

    installSceneMakers();
    SettingsStore::setRunTextSize(line.textSize);
    AppDelegate delegate;
    QuitSignals::install();
    engine::SdlApplication application(line.window);
    int code = application.run(delegate);
    if (application.isDisplayMissing()) {
        std::fputs(noDisplay, stderr);
        return EXIT_RUN_FAILED;
    }
    delegate.applicationWillTerminate();
    if (script) code = script->finish(code);
    // A run that lost the player's progress or the asked-for picture has failed, whatever it showed.
    if (delegate.isLastSaveFailed()) {
        std::fprintf(stderr, "cash-clicker: progress could not be saved: %s\n",
                     GameModel::getInstance()->getSaveProblem().c_str());
        code = EXIT_RUN_FAILED;
    } else if (Utils::getWriteFailureCount() > 0) {
        // Saves that work again by the end still lost progress (or a copy) on the way.
        std::fprintf(stderr, "cash-clicker: %d write(s) into the save folder failed, the first %s\n",
                     Utils::getWriteFailureCount(), Utils::getFirstWriteFailure().c_str());
        code = EXIT_RUN_FAILED;
    }
    if (!line.window.screenshotPath.empty() && !application.wasScreenshotSaved()) {
        std::fprintf(stderr, "cash-clicker: could not write the screenshot %s\n",
                     line.window.screenshotPath.c_str());
        code = EXIT_RUN_FAILED;
    }
    return code;
}
