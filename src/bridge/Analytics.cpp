#include "bridge/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {
// The game's own key for the analytics service; a build for another account sets its own.
constexpr const char* BUILT_IN_APPLICATION_KEY = "K7QX2M9PRT4WB8ZN3C6D";

std::string& applicationKey() {
    static std::string key = BUILT_IN_APPLICATION_KEY;
    return key;
}

std::unique_ptr<Analytics>& slot() {
    static std::unique_ptr<Analytics> analytics;
    return analytics;
}

long writeDirect(int fd, const void* data, size_t size) {
    return long(::write(fd, data, size));
}

DesktopAnalytics::WriteFunction writeBytes = writeDirect;

// JSON escapes line breaks inside strings and the dump has no indentation, so the added newline is
// the record's only one.
std::string lineOf(const nlohmann::json& record) {
    // Names and values may come from anywhere: bad UTF-8 is replaced rather than thrown on.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

// Opens the file for appending, or says why not. Only a regular file in the folder itself: a FIFO
// would hold the game up, and a link could send the lines anywhere.
int openForAppend(const std::string& path, std::string& reason) {
    // lstat looks at a link itself rather than its target, so a link is refused here too. A
    // missing file passes, and open creates it.
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) == 0 && !S_ISREG(entry.st_mode)) {
        reason = "not a regular file";
        return -1;
    }
    // The entry may change after the check above: O_NOFOLLOW still refuses a link, and O_NONBLOCK
    // keeps a FIFO without a reader from blocking.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) reason = std::strerror(errno);
    return fd;
}

// A write may take only part of the bytes: if 12 of 30 go out, the next call starts at offset 12
// with 18 left.
bool writeAll(int fd, const std::string& bytes, std::string& reason) {
    size_t done = 0;
    while (done < bytes.size()) {
        const long n = writeBytes(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure, since retrying without progress could loop forever.
        if (n <= 0) {
            reason = n < 0 ? std::strerror(errno) : "nothing written";
            return false;
        }
        done += size_t(n);
    }
    return true;
}
}  // namespace

Analytics::~Analytics() = default;

const std::string& Analytics::getApplicationKey() {
    return applicationKey();
}

bool Analytics::isValidApplicationKey(const std::string& key) {
    if (key.size() != APPLICATION_KEY_LENGTH) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool Analytics::setApplicationKey(const std::string& key) {
    if (!isValidApplicationKey(key)) {
        engine::log(
            "Analytics: the application key must be %zu upper-case letters and digits; keeping the current "
            "one",
            APPLICATION_KEY_LENGTH);
        return false;
    }
    applicationKey() = key;
    return true;
}

void Analytics::resetApplicationKey() {
    applicationKey() = BUILT_IN_APPLICATION_KEY;
}

Analytics* Analytics::getInstance() {
    if (!slot()) slot() = std::make_unique<DesktopAnalytics>();
    return slot().get();
}

// Passing null leaves the slot empty, so getInstance() fills it with a new desktop one.
Analytics* Analytics::setInstance(std::unique_ptr<Analytics> analytics) {
    slot() = std::move(analytics);
    return getInstance();
}

void Analytics::destroyInstance() {
    slot().reset();
}

std::string DesktopAnalytics::filePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + FILE_NAME;
}

void DesktopAnalytics::setWriteFunction(WriteFunction write) {
    writeBytes = write ? write : writeDirect;
}

void DesktopAnalytics::append(const std::string& line) {
    const std::string path = filePath();
    std::string reason;
    int fd = openForAppend(path, reason);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0 &&
        size_t(info.st_size) + line.size() > maxFileBytes_) {
        // One older generation is plenty for a file nobody reads but the developer.
        ::close(fd);
        fd = -1;
        if (::rename(path.c_str(), (path + ".1").c_str()) == 0) {
            fd = openForAppend(path, reason);
        } else {
            reason = std::strerror(errno);
        }
    }
    const bool written = fd >= 0 && writeAll(fd, line, reason);
    if (fd >= 0 && ::close(fd) != 0 && written) reason = std::strerror(errno);
    if (written && reason.empty()) {
        failing_ = false;
        // The browser copies the folder back to its storage only when told it changed.
        engine::FileUtils::getInstance()->notifyWritableChanged();
        return;
    }
    // Said once: a full disk would otherwise add a line to the log for every event.
    if (!failing_) engine::log("Analytics: cannot append to %s: %s", path.c_str(), reason.c_str());
    failing_ = true;
}

// The flag is set before writing, so a start line that could not be written is not tried again.
void DesktopAnalytics::startSession(const std::string&) {
    if (sessionOpen_) return;
    sessionOpen_ = true;
    append(lineOf({{"op", "startSession"}}));
}

void DesktopAnalytics::endSession() {
    if (!sessionOpen_) return;
    sessionOpen_ = false;
    append(lineOf({{"op", "endSession"}}));
}

void DesktopAnalytics::logEvent(const std::string& name) {
    append(lineOf({{"op", "logEvent"}, {"name", name}}));
}

void DesktopAnalytics::logEvent(const std::string& name, const Parameters& parameters) {
    append(lineOf({{"op", "logEvent"}, {"name", name}, {"parameters", parameters}}));
}

// The slot owns the object; the returned pointer is valid only until the instance is replaced or
// destroyed.
RecordingAnalytics* RecordingAnalytics::install() {
    auto* analytics = new RecordingAnalytics();
    setInstance(std::unique_ptr<Analytics>(analytics));
    return analytics;
}

void RecordingAnalytics::startSession(const std::string& applicationKey) {
    calls_.push_back("startSession");
    lastSessionKey_ = applicationKey;
    sessionOpen_ = true;
}

void RecordingAnalytics::endSession() {
    calls_.push_back("endSession");
    sessionOpen_ = false;
}

void RecordingAnalytics::logEvent(const std::string& name) {
    calls_.push_back("logEvent " + name);
}

// Parameters is a sorted map, so the text follows key order, not the order of insertion.
void RecordingAnalytics::logEvent(const std::string& name, const Parameters& parameters) {
    std::string line = "logEvent " + name;
    for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
    calls_.push_back(line);
}
