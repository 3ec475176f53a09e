#include "data/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/ScrambleKey.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace Utils {

namespace {

WriteFunction writeBytes = ::write;

// Names in the store are plain file names; a directory part would reach outside the folder.
bool isPlainName(const std::string& fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find('/') == std::string::npos;
}

std::string pathInStore(const std::string& fileName) {
    return engine::FileUtils::getInstance()->getWritablePath() + fileName;
}

std::string cutAtZero(const std::string& text) { return text.substr(0, text.find('\0')); }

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

// A link is followed, so a file kept elsewhere through a link is replaced where it lives and the
// link stays. A link that leads nowhere is replaced itself.
std::string followLink(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string resolved = real;
    std::free(real);
    return resolved;
}

}  // namespace

void setWriteFunction(WriteFunction write) { writeBytes = write ? write : ::write; }

bool replaceFile(const std::string& requested, const std::string& bytes) {
    const std::string path = followLink(requested);
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = (slash == std::string::npos ? std::string() : directory) + "." + base +
                            ".tmp-XXXXXX";

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        engine::log("Could not save %s: %s", path.c_str(), std::strerror(errno));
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
        engine::log("Could not save %s: %s", path.c_str(), std::strerror(error));
        return false;
    }
    syncDirectory(directory);
    return true;
}

bool writeFile(const std::string& content, const std::string& fileName, bool scramble) {
    if (!isPlainName(fileName)) {
        engine::log("Could not save \"%s\": not a plain file name", fileName.c_str());
        return false;
    }
    return replaceFile(pathInStore(fileName), scramble ? encrypt(cutAtZero(content)) : content);
}

std::string readFile(const std::string& fileName, bool copyFromBundle, bool unscramble) {
    if (!isPlainName(fileName)) {
        engine::log("Could not read \"%s\": not a plain file name", fileName.c_str());
        return {};
    }
    const std::string path = pathInStore(fileName);

    if (copyFromBundle || !engine::FileUtils::isRegularFile(path)) {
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

    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {};
    // A folder of that name opens too, and its "size" can be far beyond any memory.
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return {};
    }
    std::string text;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            text.resize(size_t(size));
            text.resize(std::fread(text.data(), 1, text.size(), file));
        }
    }
    std::fclose(file);
    text = cutAtZero(text);
    return unscramble ? decrypt(text) : text;
}

std::string encrypt(const std::string& text) { return scrambled(text); }

std::string decrypt(const std::string& text) { return scrambled(text); }

}  // namespace Utils
