#include "app/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/LanguageChoice.h"
#include "data/SaveCodec.h"
#include "text/Translations.h"

namespace {

int held = -1;

std::string lockPath(const std::string& folder) {
    return folder + (folder.empty() || folder.back() == '/' ? "" : "/") + SaveFolderLock::LOCK_FILE;
}

int openLock(const std::string& folder, int flags) {
    return ::open(lockPath(folder).c_str(), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0644);
}

pid_t readHolder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    return n > 0 ? pid_t(std::atol(text)) : 0;
}

}  // namespace

namespace SaveFolderLock {

Outcome take(const std::string& folder, pid_t& holder, std::string& error) {
    holder = 0;
    release();
    const int fd = openLock(folder, O_CREAT);
    if (fd < 0) {
        error = std::strerror(errno);
        return Outcome::UNAVAILABLE;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        holder = readHolder(fd);
        ::close(fd);
        if (code == EWOULDBLOCK) return Outcome::HELD_ELSEWHERE;
        error = std::strerror(code);
        return Outcome::UNAVAILABLE;
    }
    // Who holds it, for the message the next game gives; a stale number is simply overwritten.
    const std::string pid = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] const bool noted =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
    held = fd;
    return Outcome::TAKEN;
}

bool isHeldElsewhere(const std::string& folder, pid_t& holder) {
    holder = 0;
    const int fd = openLock(folder, 0);
    if (fd < 0) return false;
    const bool busy = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (busy) holder = readHolder(fd);
    ::close(fd);
    return busy;
}

void release() {
    if (held < 0) return;
    ::close(held);
    held = -1;
}

bool claimForGame(const std::string& folder, bool readOnly, bool window) {
    if (readOnly) {
        SaveCodec::setReadOnly(true);
        std::fprintf(stderr, "cash-clicker: --read-only: playing without saving\n");
        return true;
    }
    pid_t holder = 0;
    std::string error;
    switch (take(folder, holder, error)) {
        case Outcome::TAKEN:
            return true;
        case Outcome::UNAVAILABLE:
            // The saves will fail too, and say so; the lock alone is no reason to stop.
            std::fprintf(stderr, "cash-clicker: could not lock the save folder %s: %s\n", folder.c_str(),
                         error.c_str());
            return true;
        case Outcome::HELD_ELSEWHERE:
            break;
    }
    const std::string who = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
    const std::string line = "the game is already open on the save folder " + folder + who +
                             "; close it there first, or start with --read-only to play without saving";
    std::fprintf(stderr, "cash-clicker: %s\n", line.c_str());
    if (window) {
        // The box comes before the game starts: its language is picked here, as the game would.
        LanguageChoice::applyAtStart();
        const std::string text = fill(
            holder > 0 ? tr("Cash Clicker is already open on this save folder (process {process}).\n\nClose "
                            "it there first: two games on one folder would save over each other.\n\n{folder}")
                       : tr("Cash Clicker is already open on this save folder.\n\nClose it there first: two "
                            "games on one folder would save over each other.\n\n{folder}"),
            {{"process", std::to_string(holder)}, {"folder", folder}});
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, tr("Cash Clicker is already open").c_str(),
                                 text.c_str(), nullptr);
    }
    return false;
}

}  // namespace SaveFolderLock
