/*
 * Runs the export and import of saved games as command-line actions on top of SaveBundle. Each
 * command checks its arguments, then the folder, then does the work, and returns an exit status: 0
 * for success, 1 for a failed operation, 2 for wrong arguments. Messages go to stderr, which keeps
 * stdout free for an exported text.
 */
#include "data/SaveBundleCommand.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "data/FileStore.h"
#include "data/SaveBundle.h"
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
    // "-" as FILE sends the text to stdout, with no success message.
    if (args.size() == 2 && args[1] == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        // Output may still sit in the buffer, so a write error can show up only at this flush.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Without FILE the text goes into the save folder itself: "saves" gives
    // "saves/cash-clicker-export.txt".
    const std::string target =
        args.size() == 2 ? args[1] : (folder.back() == '/' ? folder : folder + "/") + SaveBundle::EXPORT_FILE;
    if (!Utils::replaceFile(target, text)) return failure(tool, target + ": could not be written");
    std::fprintf(stderr, "%s: saved game written to %s\n", tool.c_str(), target.c_str());
    return 0;
}

int runImport(const std::string& tool, const std::vector<std::string>& args) {
    if (args.size() != 2) return usage(tool, "import needs FILE and DIR");
    const std::string& source = args[0];
    const std::string& folder = args[1];
    if (!isFolder(folder)) return failure(tool, folder + ": not a folder");
    std::string text;
    if (source == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        // Checked first because opening a folder as a stream can succeed on some systems and fail
        // only when read.
        if (!engine::FileUtils::isRegularFile(source)) return failure(tool, source + ": no such file");
        std::ifstream in(source, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        if (!in) return failure(tool, source + ": could not be read");
        text = buffer.str();
    }
    std::string error;
    // importText decodes before it writes, so a bad text ends here with the folder unchanged.
    if (!SaveBundle::importText(text, folder, error)) return failure(tool, error);
    std::fprintf(stderr, "%s: saved game imported into %s (the old one is in %s)\n", tool.c_str(),
                 folder.c_str(), SaveBundle::BACKUP_FILE);
    return 0;
}

}  // namespace SaveBundleCommand
