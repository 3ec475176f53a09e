#include "bridge/HostBridge.h"

#include "engine/Log.h"
#include "engine/SystemServices.h"

namespace {
std::unique_ptr<HostBridge>& slot() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

// A command comes partly from game data (the money text); control characters would split the
// one-line-per-command log, so they are shown as spaces.
std::string printable(const std::string& text) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, hence
    // below 0x20, and turn into spaces.
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return out;
}
}  // namespace

HostBridge::~HostBridge() = default;

HostBridge* HostBridge::getInstance() {
    if (!slot()) slot() = std::make_unique<DesktopHostBridge>();
    return slot().get();
}

HostBridge* HostBridge::setInstance(std::unique_ptr<HostBridge> bridge) {
    slot() = std::move(bridge);
    return getInstance();
}

void HostBridge::destroyInstance() {
    slot().reset();
}

std::string HostBridge::shareText(const std::string& totalMoney) {
    return "I have earned $ " + printable(totalMoney) + " in Cash Clicker!";
}

DesktopHostBridge::DesktopHostBridge() : DesktopHostBridge(CASH_HOME_URL, {}) {}

DesktopHostBridge::DesktopHostBridge(std::string homeUrl, Means means)
    : homeUrl_(std::move(homeUrl)), means_(std::move(means)) {
    if (!means_.copy) means_.copy = engine::copyToClipboard;
    if (!means_.open) means_.open = engine::openLink;
}

void DesktopHostBridge::openURL(const std::string& command) {
    const bool show = command == SET_BANNER_AD_VISIBLE, hide = command == SET_BANNER_AD_INVISIBLE;
    if (show || hide) {
        const Banner now = show ? Banner::SHOWN : Banner::HIDDEN;
        if (now == banner_) return;
        banner_ = now;
    }
    engine::log("host: %s", printable(command).c_str());
    if (command == CALL_STORE && !homeUrl_.empty()) means_.open(homeUrl_);
}

std::string DesktopHostBridge::getURL(const std::string& command) {
    engine::log("host: %s", printable(command).c_str());
    const std::string share = CALL_FACEBOOK;
    if (command.compare(0, share.size(), share) != 0) return {};
    const std::string text = shareText(command.substr(share.size()));
    return means_.copy(text) ? COPIED_NOTICE + text : NO_CLIPBOARD_NOTICE;
}

RecordingHostBridge* RecordingHostBridge::install() {
    auto* bridge = new RecordingHostBridge();
    setInstance(std::unique_ptr<HostBridge>(bridge));
    return bridge;
}

void RecordingHostBridge::openURL(const std::string& command) {
    calls_.push_back("openURL " + command);
}

std::string RecordingHostBridge::getURL(const std::string& command) {
    calls_.push_back("getURL " + command);
    return answer_;
}
