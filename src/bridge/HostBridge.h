#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game's channel to the app that hosts it: one command string at a time, either fire-and-forget
// (openURL) or with an answer (getURL). Commands are a name between two colons, with an argument
// after the second colon where there is one. Everything is sent from the main thread and nothing
// waits for the host.
class HostBridge {
public:
    static constexpr const char* SET_BANNER_AD_VISIBLE = ":setBannerAdVisible:";
    static constexpr const char* SET_BANNER_AD_INVISIBLE = ":setBannerAdInvisible:";
    static constexpr const char* SET_FULL_AD_VISIBLE = ":setFullAdVisible:";
    static constexpr const char* CALL_STORE = ":callStore:";
    static constexpr const char* CALL_FACEBOOK = ":callFacebook:";

    virtual ~HostBridge();

    virtual void openURL(const std::string& command) = 0;
    // The host's answer; the game itself ignores it.
    virtual std::string getURL(const std::string& command) = 0;

    // The game's five commands.
    void setBannerAdVisible() { openURL(SET_BANNER_AD_VISIBLE); }
    void setBannerAdInvisible() { openURL(SET_BANNER_AD_INVISIBLE); }
    void setFullAdVisible() { openURL(SET_FULL_AD_VISIBLE); }
    void callStore() { openURL(CALL_STORE); }
    // Shares the player's total (as the money display writes it). The answer is what the host
    // has to tell the player about it (the desktop: "Copied to the clipboard"), or empty.
    std::string callFacebook(const std::string& totalMoney) { return getURL(CALL_FACEBOOK + totalMoney); }

    // Whether the host has a page for the rate button to open; the title screen hides it otherwise.
    virtual bool canCallStore() const { return true; }
    // The one line a share sends: "I have earned $ 12 Million in Cash Clicker!".
    static std::string shareText(const std::string& totalMoney);

    // The bridge the game uses; a desktop bridge until another is set.
    static HostBridge* getInstance();
    // Takes ownership (the previous bridge is deleted) and returns the bridge now in use.
    static HostBridge* setInstance(std::unique_ptr<HostBridge> bridge);
    static void destroyInstance();
};

// On the desktop there is no host: each command becomes one log line ("host: :callStore:"). The
// model sends the banner's state every frame, so a banner command is logged only when it changes
// what the banner would show. There are no ads; sharing copies the share line to the clipboard,
// and the store is the game's page (CASH_HOME_URL, set when building), opened in the browser.
class DesktopHostBridge : public HostBridge {
public:
    // The system's clipboard and browser, which tests replace.
    struct Means {
        std::function<bool(const std::string&)> copy;
        std::function<bool(const std::string&)> open;
    };
    static constexpr const char* COPIED_NOTICE = "Copied to the clipboard: ";
    static constexpr const char* NO_CLIPBOARD_NOTICE = "There is no clipboard to copy to here.";

    DesktopHostBridge();
    DesktopHostBridge(std::string homeUrl, Means means);

    void openURL(const std::string& command) override;
    std::string getURL(const std::string& command) override;
    bool canCallStore() const override { return !homeUrl_.empty(); }

private:
    enum class Banner { UNKNOWN, SHOWN, HIDDEN };
    Banner banner_ = Banner::UNKNOWN;
    std::string homeUrl_;
    Means means_;
};

// Writes down every command, for tests: "openURL :callStore:", "getURL :callFacebook:12".
class RecordingHostBridge : public HostBridge {
public:
    // Makes one, installs it as the instance and returns it.
    static RecordingHostBridge* install();

    void openURL(const std::string& command) override;
    std::string getURL(const std::string& command) override;

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // What getURL answers.
    void setAnswer(const std::string& answer) { answer_ = answer; }

private:
    std::vector<std::string> calls_;
    std::string answer_;
};
