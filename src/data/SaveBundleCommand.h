#pragma once

#include <string>
#include <vector>

// The shell side of save export and import, for cash-files:
//   export DIR [FILE]   the saved game in DIR as one text, into FILE (- for standard output;
//                       DIR/cash-clicker-export.txt when absent)
//   import FILE DIR     the text in FILE (- for standard input) becomes the saved game in DIR;
//                       the game it replaces is kept in DIR/cash-clicker-backup.txt
// Each returns the exit status: 0 done, 1 a missing, damaged or foreign save, 2 bad usage.
namespace SaveBundleCommand {

constexpr const char* USAGE_LINES =
    "  export DIR [FILE]          the saved game in DIR as one text (versioned, checksummed,\n"
    "                             base64) into FILE (- for standard output; default\n"
    "                             DIR/cash-clicker-export.txt)\n"
    "  import FILE DIR            check the text in FILE (- for standard input) and make it the\n"
    "                             saved game in DIR; the old one goes to DIR/cash-clicker-backup.txt\n";

int runExport(const std::string& tool, const std::vector<std::string>& args);
int runImport(const std::string& tool, const std::vector<std::string>& args);

}  // namespace SaveBundleCommand
