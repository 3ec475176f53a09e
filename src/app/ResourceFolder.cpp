#include "app/ResourceFolder.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

const char* resourcesFromProgramFolder() {
    return CASH_RESOURCES_FROM_BIN;
}

const char* installedResourceFolder() {
    return CASH_RESOURCES_INSTALLED;
}

// Run from the build tree, the program finds a marker beside it, left there by the build, that
// names the build's resource folder. Anywhere else it is an installed game, whose resources lie
// at a fixed place relative to its own folder, as the install rules laid them out
// (../share/cash-clicker from bin/, ../share/games/cash-clicker from Debian's games/); it never
// reads a folder of the build it came from, which may be stale, empty or gone.
std::string findResourceFolder() {
    const std::string fromBin = CASH_RESOURCES_FROM_BIN;
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) return fromBin;
    const std::string program(self, size_t(n));
    const std::string programDir = program.substr(0, program.rfind('/') + 1);
    if (std::FILE* marker = std::fopen((programDir + "cash-clicker.build-tree").c_str(), "r")) {
        char line[PATH_MAX] = {};
        const bool named = std::fgets(line, sizeof(line), marker) != nullptr;
        std::fclose(marker);
        std::string built(line);
        built.erase(built.find_last_not_of("\r\n") + 1);
        if (named && !built.empty()) return built;
    }
    return fromBin[0] == '/' ? fromBin : programDir + fromBin;
}
