#include "data/FileStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "data/ScrambleKey.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace Utils {

namespace {

WriteFunction writeBytes = ::write;
std::string lastWriteError;
// Every failed write of this run: a run that lost any of them has failed, even if a later one worked.
int writeFailures = 0;
std::string firstWriteFailure;

void noteWriteFailure(const std::string& what, const std::string& reason) {
    lastWriteError = reason;
    if (writeFailures++ == 0) firstWriteFailure = what + ": " + reason;
}

StepCheck stepCheck;

bool stepAllowed(const std::string& step) {
    if (!stepCheck || stepCheck(step)) return true;
    errno = EIO;
    return false;
}

constexpr const char* TEMPORARY_MARK = ".tmp-";
constexpr size_t TEMPORARY_SUFFIX = 6;  // the XXXXXX of mkstemp

// Names in the store are plain file names; a directory part would reach outside the folder.
bool isPlainName(const std::string& fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find('/') == std::string::npos;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string realPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string resolved = real;
    std::free(real);
    return resolved;
}

void sweepOnce(const std::string& folder) {
    static std::set<std::string> swept;
    if (!swept.insert(folder).second) return;
    removeStaleTemporaries();
}

std::string pathInStore(const std::string& fileName) {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    sweepOnce(folder);
    return folder + fileName;
}

std::string cutAtZero(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

// XOR with each letter in turn is XOR with both at once, and undoes itself.
std::string scrambled(const std::string& text) {
    std::string out = text;
    const char mask = ScrambleKey::mask();
    for (char& c : out) c = char(c ^ mask);
    return out;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = writeBytes(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The new file keeps the old one's permissions, or gets the usual ones for a new file.
void copyMode(int fd, const std::string& path) {
    struct stat old {};
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
}

void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The node a write to path may replace, or empty with the reason when there is none. A save that
// is a link to a device or a FIFO must never turn that node into a regular file (as root a link to
// /dev/null would replace the system's /dev/null), and a link out of the folder would let whoever
// can write the folder aim the game's writes at any file its user may change. A link that leads
// nowhere is replaced itself: nothing but the link is lost.
std::string writableTarget(const std::string& path, std::string& reason) {
    const std::string name = nameOf(path);
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) {
        if (errno == ENOENT) return path;
        reason = std::strerror(errno);
        return {};
    }
    if (S_ISREG(entry.st_mode)) return path;
    if (!S_ISLNK(entry.st_mode)) {
        reason = name + " is not a regular file";
        return {};
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        if (errno == ENOENT) return path;
        reason = std::strerror(errno);
        return {};
    }
    if (!S_ISREG(target.st_mode)) {
        reason = name + " is not a regular file";
        return {};
    }
    const std::string resolved = realPath(path);
    const std::string folder = realPath(folderOf(path));
    if (resolved.empty() || folder.empty() || folderOf(resolved) != folder + "/") {
        reason = name + " links outside the save folder";
        return {};
    }
    return resolved;
}

// Reads a regular file whole; a FIFO or a device is never opened, so nothing blocks or has side
// effects. Empty when there is nothing to read.
std::string readRegular(const std::string& path) {
    std::string reason;
    const std::string target = writableTarget(path, reason);
    if (target.empty()) {
        engine::log("Could not read %s: %s", path.c_str(), reason.c_str());
        return {};
    }
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    // Non-blocking, so a FIFO swapped in after the check still cannot hold the game up.
    const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            text.append(buffer, size_t(n));
        }
    }
    ::close(fd);
    return text;
}

bool isTemporaryName(const std::string& name) {
    const size_t mark = name.rfind(TEMPORARY_MARK);
    return name.size() > 1 && name[0] == '.' && mark != std::string::npos && mark > 1 &&
           name.size() == mark + std::strlen(TEMPORARY_MARK) + TEMPORARY_SUFFIX;
}

}  // namespace

void setStepCheck(StepCheck check) {
    stepCheck = std::move(check);
}

void setWriteFunction(WriteFunction write) {
    writeBytes = write ? write : ::write;
}

const std::string& getLastWriteError() {
    return lastWriteError;
}

int getWriteFailureCount() {
    return writeFailures;
}

const std::string& getFirstWriteFailure() {
    return firstWriteFailure;
}

int removeStaleTemporaries() {
    return removeStaleTemporariesIn(engine::FileUtils::getInstance()->getWritablePath());
}

int removeStaleTemporariesIn(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name)) continue;
        struct stat info {};
        const std::string path = folder + name;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    if (removed > 0) engine::log("Removed %d unfinished save file(s) from %s", removed, folder.c_str());
    return removed;
}

