#pragma once

#include <string>
#include <vector>

// The shell side of save export and import, for cash-files:
//   export DIR [FILE]   the saved game in DIR as one text, into FILE (- for standard output;
//                       DIR/cash-clicker-export.txt when absent)
//   import FILE DIR     the text in FILE (- for standard input) becomes the saved game in DIR;
//                       the game it replaces is kept in DIR/cash-clicker-backup.txt
//   backups DIR         the snapshots of DIR/backups, one line each, newest first
//   restore DIR NAME    the snapshot NAME becomes the saved game in DIR
// Each returns the exit status: 0 done, 1 a missing, damaged or foreign save, 2 bad usage.
namespace SaveBundleCommand {

constexpr const char* USAGE_LINES =
    "  export DIR [FILE]          the saved game in DIR as one text (versioned, checksummed,\n"
    "                             base64) into FILE (- for standard output; default\n"
    "                             DIR/cash-clicker-export.txt)\n"
    "  import FILE DIR            check the text in FILE (- for standard input) and make it the\n"
    "                             saved game in DIR, all or nothing; the old one goes to\n"
    "                             DIR/cash-clicker-backup.txt and to a snapshot in DIR/backups\n"
    "  backups DIR                list the snapshots in DIR/backups, newest first: name, time,\n"
    "                             money, play time\n"
    "  restore DIR NAME           make the snapshot NAME the saved game in DIR (the current one is\n"
    "                             kept as a snapshot first)\n";

int runExport(const std::string& tool, const std::vector<std::string>& args);
int runImport(const std::string& tool, const std::vector<std::string>& args);
int runBackups(const std::string& tool, const std::vector<std::string>& args);
int runRestore(const std::string& tool, const std::vector<std::string>& args);

}  // namespace SaveBundleCommand
