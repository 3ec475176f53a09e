#include "bridge/BrowserHostBridge.h"

#include "engine/Log.h"

namespace {
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}
}  // namespace

BrowserHostBridge::BrowserHostBridge(Page page, std::string homeUrl)
    : page_(std::move(page)), homeUrl_(std::move(homeUrl)) {}

void BrowserHostBridge::openURL(const std::string& command) {
    if (command == SET_BANNER_AD_VISIBLE || command == SET_BANNER_AD_INVISIBLE ||
        command == SET_FULL_AD_VISIBLE) {
        // The banner's state comes every frame: one line per kind of command is all the log needs.
        if (ads_[command]++ == 0)
            engine::log("host: no ads in the browser; %s is counted, never shown", command.c_str());
        return;
    }
    if (command == CALL_STORE) {
        if (!homeUrl_.empty() && page_.openTab) page_.openTab(homeUrl_);
        return;
    }
    engine::log("host: %s: not a command the browser knows", command.c_str());
}

std::string BrowserHostBridge::getURL(const std::string& command) {
    if (startsWith(command, CALL_FACEBOOK)) {
        if (page_.share) page_.share(shareText(command.substr(std::string(CALL_FACEBOOK).size()), homeUrl_));
        return {};
    }
    engine::log("host: %s: not a command the browser knows", command.c_str());
    return {};
}

long BrowserHostBridge::adCount(const std::string& command) const {
    const auto found = ads_.find(command);
    return found == ads_.end() ? 0 : found->second;
}

std::string BrowserHostBridge::shareText(const std::string& total, const std::string& homeUrl) {
    std::string amount;
    // One line whatever the text holds.
    for (char c : total)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) amount += c;
    std::string text = "I have earned $ " + amount + " in Cash Clicker!";
    if (!homeUrl.empty()) text += " " + homeUrl;
    return text;
}
