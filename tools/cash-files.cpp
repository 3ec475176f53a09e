// cash-files: the game's stored files by hand. Scrambles and unscrambles them, packs the plain
// design tables into the packaged .dat files, shows a save or table as pretty JSON and edits one
// in $EDITOR. Uses the game's own scramble, so CASH_SCRAMBLE_KEY applies here as in the game.

#include <getopt.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ResourceFolder.h"
#include "app/SaveFolderLock.h"
#include "app/Version.h"
#include "data/FileStore.h"
#include "data/HistoryCodec.h"
#include "data/SaveBundleCommand.h"
#include "data/ScrambleKey.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

const char* const TOOL = "cash-files";

const char* const USAGE =
    "Usage: cash-files COMMAND ARGUMENTS\n"
    "       cash-files --help | --version\n"
    "\n"
    "The game stores its saves and design tables scrambled. This tool reads and writes them.\n"
    "\n"
    "Commands:\n"
    "  scramble FILE [OUT]        scramble FILE into OUT (standard output when OUT is - or absent)\n"
    "  unscramble FILE [OUT]      unscramble FILE into OUT (likewise)\n"
    "  pack --out-dir DIR JSON... check each plain JSON table and write it scrambled as\n"
    "                             DIR/<name>.dat (character.json -> DIR/character.dat)\n"
    "  show FILE                  print a save file or table as pretty JSON (scrambled or plain);\n"
    "                             history.dat as a table, one sample a line\n"
    "  edit FILE                  open FILE unscrambled in $VISUAL, else $EDITOR, else vi (run\n"
    "                             directly, split into words, no shell), check the JSON and\n"
    "                             store it back as it was stored (scrambled or plain)\n"
    "%s"
    "  -h, --help                 this text (also after a command)\n"
    "  --version                  the version of the game this tool belongs to\n"
    "\n"
    "The game's saves (user.dat, counter.dat, statusAchievement.dat) live in\n"
    "$XDG_DATA_HOME/cash-clicker/, else ~/.local/share/cash-clicker/, unless the game is told\n"
    "another folder. The packaged tables are in the build's resources/xhdpi/, or in\n"
    "%s/xhdpi/ of an installed game.\n"
    "Set CASH_SCRAMBLE_KEY when the game runs with a key of its own; the same key must be used\n"
    "everywhere. Options take their value as --opt value or --opt=value; -- ends the options.\n"
    "Exit status: 0 done, 1 a file is missing, unreadable or not valid JSON, 2 bad usage.\n";

// The last line of USAGE promises these values to scripts, so a change here has to be made there
// too.
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// Every usage error reads "cash-files: <what>. Try --help.", as the game's own do.
int usageError(const std::string& message) {
    // The message is a fragment without a final stop, since the format adds it. Returning the exit
    // code lets a caller report and leave in one statement.
    std::fprintf(stderr, "%s: %s. Try --help.\n", TOOL, message.c_str());
    return EXIT_USAGE;
}

// Used for trouble with files and data rather than with the command line. Most callers return its
// result at once, but pack stores it and goes on with the next table.
int failure(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", TOOL, message.c_str());
    return EXIT_FAILED;
}

// The option getopt_long just refused, as the user wrote it.
std::string refusedOption(char** argv) {
    const std::string word = argv[optind - 1];
    // A long option is cut at its equals sign, so --bad=x is reported as --bad; without one, find
    // gives npos and the whole word stays. optopt holds the letter of a short option, but 0 for an
    // unknown long one and the option's id for a known long one. An id such as 257 is no
    // character, hence the upper bound.
    if (word.rfind("--", 0) == 0 || optopt <= 0 || optopt > 127) return word.substr(0, word.find('='));
    return std::string("-") + char(optopt);
}

// Why getopt_long refused it: a known long option given a value it does not take, or an unknown one.
std::string refusal(char** argv) {
    const std::string word = argv[optind - 1];
    // getopt_long sets optopt to 0 for a long option it does not know and to the option's id when
    // it knows the option but refuses the value. So --help=x gives "--help takes no value", while
    // --nope=x gives "unknown option --nope".
    if (optopt != 0 && word.rfind("--", 0) == 0 && word.find('=') != std::string::npos)
        return refusedOption(argv) + " takes no value";
    return "unknown option " + refusedOption(argv);
}

