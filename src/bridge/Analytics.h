#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// Usage analytics: sessions and named events. The application key identifies the game to the
// analytics service; it is a setting with a built-in default and never appears in a log line or a
// file: implementations use it only to open the session.
class Analytics {
public:
    using Parameters = std::map<std::string, std::string>;

    static constexpr const char* EVENT_SHOW_UPGRADE_TABLE = "Show Upgrade Table";
    static constexpr const char* EVENT_SHOW_ACHIEVEMENT_TABLE = "Show Achievement Table";
    static constexpr const char* EVENT_SHOW_STATISTICS_TABLE = "Show Statistics Table";
    static constexpr const char* EVENT_GAME_DEV = "GameDev";
    static constexpr size_t APPLICATION_KEY_LENGTH = 20;

    virtual ~Analytics();

    virtual void startSession(const std::string& applicationKey) = 0;
    virtual void endSession() = 0;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const Parameters& parameters) = 0;

    // Starts a session with the application key of the settings.
    void startSession() { startSession(getApplicationKey()); }

    // The key in force: the built-in one until a valid key is set.
    static const std::string& getApplicationKey();
    // Takes a key of 20 upper-case letters and digits; anything else is refused (one log line,
    // which does not show the key) and the key in force stays. Returns whether it was taken.
    static bool setApplicationKey(const std::string& key);
    static bool isValidApplicationKey(const std::string& key);
    // Back to the built-in key. For tests.
    static void resetApplicationKey();

    // The analytics the game uses; a desktop one until another is set.
    static Analytics* getInstance();
    // Takes ownership (the previous one is deleted) and returns the one now in use.
    static Analytics* setInstance(std::unique_ptr<Analytics> analytics);
    static void destroyInstance();
};

// On the desktop nothing is sent anywhere: every call is appended as one JSON line to
// "analytics.jsonl" in the writable directory, e.g. {"op":"logEvent","name":"GameDev",
// "parameters":{"Time":"12.000000"}}. A session start is written without its key. Sessions pair:
// a start while one is open and an end while none is are not written. When the file would grow
// past MAX_FILE_BYTES it becomes "analytics.jsonl.1" (replacing the older one) and a new one
// begins. A line that cannot be written is logged once, until a line is written again.
class DesktopAnalytics : public Analytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

    using Analytics::startSession;
    void startSession(const std::string& applicationKey) override;
    void endSession() override;
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const Parameters& parameters) override;

    bool isSessionOpen() const { return sessionOpen_; }
    // For tests: a smaller cap.
    void setMaxFileBytes(size_t bytes) { maxFileBytes_ = bytes; }

    // Where the lines go: the writable directory as it is at the time of the call.
    static std::string filePath();

    // Test seam: the call that writes a line (::write unless replaced; null restores it).
    using WriteFunction = long (*)(int fd, const void* data, size_t size);
    static void setWriteFunction(WriteFunction write);

private:
    void append(const std::string& line);

    bool sessionOpen_ = false;
    bool failing_ = false;
    size_t maxFileBytes_ = MAX_FILE_BYTES;
};

// Writes down every call, for tests: "startSession", "endSession", "logEvent Show Upgrade Table",
// "logEvent GameDev Time=12.000000". The key a session was started with is kept apart, in memory.
class RecordingAnalytics : public Analytics {
public:
    // Makes one, installs it as the instance and returns it.
    static RecordingAnalytics* install();

    using Analytics::startSession;
    void startSession(const std::string& applicationKey) override;
    void endSession() override;
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const Parameters& parameters) override;

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    const std::string& lastSessionKey() const { return lastSessionKey_; }
    bool isSessionOpen() const { return sessionOpen_; }

private:
    std::vector<std::string> calls_;
    std::string lastSessionKey_;
    bool sessionOpen_ = false;
};
