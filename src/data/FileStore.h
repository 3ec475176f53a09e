#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The file store: every file the game reads or writes at run time lives directly in the engine's
// writable directory (no subfolders). Texts may pass through the XOR scramble of ScrambleKey; the
// stored form is the scrambled bytes and nothing else.
//
// Only regular files are read or written. A link in the folder is followed when it leads to a
// regular file in the same folder; a link to anything else (a device, a FIFO, a socket, a folder,
// a file outside the folder) is refused and left as it is, and so is any such node in the folder
// itself. Temporary files an interrupted write left behind are removed the first time the store
// touches a folder.
namespace Utils {

// Replaces the file fileName in the writable directory with content (scrambled when asked; a
// scrambled content is taken up to its first zero byte). The new text goes to a temporary file
// beside it, is flushed to disk and then renamed over the old one, so a crash or a full disk
// never leaves a half-written save. A failed write logs one line, keeps the previous file as it
// was and returns false; getLastWriteError() then says why.
bool writeFile(const std::string& content, const std::string& fileName, bool scramble);

// The text of fileName in the writable directory, up to its first zero byte, unscrambled when
// asked. With copyFromBundle, or when the file is not in the writable directory, the packaged
// copy is first copied there (a name packaged nowhere leaves an empty file); when that copy
// cannot be stored, the packaged text itself is returned. A file that cannot be read, or that is
// not a regular file, gives the empty text.
std::string readFile(const std::string& fileName, bool copyFromBundle, bool unscramble);

// Whether fileName is a regular file in the writable directory (directly or through a link the
// store follows) that holds at least one byte.
bool hasStoredFile(const std::string& fileName);
// The same, empty files included.
bool isStoredFile(const std::string& fileName);

// The scramble is its own inverse: both give the same bytes, and the length never changes.
std::string encrypt(const std::string& text);
std::string decrypt(const std::string& text);

// Replaces the file at a full path with the bytes as writeFile does (temporary file, flush,
// rename; a link to a regular file in the same folder is followed and kept); false, with one log
// line and the old node untouched, when that fails or the path is not one the store may replace.
bool replaceFile(const std::string& path, const std::string& bytes);

// Keeps the stored bytes of fileName, exactly as they are, as copyName in the same folder; with
// more than one generation the older copies move up to copyName.1, copyName.2 ... first. A copy
// identical to the newest one is not made again. A single copy of a plain regular file is a second
// name of it (a hard link) where the file system allows: no bytes are read or written again.
// False, with one log line, when it cannot be done.
bool keepCopy(const std::string& fileName, const std::string& copyName, int generations);

// Why the last writeFile or replaceFile failed, in a few words for the player ("No space left on
// device", "user.dat is not a regular file"); empty after a success.
const std::string& getLastWriteError();
// How many writes into the writable folder failed since the program started, and the first of them
// ("PATH: reason"), however many worked after it.
int getWriteFailureCount();
const std::string& getFirstWriteFailure();

// Removes the temporary files (".NAME.tmp-XXXXXX") a write killed before its rename left in the
// writable directory; returns how many. Runs by itself once for every folder the store touches.
int removeStaleTemporaries();
// The same in another folder (with a trailing separator), such as the snapshots' folder.
int removeStaleTemporariesIn(const std::string& folder);

// One file of a change made all together: the bytes that replace it, or none to remove it.
struct FileChange {
    std::string path;
    bool remove = false;
    std::string bytes;
};

// Replaces or removes the files together: every new file is first written in full beside its
// target under a temporary name and flushed, every file about to go gets a second name, and only
// then are the new files renamed into place; when any step fails, what was moved is put back, so
// the folder holds the old files exactly as they were. Only regular files (or missing ones) may
// be changed: a link, a FIFO or a folder at a target refuses the whole change before anything is
// written. False with the reason ("user.dat: No space left on device") when it was not done.
bool replaceFiles(const std::vector<FileChange>& changes, std::string& error);

// Test seam: called with the name of each step of replaceFiles ("write user.dat", "keep user.dat",
// "replace user.dat", "remove user.dat.bak") before it runs; false makes that step fail. Null
// runs every step.
using StepCheck = std::function<bool(const std::string& step)>;
void setStepCheck(StepCheck check);

// Test seam: the call that writes the temporary file (::write unless replaced; null restores it).
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
void setWriteFunction(WriteFunction write);

}  // namespace Utils