// A command's arguments once getopt_long has read them: its options (id and value, in order)
// and the operands left over.
struct Arguments {
    // The value is an empty string for an option that takes none. Repeats are all kept, and the
    // command decides which one counts.
    std::vector<std::pair<int, std::string>> options;
    // Copies, because the argv they are taken from dies with readArguments.
    std::vector<std::string> operands;
};

// Being the letter itself, this id makes -h and --help arrive as the same result. The long-only
// options start at 256, above any character, so they cannot collide with a short option or with
// the ':' and '?' that getopt_long returns for errors.
const int OPT_HELP = 'h';
const int OPT_VERSION = 256;
const int OPT_OUT_DIR = 257;

// Reads a command's own arguments: options anywhere among the operands, `--opt=value` and
// `--opt value`, `--` ends them, and -h/--help everywhere. Returns -1 to go on, else the exit code.
int readArguments(const std::string& command, const std::vector<std::string>& args,
                  std::vector<option> options, Arguments& out) {
    options.push_back({"help", no_argument, nullptr, OPT_HELP});
    options.push_back({nullptr, 0, nullptr, 0});
    std::vector<std::string> words = {std::string(TOOL) + " " + command};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = int(words.size());
    // getopt_long keeps its place in globals: optind 0 starts it afresh for each command.
    optind = 0;
    opterr = 0;
    for (int id; (id = getopt_long(argc, argv.data(), ":h", options.data(), nullptr)) != -1;) {
        if (id == OPT_HELP) {
            std::printf(USAGE, SaveBundleCommand::USAGE_LINES, installedResourceFolder());
            return 0;
        }
        if (id == ':') return usageError(command + ": " + refusedOption(argv.data()) + " needs a value");
        if (id == '?') {
            return usageError(command + ": " + refusal(argv.data()));
        }
        out.options.emplace_back(id, optarg ? optarg : "");
    }
    out.operands.assign(argv.begin() + optind, argv.begin() + argc);
    return -1;
}

