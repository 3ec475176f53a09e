#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/BrowserHostBridge.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

namespace {

using Calls = std::vector<std::string>;

class BrowserBridge : public testenv::EngineTest {
protected:
    BrowserHostBridge* install(const std::string& homeUrl) {
        BrowserHostBridge::Page page;
        page.share = [this](const std::string& text) { calls_.push_back("share " + text); };
        page.openTab = [this](const std::string& url) { calls_.push_back("tab " + url); };
        auto* bridge = new BrowserHostBridge(page, homeUrl);
        HostBridge::setInstance(std::unique_ptr<HostBridge>(bridge));
        return bridge;
    }
    void TearDown() override {
        HostBridge::destroyInstance();
        testenv::EngineTest::TearDown();
    }
    Calls calls_;
};

TEST_F(BrowserBridge, TheGamesCommandsShareOpenThePageAndShowNoAds) {
    engine::LogCapture log;
    BrowserHostBridge* bridge = install("https://example.org/cash");
    HostBridge* host = HostBridge::getInstance();
    EXPECT_TRUE(host->canCallStore());
    // The model sends the banner's state every frame.
    for (int i = 0; i < 100; ++i) host->setBannerAdInvisible();
    host->setBannerAdVisible();
    host->setFullAdVisible();
    host->setFullAdVisible();
    host->callStore();
    host->callFacebook("1,234 Thousands");
    EXPECT_EQ(calls_,
              (Calls{"tab https://example.org/cash",
                     "share I have earned $ 1,234 Thousands in Cash Clicker! https://example.org/cash"}));
    EXPECT_EQ(bridge->adCount(HostBridge::SET_BANNER_AD_INVISIBLE), 100);
    EXPECT_EQ(bridge->adCount(HostBridge::SET_BANNER_AD_VISIBLE), 1);
    EXPECT_EQ(bridge->adCount(HostBridge::SET_FULL_AD_VISIBLE), 2);
    // Each kind of ad command is logged once, however often it comes.
    EXPECT_EQ(log.count("no ads in the browser"), 3u);
    EXPECT_EQ(log.count(":setBannerAdInvisible:"), 1u);
}

TEST_F(BrowserBridge, WithoutTheGamesPageTheStoreLeadsNowhereAndTheShareSaysOnlyTheTotal) {
    engine::LogCapture log;
    install("");
    HostBridge* host = HostBridge::getInstance();
    EXPECT_FALSE(host->canCallStore());
    host->callStore();
    // A control character in the text would break the one line.
    host->callFacebook("12\n3");
    host->openURL(":somethingElse:");
    EXPECT_EQ(calls_, (Calls{"share I have earned $ 123 in Cash Clicker!"}));
    EXPECT_EQ(log.count("not a command the browser knows"), 1u);
}

}  // namespace
