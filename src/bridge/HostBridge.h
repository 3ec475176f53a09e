#pragma once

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
    // Whether the store command leads anywhere; where it does not, the title hides its button.
    virtual bool offersStore() const { return true; }

    // The game's five commands.
    void setBannerAdVisible() { openURL(SET_BANNER_AD_VISIBLE); }
    void setBannerAdInvisible() { openURL(SET_BANNER_AD_INVISIBLE); }
    void setFullAdVisible() { openURL(SET_FULL_AD_VISIBLE); }
    void callStore() { openURL(CALL_STORE); }
    // Shares the player's total (as the money display writes it) and ignores the answer.
    void callFacebook(const std::string& totalMoney) { getURL(CALL_FACEBOOK + totalMoney); }

    // The bridge the game uses; a desktop bridge until another is set.
    static HostBridge* getInstance();
    // Takes ownership (the previous bridge is deleted) and returns the bridge now in use.
    static HostBridge* setInstance(std::unique_ptr<HostBridge> bridge);
    static void destroyInstance();
};

// On the desktop there is no host: each command becomes one log line ("host: :callStore:"). The
// model sends the banner's state every frame, so a banner command is logged only when it changes
// what the banner would show.
class DesktopHostBridge : public HostBridge {
public:
    void openURL(const std::string& command) override;
    std::string getURL(const std::string& command) override;

private:
    enum class Banner { UNKNOWN, SHOWN, HIDDEN };
    Banner banner_ = Banner::UNKNOWN;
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