// On failure error holds a message that starts with the path, and out is left as it was. Nothing
// is printed here, so the caller chooses how to report it.
bool readWhole(const std::string& path, std::string& out, std::string& error) {
    // Checked before opening, because opening a pipe could wait for a writer. The access call
    // below only picks the wording.
    if (engine::FileUtils::isRegularFile(path) == false) {
        error = path + ": " + (access(path.c_str(), F_OK) == 0 ? "not a regular file" : "no such file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream buffer;
    // For an empty file this sets the fail bit on buffer, not on in, so the file passes the check
    // below and reads as an empty string.
    buffer << in.rdbuf();
    if (in.bad()) {
        error = path + ": read error";
        return false;
    }
    out = buffer.str();
    return true;
}

// Replaces a file the safe way, saying why when it cannot.
bool storeFile(const std::string& target, const std::string& bytes) {
    if (Utils::replaceFile(target, bytes)) return true;
    std::fprintf(stderr, "%s: %s: could not be written (%s)\n", TOOL, target.c_str(),
                 Utils::getLastWriteError().c_str());
    return false;
}

bool writeOut(const std::string& target, const std::string& bytes) {
    if (target.empty() || target == "-") {
        std::cout.flush();
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
        const int code = errno;
        if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
            std::fprintf(stderr, "%s: could not write to standard output: %s\n", TOOL,
                         std::strerror(errno ? errno : code));
            return false;
        }
        return true;
    }
    // A pipe or a device (/dev/null, /dev/stdout) is written into; replacing it with a file of
    // that name would break it, and as root would break it for the whole system.
    if (access(target.c_str(), F_OK) == 0 && !engine::FileUtils::isRegularFile(target)) {
        std::ofstream out(target, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            std::fprintf(stderr, "%s: %s: could not be written (%s)\n", TOOL, target.c_str(),
                         std::strerror(errno));
            return false;
        }
        return true;
    }
    return storeFile(target, bytes);
}

// Both pointers may be null when the caller wants only the verdict. tree is assigned only after a
// complete parse, so a failed attempt leaves it untouched, and the ordered type keeps the keys in
// the order of the file.
bool parses(const std::string& text, nlohmann::ordered_json* tree, std::string* message) {
    try {
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
        if (tree) *tree = std::move(parsed);
        return true;
    } catch (const nlohmann::ordered_json::exception& e) {
        if (message) *message = e.what();
        return false;
    }
}

// What the game would read from the stored bytes: the text up to the first zero byte.
std::string asGameReadsIt(const std::string& bytes) {
    // Without a zero byte find gives npos and the whole string is returned; "ab", a zero byte and
    // "cd" give "ab".
    return bytes.substr(0, bytes.find('\0'));
}

int transform(const std::vector<std::string>& arguments, bool scramble) {
    Arguments read;
    if (const int status = readArguments(scramble ? "scramble" : "unscramble", arguments, {}, read);
        status >= 0)
        return status;
    const std::vector<std::string>& args = read.operands;
    if (args.empty() || args.size() > 2) return usageError("expected FILE [OUT]");
    std::string bytes, error;
    if (!readWhole(args[0], bytes, error)) return failure(error);
    if (scramble) {
        // Only a warning, on standard error so that it does not mix with output sent to standard
        // output; the file is still scrambled in full. pack refuses the same byte.
        const size_t bad = bytes.find(ScrambleKey::mask());
        if (bad != std::string::npos) {
            std::fprintf(stderr,
                         "%s: warning: %s holds a character the scramble turns into a zero byte "
                         "(offset %zu); the game will read the file only up to there\n",
                         TOOL, args[0].c_str(), bad);
        }
    }
    const std::string out = scramble ? Utils::encrypt(bytes) : Utils::decrypt(bytes);
    return writeOut(args.size() > 1 ? args[1] : "", out) ? 0 : 1;
}

int pack(const std::vector<std::string>& args) {
    Arguments read;
    if (const int status =
            readArguments("pack", args, {{"out-dir", required_argument, nullptr, OPT_OUT_DIR}}, read);
        status >= 0)
        return status;
    std::string outDir;
    for (const auto& [id, value] : read.options) {
        if (id == OPT_OUT_DIR) outDir = value;
    }
    const std::vector<std::string>& inputs = read.operands;
    if (outDir.empty()) return usageError("pack needs --out-dir DIR");
    if (inputs.empty()) return usageError("pack needs at least one JSON table");
    if (!engine::FileUtils::createDirectories(outDir)) return failure(outDir + ": cannot create directory");

    int status = 0;
    for (const std::string& input : inputs) {
        std::string text, error;
        if (!readWhole(input, text, error)) {
            status = failure(error);
            continue;
        }
        if (!parses(text, nullptr, &error)) {
            status = failure(input + ": not valid JSON: " + error);
            continue;
        }
        if (text.find('\0') != std::string::npos || text.find(ScrambleKey::mask()) != std::string::npos) {
            status = failure(input +
                             ": holds a control character that the scramble would turn "
                             "into a zero byte; remove it");
            continue;
        }
        std::string name = input.substr(input.rfind('/') + 1);
        if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
        const std::string target = outDir + (outDir.back() == '/' ? "" : "/") + name + ".dat";
        if (!storeFile(target, Utils::encrypt(text))) status = 1;
    }
    return status;
}

// The stored text as plain JSON, whichever form it is in. scrambled says which it was.
bool loadJson(const std::string& path, nlohmann::ordered_json& tree, bool& scrambled, std::string& error) {
    std::string bytes;
    if (!readWhole(path, bytes, error)) return false;
    const std::string stored = asGameReadsIt(bytes);
    // The scrambled form is tried first and the plain one only if that does not parse. scrambled
    // is set only on success.
    if (parses(Utils::decrypt(stored), &tree, nullptr)) {
        scrambled = true;
        return true;
    }
    std::string plainError;
    if (parses(stored, &tree, &plainError)) {
        scrambled = false;
        return true;
    }
    error = path + ": not valid JSON, scrambled or plain (key from CASH_SCRAMBLE_KEY or built in)";
    return false;
}

int show(const std::vector<std::string>& arguments) {
    Arguments read;
    if (const int status = readArguments("show", arguments, {}, read); status >= 0) return status;
    const std::vector<std::string>& args = read.operands;
    if (args.size() != 1) return usageError("expected FILE");
    nlohmann::ordered_json tree;
    bool scrambled = false;
    std::string error;
    if (!loadJson(args[0], tree, scrambled, error)) return failure(error);
    // The history is thousands of samples: one line each reads better than nested JSON.
    std::vector<HistorySample> samples;
    if (std::filesystem::path(args[0]).filename() == HISTORY_FILE) {
        engine::LogCapture quiet;
        if (HistoryCodec::parseText(tree.dump(), samples)) {
            std::cout << HistoryCodec::tableText(samples);
            return std::cout ? 0 : 1;
        }
    }
    std::cout << tree.dump(2) << "\n";
    return std::cout ? 0 : 1;
}

// $EDITOR split on spaces; run directly, never through a shell.
std::vector<std::string> editorCommand() {
    const char* editor = std::getenv("VISUAL");
    // A variable that is set but empty counts as unset.
    if (!editor || !*editor) editor = std::getenv("EDITOR");
    if (!editor || !*editor) editor = "vi";
    std::vector<std::string> words;
    std::istringstream in(editor);
    // Splits on any whitespace and knows no quotes: "code --wait" gives two words, but a program
    // path with a space in it would be torn apart.
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

int runEditor(const std::string& path) {
    std::vector<std::string> words = editorCommand();
    // A variable holding only spaces passes the tests in editorCommand yet gives no words. This
    // must come before the path is added, or the file itself would be run as the program.
    if (words.empty()) return failure("$EDITOR is empty");
    words.push_back(path);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // Pending output appears before the editor takes the terminal, and the child gets no copy of
    // it in its buffers.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return failure(std::string("cannot start the editor: ") + std::strerror(errno));
    if (child == 0) {
        // Returns only when the program could not be started, so the lines after it are the error
        // path.
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "%s: cannot run %s: %s\n", TOOL, argv[0], std::strerror(errno));
        // Leaves the child without running the exit handlers inherited from the parent. 127 is the
        // shell's usual status for a command that was not found, and the parent treats it like any
        // other editor failure.
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        // A signal may interrupt the wait while the editor still runs; only other errors end it.
        if (errno != EINTR) return failure(std::string("lost the editor: ") + std::strerror(errno));
    }
    // WEXITSTATUS means something only after a normal exit, so an editor killed by a signal is
    // caught by the first test.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failure("the editor failed; nothing was changed");
    return 0;
}

int edit(const std::vector<std::string>& arguments) {
    Arguments read;
    if (const int status = readArguments("edit", arguments, {}, read); status >= 0) return status;
    const std::vector<std::string>& args = read.operands;
    if (args.size() != 1) return usageError("expected FILE");
    const std::string& path = args[0];
    std::string bytes, error;
    if (!readWhole(path, bytes, error)) return failure(error);
    const std::string stored = asGameReadsIt(bytes);
    // Plain JSON stays plain; anything else is taken for a scrambled file, damaged ones included,
    // so they can be mended here.
    const bool plain = !parses(Utils::decrypt(stored), nullptr, nullptr) && parses(stored, nullptr, nullptr);
    const std::string original = plain ? stored : Utils::decrypt(stored);

    const char* tmp = std::getenv("TMPDIR");
    std::string temporary = std::string(tmp && *tmp ? tmp : "/tmp") + "/cash-files-XXXXXX.json";
    const int fd = mkstemps(temporary.data(), 5);
    if (fd < 0) return failure(std::string("cannot make a temporary file: ") + std::strerror(errno));
    close(fd);
    if (!storeFile(temporary, original)) {
        unlink(temporary.c_str());
        return 1;
    }

    if (const int status = runEditor(temporary); status != 0) {
        unlink(temporary.c_str());
        return status;
    }
    std::string edited;
    if (!readWhole(temporary, edited, error)) return failure(error);
    if (!parses(edited, nullptr, &error)) {
        return failure(path + " left unchanged: the edited text is not valid JSON (" + error +
                       "); your edit is kept in " + temporary);
    }
    if (edited.find('\0') != std::string::npos ||
        (!plain && edited.find(ScrambleKey::mask()) != std::string::npos)) {
        return failure(path +
                       " left unchanged: the edited text holds a control character that "
                       "cannot be stored; your edit is kept in " +
                       temporary);
    }
    unlink(temporary.c_str());
    if (edited == original) {
        std::fprintf(stderr, "%s: no changes\n", TOOL);
        return 0;
    }
    return storeFile(path, plain ? edited : Utils::encrypt(edited)) ? 0 : 1;
}

// A game running on the folder would save its own game over whatever is put there.
bool gameIsOpenOn(const std::string& folder) {
    pid_t holder = 0;
    if (!SaveFolderLock::isHeldElsewhere(folder, holder)) return false;
    std::fprintf(
        stderr, "%s: the game is open on %s%s; close it first, or it would save its game over this one\n",
        TOOL, folder.c_str(), holder > 0 ? (" (process " + std::to_string(holder) + ")").c_str() : "");
    return true;
}

// The commands by name; each gets the arguments after its name.
struct Command {
    const char* name;
    // A plain function pointer; the lambdas in the table capture nothing and so convert to it. The
    // result becomes the exit status of the tool.
    int (*run)(const std::vector<std::string>& args);
};

const Command COMMANDS[] = {
    {"scramble", [](const std::vector<std::string>& args) { return transform(args, true); }},
    {"unscramble", [](const std::vector<std::string>& args) { return transform(args, false); }},
    {"pack", pack},
    {"show", show},
    {"edit", edit},
    {"export", [](const std::vector<std::string>& args) { return SaveBundleCommand::runExport(TOOL, args); }},
    {"import",
     [](const std::vector<std::string>& args) {
         if (args.size() == 2 && gameIsOpenOn(args[1])) return EXIT_FAILED;
         return SaveBundleCommand::runImport(TOOL, args);
     }},
    {"backups",
     [](const std::vector<std::string>& args) { return SaveBundleCommand::runBackups(TOOL, args); }},
    {"restore",
     [](const std::vector<std::string>& args) {
         if (args.size() == 2 && gameIsOpenOn(args[0])) return EXIT_FAILED;
         return SaveBundleCommand::runRestore(TOOL, args);
     }},
    {"help",
     [](const std::vector<std::string>&) {
         return std::printf(USAGE, SaveBundleCommand::USAGE_LINES, installedResourceFolder()) < 0
                    ? EXIT_FAILED
                    : 0;
     }},
};

}  // namespace

