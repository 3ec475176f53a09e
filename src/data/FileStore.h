#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// The file store: every file the game reads or writes at run time lives directly in the engine's
// writable directory (no subfolders). Texts may pass through the XOR scramble of ScrambleKey; the
// stored form is the scrambled bytes and nothing else.
namespace Utils {

// Replaces the file fileName in the writable directory with content (scrambled when asked; a
// scrambled content is taken up to its first zero byte). The new text goes to a temporary file
// beside it, is flushed to disk and then renamed over the old one, so a crash or a full disk
// never leaves a half-written save. A failed write logs one line, keeps the previous file as it
// was and returns false.
bool writeFile(const std::string& content, const std::string& fileName, bool scramble);

// The text of fileName in the writable directory, up to its first zero byte, unscrambled when
// asked. With copyFromBundle, or when the file is not in the writable directory, the packaged
// copy is first copied there (a name packaged nowhere leaves an empty file); when that copy
// cannot be stored, the packaged text itself is returned. A file that cannot be read gives the
// empty text.
std::string readFile(const std::string& fileName, bool copyFromBundle, bool unscramble);

// The scramble is its own inverse: both give the same bytes, and the length never changes.
std::string encrypt(const std::string& text);
std::string decrypt(const std::string& text);

// Replaces the file at a full path with the bytes as writeFile does (temporary file, flush,
// rename; a link is followed and kept); false, with one log line and the old file untouched,
// when that fails.
bool replaceFile(const std::string& path, const std::string& bytes);

// Test seam: the call that writes the temporary file (::write unless replaced; null restores it).
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
void setWriteFunction(WriteFunction write);

}  // namespace Utils
