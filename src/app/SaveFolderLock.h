#pragma once

#include <sys/types.h>
#include <string>

// One game per save folder. Two games on one folder would each save over the other, the one that
// exits last winning, so the game holds an advisory lock (flock) on a file in the folder while it
// runs. The kernel drops the lock when its process ends, however it ends, so a lock left by a
// game that died is simply taken over; the file itself stays.
namespace SaveFolderLock {

constexpr const char* LOCK_FILE = "cash-clicker.lock";

enum class Outcome {
    TAKEN,
    // Another process holds it; holder is its process id when it wrote one.
    HELD_ELSEWHERE,
    // No lock could be made there (no such folder, a read-only disk): nothing to guard.
    UNAVAILABLE,
};

// Takes the folder's lock for the rest of the run (released at exit).
Outcome take(const std::string& folder, pid_t& holder, std::string& error);
// Whether a running game holds the folder's lock now, without taking it (for cash-files).
bool isHeldElsewhere(const std::string& folder, pid_t& holder);
// Gives the lock back (tests; the program keeps it to the end).
void release();

// The game's start: takes the lock or, when another game holds it, says so in one line on
// standard error and in a notice (a message box where there is a window) and returns false, the
// caller then exiting 1. With readOnly nothing is locked, the saves are held for the whole run
// and the game says it plays without saving.
bool claimForGame(const std::string& folder, bool readOnly, bool window);

}  // namespace SaveFolderLock
