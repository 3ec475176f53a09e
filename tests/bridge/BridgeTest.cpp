#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/Analytics.h"
#include "bridge/HostBridge.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

namespace {

using Lines = std::vector<std::string>;

class Bridge : public testenv::EngineTest {
protected:
    // The newline that ends the last record yields no extra empty entry, so the size of the result
    // is the number of records.
    Lines fileLines(const std::string& path) {
        std::istringstream in(testenv::readFile(path));
        Lines lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// The first four commands go out through openURL and only callFacebook through getURL, the call
// that can bring back an answer. The list is compared before the last getURL, which would
// otherwise add an entry of its own.
TEST_F(Bridge, FiveCommandsReachTheHostInOrderWithTheirExactTexts) {
    RecordingHostBridge* host = RecordingHostBridge::install();
    EXPECT_EQ(HostBridge::getInstance(), host);
    host->setAnswer("shared");
    HostBridge* bridge = HostBridge::getInstance();
    bridge->setBannerAdInvisible();
    bridge->setBannerAdVisible();
    bridge->setFullAdVisible();
    bridge->callStore();
    bridge->callFacebook("12 Million");
    EXPECT_EQ(
        host->calls(),
        (Lines{"openURL :setBannerAdInvisible:", "openURL :setBannerAdVisible:", "openURL :setFullAdVisible:",
               "openURL :callStore:", "getURL :callFacebook:12 Million"}));
    EXPECT_EQ(bridge->getURL(":anything:"), "shared");
}

// On the desktop a share copies one line with the total, and the store is the game's own page.
TEST_F(Bridge, DesktopHostSharesThroughTheClipboardAndRatesOnTheGamesPage) {
    std::vector<std::string> copied, opened;
    bool clipboard = true;
    const DesktopHostBridge::Means means{[&](const std::string& text) {
                                             copied.push_back(text);
                                             return clipboard;
                                         },
                                         [&](const std::string& url) {
                                             opened.push_back(url);
                                             return true;
                                         }};
    DesktopHostBridge withPage("https://cash.example/game", means);
    EXPECT_TRUE(withPage.canCallStore());
    EXPECT_EQ(withPage.callFacebook("12 Million"),
              std::string(DesktopHostBridge::COPIED_NOTICE) + "I have earned $ 12 Million in Cash Clicker!");
    EXPECT_EQ(copied, (Lines{"I have earned $ 12 Million in Cash Clicker!"}));
    clipboard = false;
    EXPECT_EQ(withPage.callFacebook("7"), DesktopHostBridge::NO_CLIPBOARD_NOTICE);
    withPage.callStore();
    EXPECT_EQ(opened, (Lines{"https://cash.example/game"}));

    DesktopHostBridge withoutPage("", means);
    EXPECT_FALSE(withoutPage.canCallStore()) << "the rate button hides";
    withoutPage.callStore();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Bridge, DesktopHostLogsOneLinePerCommandAndTreatsTheArgumentAsText) {
    engine::LogCapture log;
    HostBridge* bridge = HostBridge::getInstance();  // the desktop one by default
    bridge->callStore();
    // Used as a printf format, this text would make %s and %n reach for arguments that are not
    // there; it must come out unchanged. The newline in the next call has to become a space, or
    // one command would take two log lines.
    bridge->callFacebook("100%s%n");
    bridge->callFacebook("two\nlines");
    EXPECT_EQ(log.lines(),
              (Lines{"host: :callStore:", "host: :callFacebook:100%s%n", "host: :callFacebook:two lines"}));
    EXPECT_EQ(bridge->getURL(":callStore:"), "");
}

TEST_F(Bridge, DesktopAnalyticsAppendsJsonLinesToTheWritableDirectoryAndNeverTheKey) {
    engine::LogCapture log;
    Analytics* analytics = Analytics::getInstance();
    analytics->startSession();
    analytics->logEvent(Analytics::EVENT_SHOW_UPGRADE_TABLE);
    analytics->logEvent(Analytics::EVENT_GAME_DEV, {{"Time", "12.500000"}});
    analytics->endSession();
    // The byte 0xff never occurs in valid UTF-8, and nlohmann::json throws by default when asked
    // to write such text. The event must still end up as a line that parses, which lines[4]
    // checks.
    analytics->logEvent("bad \xff utf-8");

    std::string path = writable_.file("analytics.jsonl");
    EXPECT_EQ(DesktopAnalytics::filePath(), path);
    Lines lines = fileLines(path);
    ASSERT_EQ(lines.size(), 5u);
    // Whole objects are compared, so an extra member, such as an empty parameter list, would fail
    // here.
    EXPECT_EQ(nlohmann::json::parse(lines[0]), nlohmann::json({{"op", "startSession"}}));
    EXPECT_EQ(nlohmann::json::parse(lines[1]),
              nlohmann::json({{"op", "logEvent"}, {"name", "Show Upgrade Table"}}));
    EXPECT_EQ(nlohmann::json::parse(lines[2])["parameters"]["Time"], "12.500000");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["op"], "endSession");
    EXPECT_TRUE(nlohmann::json::accept(lines[4]));

    // The key is looked for in the file and in the captured log together, so neither output may
    // carry it.
    std::string everything = testenv::readFile(path);
    for (const std::string& line : log.lines()) everything += line;
    EXPECT_EQ(everything.find(Analytics::getApplicationKey()), std::string::npos);

    // Appending, not rewriting: a second run adds to the same file.
    DesktopAnalytics().startSession();
    EXPECT_EQ(fileLines(path).size(), 6u);
}

TEST_F(Bridge, DesktopSessionsPairWhateverOrderTheCallsComeIn) {
    DesktopAnalytics analytics;
    // At start the window is first hidden, then shown, then the game scene starts a session.
    analytics.endSession();
    analytics.startSession();
    analytics.startSession();
    analytics.logEvent("x");
    analytics.endSession();
    analytics.endSession();
    analytics.startSession();
    analytics.endSession();
    // Of the eight calls five are written: the first end has no open session, the second start
    // finds one already open, and the second end in a row finds it closed.
    Lines ops;
    for (const std::string& line : fileLines(DesktopAnalytics::filePath()))
        ops.push_back(nlohmann::json::parse(line)["op"]);
    EXPECT_EQ(ops, (Lines{"startSession", "logEvent", "endSession", "startSession", "endSession"}));
    EXPECT_FALSE(analytics.isSessionOpen());
}

TEST_F(Bridge, DesktopAnalyticsFileIsCappedKeepingOneOlderGeneration) {
    DesktopAnalytics analytics;
    analytics.setMaxFileBytes(200);
    const std::string path = DesktopAnalytics::filePath();
    for (int i = 0; i < 40; ++i) analytics.logEvent("event " + std::to_string(i));
    const std::string current = testenv::readFile(path);
    const std::string older = testenv::readFile(path + ".1");
    EXPECT_LE(current.size(), 200u);
    // The lower bound shows that the file was nearly full when it was set aside, not moved after
    // every event or two.
    EXPECT_GT(older.size(), 150u);
    EXPECT_LE(older.size(), 200u);
    EXPECT_NE(current.find("event 39"), std::string::npos);
    EXPECT_FALSE(testenv::readFile(path + ".2").size());
    // Every line whole in both generations.
    for (const std::string& line : fileLines(path)) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    for (const std::string& line : fileLines(path + ".1")) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

// Takes the place of the real write and fails as a full disk does. errno has to be set, because
// the logged message is expected to hold the system's text for it.
long diskFull(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

// Five failures in a row give one message. The write that works re-arms the report, so the next
// failure is logged again and the count reaches 2. Lost events are not kept for later: at the end
// the file holds just the one that was written.
TEST_F(Bridge, DesktopAnalyticsWriteErrorsAreLoggedOnceUntilAWriteWorksAgain) {
    DesktopAnalytics analytics;
    engine::LogCapture log;
    DesktopAnalytics::setWriteFunction(diskFull);
    for (int i = 0; i < 5; ++i) analytics.logEvent("lost");
    EXPECT_EQ(log.count("Analytics: cannot append"), 1u);
    EXPECT_TRUE(log.contains("No space left on device"));
    // Null brings the real write function back, as the event kept below shows.
    DesktopAnalytics::setWriteFunction(nullptr);
    analytics.logEvent("kept");
    DesktopAnalytics::setWriteFunction(diskFull);
    analytics.logEvent("lost again");
    DesktopAnalytics::setWriteFunction(nullptr);
    EXPECT_EQ(log.count("Analytics: cannot append"), 2u);
    EXPECT_EQ(fileLines(DesktopAnalytics::filePath()).size(), 1u);
}

// A plain open of a fifo for writing waits until a reader appears, so a wrong open would hang here
// rather than fail. The link points to a file that does not exist yet; an append that followed it
// would create that file, which the last check would notice.
TEST_F(Bridge, DesktopAnalyticsNeverWritesIntoAFifoOrThroughALink) {
    testenv::TempDir elsewhere;
    const std::string path = DesktopAnalytics::filePath();
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "fifo" : "link");
        // The second round has to clear away the fifo, since symlink fails when the name is taken.
        std::remove(path.c_str());
        const int made =
            kind == 0 ? ::mkfifo(path.c_str(), 0600) : ::symlink(elsewhere.file("x").c_str(), path.c_str());
        ASSERT_EQ(made, 0);
        engine::LogCapture log;
        // A new object each round, so that a failure already reported in the first cannot silence
        // the second.
        DesktopAnalytics().logEvent("x");
        EXPECT_EQ(log.count("Analytics: cannot append"), 1u);
    }
    EXPECT_EQ(testenv::readFile(elsewhere.file("x")), "");
}

TEST_F(Bridge, DesktopAnalyticsThatCannotWriteLogsAndCarriesOn) {
    engine::LogCapture log;
    // A directory where the file should be: the append fails.
    ASSERT_TRUE(engine::FileUtils::createDirectories(writable_.file("analytics.jsonl")));
    Analytics::getInstance()->logEvent("x");
    EXPECT_EQ(log.count("Analytics: cannot append"), 1u);
}

TEST_F(Bridge, RecordingAnalyticsNotesCallsAndTheSessionKeyApart) {
    RecordingAnalytics* analytics = RecordingAnalytics::install();
    EXPECT_EQ(Analytics::getInstance(), analytics);
    Analytics::getInstance()->startSession();
    Analytics::getInstance()->logEvent(Analytics::EVENT_GAME_DEV, {{"Time", "3.000000"}});
    Analytics::getInstance()->endSession();
    EXPECT_EQ(analytics->calls(), (Lines{"startSession", "logEvent GameDev Time=3.000000", "endSession"}));
    // The key is read through its own accessor and does not appear among the recorded calls, so
    // expected call lists need not mention it.
    EXPECT_EQ(analytics->lastSessionKey(), Analytics::getApplicationKey());
    EXPECT_FALSE(analytics->isSessionOpen());
}

TEST_F(Bridge, ApplicationKeyIsTwentyUpperCaseLettersAndDigitsAndBadKeysAreRefusedUnshown) {
    const std::string builtIn = Analytics::getApplicationKey();
    EXPECT_TRUE(Analytics::isValidApplicationKey(builtIn));

    struct Case {
        std::string key;
        bool valid;
    };
    // After a good key of 20 characters come one of 19, one of 21, one in lower case, one of the
    // right length with a space in it, and an empty one.
    const Case cases[] = {
        {"ABCDEFGHIJ0123456789", true},  {"ABCDEFGHIJ012345678", false},  {"ABCDEFGHIJ01234567890", false},
        {"abcdefghij0123456789", false}, {"ABCDEFGHIJ 123456789", false}, {"", false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(Analytics::setApplicationKey(c.key), c.valid) << c.key;
        if (c.valid) {
            EXPECT_EQ(Analytics::getApplicationKey(), c.key);
            EXPECT_TRUE(log.lines().empty());
        } else {
            // A refusal is logged in exactly one line, and that line must not repeat the rejected
            // key.
            EXPECT_EQ(log.lines().size(), 1u) << c.key;
            if (!c.key.empty()) {
                EXPECT_FALSE(log.contains(c.key));
            }
        }
        // An accepted key stays in force for the whole program, so each case restores the built-in
        // one before the next begins.
        Analytics::resetApplicationKey();
    }
    EXPECT_EQ(Analytics::getApplicationKey(), builtIn);
}

}  // namespace
