#include "data/SaveBundleCommand.h"

#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/FileStore.h"
#include "data/SaveBundle.h"
#include "data/Snapshots.h"
#include "engine/FileUtils.h"

namespace {

int usage(const std::string& tool, const std::string& message) {
    std::fprintf(stderr, "%s: %s. Try --help.\n", tool.c_str(), message.c_str());
    return 2;
}

int failure(const std::string& tool, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", tool.c_str(), message.c_str());
    return 1;
}

// stat follows symbolic links, so a link to a folder counts as a folder.
bool isFolder(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

namespace SaveBundleCommand {

int runExport(const std::string& tool, const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return usage(tool, "export needs DIR and at most one FILE");
    const std::string& folder = args[0];
    if (!isFolder(folder)) return failure(tool, folder + ": not a folder");
    std::string text, error;
    if (!SaveBundle::exportFolder(folder, text, error)) return failure(tool, error);
    text += "\n";
    if (args.size() == 2 && args[1] == "-") {
        const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
        const int code = errno;
        if (std::fflush(stdout) != 0 || !written || std::ferror(stdout))
            return failure(tool, std::string("could not write the saved game to standard output: ") +
                                     std::strerror(errno ? errno : code));
        return 0;
    }
    const std::string target =
        args.size() == 2 ? args[1] : (folder.back() == '/' ? folder : folder + "/") + SaveBundle::EXPORT_FILE;
    if (!Utils::replaceFile(target, text))
        return failure(tool, target + ": could not be written (" + Utils::getLastWriteError() + ")");
    std::fprintf(stderr, "%s: saved game written to %s\n", tool.c_str(), target.c_str());
    return 0;
}

int runImport(const std::string& tool, const std::vector<std::string>& args) {
    if (args.size() != 2) return usage(tool, "import needs FILE and DIR");
    const std::string& source = args[0];
    const std::string& folder = args[1];
    if (!isFolder(folder)) return failure(tool, folder + ": not a folder");
    std::string text, error;
    // Stopped at the size limit while reading: a huge file is refused for what it is, at once.
    const bool read = source == "-" ? SaveBundle::readText(STDIN_FILENO, text, error)
                                    : SaveBundle::readTextFile(source, text, error);
    if (!read) return failure(tool, error == SaveBundle::TOO_LONG ? source + ": " + error : error);
    bool backedUp = false;
    SaveBundle::Files incoming, current;
    if (!SaveBundle::decode(text, incoming, error)) return failure(tool, error);
    if (SaveBundle::readFolder(folder, current, error) &&
        !Snapshots::take(folder, Snapshots::BEFORE_IMPORT, error))
        return failure(
            tool, "could not keep the current game as a snapshot first (" + error + "); nothing was changed");
    if (!SaveBundle::importText(text, folder, error, &backedUp)) return failure(tool, error);
    if (backedUp) {
        std::fprintf(stderr, "%s: saved game imported into %s (the old one is in %s)\n", tool.c_str(),
                     folder.c_str(), SaveBundle::BACKUP_FILE);
    } else {
        std::fprintf(stderr, "%s: saved game imported into %s (it held no game before)\n", tool.c_str(),
                     folder.c_str());
    }
    return 0;
}

int runBackups(const std::string& tool, const std::vector<std::string>& args) {
    if (args.size() != 1) return usage(tool, "backups needs DIR");
    if (!isFolder(args[0])) return failure(tool, args[0] + ": not a folder");
    const std::vector<Snapshots::Info> all = Snapshots::list(args[0]);
    if (all.empty()) {
        std::fprintf(stderr, "%s: no snapshots in %s/%s yet\n", tool.c_str(), args[0].c_str(),
                     Snapshots::FOLDER);
        return 0;
    }
    for (const Snapshots::Info& info : all) {
        if (info.readable) {
            std::printf("%s  %s  $%s  %s\n", info.name.c_str(), Snapshots::timeText(info.time).c_str(),
                        info.money.c_str(), Snapshots::playText(info.playTime).c_str());
        } else {
            std::printf("%s  %s  damaged: %s\n", info.name.c_str(), Snapshots::timeText(info.time).c_str(),
                        info.problem.c_str());
        }
    }
    return 0;
}

int runRestore(const std::string& tool, const std::vector<std::string>& args) {
    if (args.size() != 2) return usage(tool, "restore needs DIR and NAME");
    if (!isFolder(args[0])) return failure(tool, args[0] + ": not a folder");
    std::string error;
    if (!Snapshots::restore(args[0], args[1], error)) return failure(tool, error);
    std::fprintf(stderr, "%s: %s restored into %s\n", tool.c_str(), args[1].c_str(), args[0].c_str());
    return 0;
}

}  // namespace SaveBundleCommand