bool replaceFile(const std::string& requested, const std::string& bytes) {
    std::string reason;
    const std::string path = writableTarget(requested, reason);
    if (path.empty()) {
        noteWriteFailure(requested, reason);
        engine::log("Could not save %s: %s", requested.c_str(), reason.c_str());
        return false;
    }
    const std::string directory = folderOf(path);
    std::string temporary = directory + "." + nameOf(path) + TEMPORARY_MARK + "XXXXXX";

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        noteWriteFailure(path, std::strerror(errno));
        engine::log("Could not save %s: %s", path.c_str(), lastWriteError.c_str());
        return false;
    }
    copyMode(fd, path);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        noteWriteFailure(path, std::strerror(error));
        engine::log("Could not save %s: %s", path.c_str(), lastWriteError.c_str());
        return false;
    }
    syncDirectory(directory);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->notifyWritableChanged();
    // Written, but not kept past this run: the player must hear of that as of a failed save.
    lastWriteError = files->getWritableProblem();
    if (!lastWriteError.empty()) engine::log("Could not keep %s: %s", path.c_str(), lastWriteError.c_str());
    return lastWriteError.empty();
}

bool writeFile(const std::string& content, const std::string& fileName, bool scramble) {
    if (!isPlainName(fileName)) {
        noteWriteFailure(fileName, "\"" + fileName + "\" is not a plain file name");
        engine::log("Could not save %s", lastWriteError.c_str());
        return false;
    }
    return replaceFile(pathInStore(fileName), scramble ? encrypt(cutAtZero(content)) : content);
}

