#pragma once

#include <cstdio>
#include <string>

#include "engine/SdlApplication.h"

// The game program's command line. Options take `--opt value` and `--opt=value`; every error reads
// "cash-clicker: <what>. Try --help." so scripts and players see one style.
struct CommandLine {
    std::string resources;
    std::string saveDir;
    bool mute = false;
    // Play without writing the saves.
    bool readOnly = false;
    // Commands to play on the running game (--script FILE, "-" for standard input).
    std::string script;
    // The language for this run (--language), over the saved choice and the system's; empty: none.
    std::string language;
    // The longer texts' size for this run in percent (--text-size), over the saved one; 0: none.
    int textSize = 0;
    // --speech: 1 on, 0 off, -1 as the settings say.
    int speech = -1;
    engine::SdlApplication::Options window;

    // What the caller does after parsing.
    enum class Outcome { RUN, EXIT_OK, USAGE_ERROR };
    // Reads argv into this; help and version go to `out`, errors to `err`.
    Outcome parse(int argc, char** argv, std::FILE* out = stdout, std::FILE* err = stderr);
};

// Exit codes of both programs: success, a failure while running, a bad command line.
constexpr int EXIT_RUN_FAILED = 1;
constexpr int EXIT_USAGE = 2;