int main(int argc, char** argv) {
    // Options before the command are the tool's own; "+" stops at the command's name.
    const option options[] = {
        {"help", no_argument, nullptr, OPT_HELP},
        {"version", no_argument, nullptr, OPT_VERSION},
        {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    for (int id; (id = getopt_long(argc, argv, "+:h", options, nullptr)) != -1;) {
        if (id == OPT_HELP) {
            std::printf(USAGE, SaveBundleCommand::USAGE_LINES, installedResourceFolder());
            return 0;
        }
        if (id == OPT_VERSION) {
            std::printf("%s %s\n", TOOL, gameVersion());
            return 0;
        }
        if (id == ':') return usageError(std::string(argv[optind - 1]) + " needs a value");
        return usageError(refusal(argv));
    }
    if (optind >= argc) return usageError("missing command");
    const std::string name = argv[optind];
    const std::vector<std::string> args(argv + optind + 1, argv + argc);
    for (const Command& command : COMMANDS) {
        if (name != command.name) continue;
        const int status = command.run(args);
        // What went to standard output (show, help) may still be buffered: a full disk or a
        // closed pipe is a failure to say, not a success.
        std::cout.flush();
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            if (status == 0)
                std::fprintf(stderr, "%s: could not write to standard output: %s\n", TOOL,
                             std::strerror(errno));
            return EXIT_FAILED;
        }
        return status;
    }
    return usageError("unknown command '" + name + "'");
}