namespace {

// Makes copy a second name of the regular file source, replacing a regular file there at once (a
// link under a temporary name is renamed over it, so the copy is never missing). Nothing is read
// or written, and the bytes are on disk already: the store replaces files only by renaming new
// ones over them, so the copy keeps these bytes. False, having changed nothing, where either name
// is not a plain regular file or the file system has no links; the caller then copies the bytes.
bool linkCopy(const std::string& source, const std::string& copy) {
    struct stat from {};
    struct stat to {};
    if (::lstat(source.c_str(), &from) != 0 || !S_ISREG(from.st_mode)) return false;
    const bool copyThere = ::lstat(copy.c_str(), &to) == 0;
    if (copyThere && !S_ISREG(to.st_mode)) return false;
    if (copyThere && to.st_dev == from.st_dev && to.st_ino == from.st_ino) return true;
    std::string temporary = folderOf(copy) + "." + nameOf(copy) + TEMPORARY_MARK + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    ::close(fd);
    if (::unlink(temporary.c_str()) != 0) return false;
    if (::link(source.c_str(), temporary.c_str()) != 0) return false;
    if (::rename(temporary.c_str(), copy.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool keepCopy(const std::string& fileName, const std::string& copyName, int generations) {
    if (!isPlainName(fileName) || !isPlainName(copyName)) return false;
    const std::string source = pathInStore(fileName);
    const std::string copy = pathInStore(copyName);
    if (generations <= 1 && linkCopy(source, copy)) return true;
    const std::string bytes = readRegular(source);
    struct stat info {};
    if (::lstat(copy.c_str(), &info) == 0 && S_ISREG(info.st_mode) && readRegular(copy) == bytes) return true;
    const auto isRegularOrMissing = [](const std::string& path) {
        struct stat entry {};
        return ::lstat(path.c_str(), &entry) != 0 || S_ISREG(entry.st_mode);
    };
    for (int i = generations - 1; i >= 1; --i) {
        const std::string older = copy + "." + std::to_string(i);
        const std::string newer = i == 1 ? copy : copy + "." + std::to_string(i - 1);
        struct stat entry {};
        if (::lstat(newer.c_str(), &entry) == 0 && S_ISREG(entry.st_mode) && isRegularOrMissing(older)) {
            ::rename(newer.c_str(), older.c_str());
        }
    }
    return replaceFile(copy, bytes);
}

namespace {

// Whether fileName is a regular file the store reads (directly or through a link it follows), and
// how big it is.
bool storedFileSize(const std::string& fileName, off_t& size) {
    if (!isPlainName(fileName)) return false;
    const std::string path = pathInStore(fileName);
    struct stat info {};
    std::string reason;
    if (writableTarget(path, reason).empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = info.st_size;
    return true;
}

}  // namespace

bool hasStoredFile(const std::string& fileName) {
    off_t size = 0;
    return storedFileSize(fileName, size) && size > 0;
}

bool isStoredFile(const std::string& fileName) {
    off_t size = 0;
    return storedFileSize(fileName, size);
}

std::string readFile(const std::string& fileName, bool copyFromBundle, bool unscramble) {
    if (!isPlainName(fileName)) {
        engine::log("Could not read \"%s\": not a plain file name", fileName.c_str());
        return {};
    }
    const std::string path = pathInStore(fileName);

    struct stat entry {};
    if (copyFromBundle || ::lstat(path.c_str(), &entry) != 0) {
        bool packagedFound = false;
        const std::vector<unsigned char> packaged =
            engine::FileUtils::getInstance()->getDataFromFile(fileName, &packagedFound);
        const std::string bytes(packaged.begin(), packaged.end());
        if (!replaceFile(path, bytes) && packagedFound) {
            // The copy could not be stored (a full disk, a folder we may not write): the packaged
            // text is still the one to use, not nothing and not an older copy left in the folder.
            const std::string text = cutAtZero(bytes);
            return unscramble ? decrypt(text) : text;
        }
    }

    const std::string text = cutAtZero(readRegular(path));
    return unscramble ? decrypt(text) : text;
}

std::string encrypt(const std::string& text) {
    return scrambled(text);
}

std::string decrypt(const std::string& text) {
    return scrambled(text);
}

namespace {

// A temporary name beside path that the stale sweep knows, made (empty) and closed; empty on failure.
std::string temporaryBeside(const std::string& path, const std::string& kind) {
    std::string temporary = folderOf(path) + "." + nameOf(path) + kind + TEMPORARY_MARK + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return {};
    ::close(fd);
    return temporary;
}

struct Planned {
    const FileChange* change = nullptr;
    bool existed = false;
    std::string written;  // the new bytes under a temporary name
    std::string kept;     // the old file's second name
    bool moved = false;
};

}  // namespace

bool replaceFiles(const std::vector<FileChange>& changes, std::string& error) {
    std::vector<Planned> plan;
    for (const FileChange& change : changes) {
        struct stat entry {};
        Planned p;
        p.change = &change;
        if (::lstat(change.path.c_str(), &entry) == 0) {
            if (!S_ISREG(entry.st_mode)) {
                error = nameOf(change.path) + (S_ISLNK(entry.st_mode) ? " is a link, not a regular file"
                                                                      : " is not a regular file");
                return false;
            }
            p.existed = true;
        } else if (errno != ENOENT) {
            error = nameOf(change.path) + ": " + std::strerror(errno);
            return false;
        }
        plan.push_back(p);
    }
    const auto undo = [&](const std::string& what, int code) {
        error = what + ": " + std::strerror(code);
        for (auto it = plan.rbegin(); it != plan.rend(); ++it) {
            if (it->moved) {
                if (it->existed) {
                    ::rename(it->kept.c_str(), it->change->path.c_str());
                    it->kept.clear();
                } else {
                    ::unlink(it->change->path.c_str());
                }
            }
            if (!it->written.empty()) ::unlink(it->written.c_str());
            if (!it->kept.empty()) ::unlink(it->kept.c_str());
        }
        return false;
    };
    // 1. Every new file in full, flushed, under its temporary name.
    for (Planned& p : plan) {
        if (p.change->remove) continue;
        const std::string name = nameOf(p.change->path);
        if (!stepAllowed("write " + name)) return undo(name, errno);
        p.written = temporaryBeside(p.change->path, "");
        if (p.written.empty()) return undo(name, errno);
        const int fd = ::open(p.written.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return undo(name, errno);
        copyMode(fd, p.change->path);
        bool ok = writeAll(fd, p.change->bytes) && ::fsync(fd) == 0;
        const int code = errno;
        ok = ::close(fd) == 0 && ok;
        if (!ok) return undo(name, code ? code : errno);
    }
    // 2. A second name for each old file, so it can be put back.
    for (Planned& p : plan) {
        if (!p.existed) continue;
        const std::string name = nameOf(p.change->path);
        if (!stepAllowed("keep " + name)) return undo(name, errno);
        p.kept = temporaryBeside(p.change->path, ".old");
        if (p.kept.empty()) return undo(name, errno);
        // Where the file system has no links, a copy of the bytes does.
        const bool linked =
            ::unlink(p.kept.c_str()) == 0 && ::link(p.change->path.c_str(), p.kept.c_str()) == 0;
        if (!linked) {
            const int code = errno;
            struct stat info {};
            const std::string bytes = readRegular(p.change->path);
            if ((!bytes.empty() || (::stat(p.change->path.c_str(), &info) == 0 && info.st_size == 0)) &&
                replaceFile(p.kept, bytes))
                continue;
            p.kept.clear();
            return undo(name, code);
        }
    }
    // 3. Into place.
    for (Planned& p : plan) {
        const std::string name = nameOf(p.change->path);
        if (p.change->remove) {
            if (!p.existed) continue;
            if (!stepAllowed("remove " + name) || ::unlink(p.change->path.c_str()) != 0)
                return undo(name, errno);
        } else {
            if (!stepAllowed("replace " + name) || ::rename(p.written.c_str(), p.change->path.c_str()) != 0)
                return undo(name, errno);
            p.written.clear();
        }
        p.moved = true;
    }
    std::set<std::string> folders;
    for (Planned& p : plan) {
        if (!p.kept.empty()) ::unlink(p.kept.c_str());
        folders.insert(folderOf(p.change->path));
    }
    for (const std::string& folder : folders) syncDirectory(folder);
    error.clear();
    return true;
}

}  // namespace Utils
