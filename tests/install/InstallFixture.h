#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TestEnv.h"

namespace installtest {

namespace fs = std::filesystem;

using Environment = std::vector<std::pair<std::string, std::string>>;

inline Environment gameEnvironment() {
#ifdef CASH_NO_LEAK_CHECK
    // The game inherits the video drivers' process-long memory (see TestProcess.cpp).
    return {{"ASAN_OPTIONS", "detect_leaks=0"}};
#else
    return {};
#endif
}

// The files an install puts under its prefix, as the build lays them out (GNUInstallDirs).
inline std::vector<std::string> installedFiles() {
    const std::string bin = CASH_TEST_BINDIR, data = CASH_TEST_DATADIR, resources = CASH_TEST_RESOURCEDIR;
    const std::string doc = CASH_TEST_DOCDIR, man = CASH_TEST_MANDIR;
    const std::string id = CASH_APP_ID;
    std::vector<std::string> files = {
        bin + "/cash-clicker",
        bin + "/cash-files",
        bin + "/cash-sim",
        resources + "/xhdpi/character.dat",
        resources + "/xhdpi/texture/game.plist",
        resources + "/sound/sound-1.mp3",
        data + "/applications/" + id + ".desktop",
        data + "/metainfo/" + id + ".metainfo.xml",
        data + "/icons/hicolor/scalable/apps/" + id + ".svg",
        man + "/man6/cash-clicker.6.gz",
        man + "/man6/cash-files.6.gz",
        man + "/man6/cash-sim.6.gz",
        doc + "/README.md",
    };
    for (const char* size :
         {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256", "512x512"}) {
        files.push_back(data + "/icons/hicolor/" + size + "/apps/" + id + ".png");
    }
    // The game's licence, and the licences of the font packages whose fonts it carries (a
    // distribution package's own copyright file names them instead).
    if (CASH_TEST_INSTALL_LICENCES) {
        files.push_back(doc + "/LICENSE");
        for (const char* package : {"fonts-bebas-neue", "fonts-roboto-unhinted"}) {
            files.push_back(doc + "/licences/" + package + ".copyright");
        }
    }
    return files;
}

// Runs a program with the given folders hidden behind empty ones, in a mount namespace of its
// own; the rest of the machine sees nothing of it. Empty when this machine does not allow that.
inline std::vector<std::string> hidingFolders(const std::vector<std::string>& folders) {
    const std::string unshare = CASH_UNSHARE;
    if (unshare.empty()) return {};
    std::vector<std::string> argv = {unshare, "--mount"};
    if (::getuid() != 0) argv.push_back("--map-root-user");
    argv.insert(argv.end(), {"/bin/sh", "-c",
                             "while [ \"$1\" != -- ]; do mount -t tmpfs none \"$1\" || exit 97; shift; done;"
                             " shift; exec \"$@\"",
                             "sh"});
    argv.insert(argv.end(), folders.begin(), folders.end());
    argv.push_back("--");
    // Probed once: the program runs only when the folders really are hidden.
    std::vector<std::string> probe = argv;
    probe.insert(
        probe.end(),
        {"/bin/sh", "-c", "for d; do [ ! -e \"$d\" ] || [ -z \"$(ls -A \"$d\")\" ] || exit 1; done", "sh"});
    probe.insert(probe.end(), folders.begin(), folders.end());
    if (testenv::runProgram(probe).status != 0) return {};
    return argv;
}

// The build tree (and the sources, which may hold it) out of reach of a program.
inline std::vector<std::string> withoutTheBuildTree() {
    return hidingFolders({CASH_BUILD_DIR, CASH_SOURCE_DIR});
}

// A resource folder of the build stood in for by an empty one.
inline std::vector<std::string> withAnEmptyBuildResourceFolder() {
    return hidingFolders({testenv::resourceDir()});
}

}  // namespace installtest
