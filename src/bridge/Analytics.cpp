#include "bridge/Analytics.h"

#include <fstream>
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

void appendLine(const nlohmann::json& record) {
    std::string path = DesktopAnalytics::filePath();
    std::ofstream out(path, std::ios::binary | std::ios::app);
    // Names and values may come from anywhere: bad UTF-8 is replaced rather than thrown on.
    if (out) out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) engine::log("Analytics: cannot append to %s", path.c_str());
}
}  // namespace

Analytics::~Analytics() = default;

const std::string& Analytics::getApplicationKey() { return applicationKey(); }

bool Analytics::isValidApplicationKey(const std::string& key) {
    if (key.size() != APPLICATION_KEY_LENGTH) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool Analytics::setApplicationKey(const std::string& key) {
    if (!isValidApplicationKey(key)) {
        engine::log("Analytics: the application key must be %zu upper-case letters and digits; keeping the current one",
                    APPLICATION_KEY_LENGTH);
        return false;
    }
    applicationKey() = key;
    return true;
}

void Analytics::resetApplicationKey() { applicationKey() = BUILT_IN_APPLICATION_KEY; }

Analytics* Analytics::getInstance() {
    if (!slot()) slot() = std::make_unique<DesktopAnalytics>();
    return slot().get();
}

Analytics* Analytics::setInstance(std::unique_ptr<Analytics> analytics) {
    slot() = std::move(analytics);
    return getInstance();
}

void Analytics::destroyInstance() { slot().reset(); }

std::string DesktopAnalytics::filePath() { return engine::FileUtils::getInstance()->getWritablePath() + FILE_NAME; }

void DesktopAnalytics::startSession(const std::string&) { appendLine({{"op", "startSession"}}); }

void DesktopAnalytics::endSession() { appendLine({{"op", "endSession"}}); }

void DesktopAnalytics::logEvent(const std::string& name) { appendLine({{"op", "logEvent"}, {"name", name}}); }

void DesktopAnalytics::logEvent(const std::string& name, const Parameters& parameters) {
    appendLine({{"op", "logEvent"}, {"name", name}, {"parameters", parameters}});
}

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

void RecordingAnalytics::logEvent(const std::string& name) { calls_.push_back("logEvent " + name); }

void RecordingAnalytics::logEvent(const std::string& name, const Parameters& parameters) {
    std::string line = "logEvent " + name;
    for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
    calls_.push_back(line);
}
