#pragma once

#include <functional>
#include <map>
#include <string>

#include "bridge/HostBridge.h"

// What the browser does with the game's host commands: sharing and the game's page go to the
// page (web/app.js), and there are no ads. The page is reached through Page, so these rules run
// in the desktop's tests as well.
class BrowserHostBridge : public HostBridge {
public:
    struct Page {
        // Shares a one-line text: Web Share where the browser has it, else the clipboard and a notice.
        std::function<void(const std::string& text)> share;
        // Opens an address in a new tab.
        std::function<void(const std::string& url)> openTab;
    };

    // homeUrl: the game's page for the store button; empty, the button is not offered.
    BrowserHostBridge(Page page, std::string homeUrl);

    void openURL(const std::string& command) override;
    std::string getURL(const std::string& command) override;
    bool canCallStore() const override { return !homeUrl_.empty(); }

    // How many times an ad command came; none is ever shown.
    long adCount(const std::string& command) const;
    // What a share sends: the total as the money display writes it, and the game's page if any.
    static std::string shareText(const std::string& total, const std::string& homeUrl);

private:
    Page page_;
    std::string homeUrl_;
    std::map<std::string, long> ads_;
};
