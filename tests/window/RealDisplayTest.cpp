// The game in a real X window, on an X server of its own (Xvfb, with no window manager), where
// the offscreen driver's shortcuts do not hold. Skipped where Xvfb is not installed.
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/TestEnv.h"

namespace {

// The width and height a PNG's header gives.
std::pair<int, int> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto at = [&](size_t i) {
        return int(uint8_t(bytes[i])) << 24 | int(uint8_t(bytes[i + 1])) << 16 |
               int(uint8_t(bytes[i + 2])) << 8 | int(uint8_t(bytes[i + 3]));
    };
    return {at(16), at(20)};
}

class RealDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
        // Xvfb picks a free display itself and says which: a fixed number could meet another
        // server, or a stale socket, of a run beside this one.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        server_ = fork();
        if (server_ == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "3200x1800x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        ASSERT_GT(server_, 0);
        // Ready once it has written its display number (it does so when it accepts clients).
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
    }
    void TearDown() override {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    std::string display_;
    pid_t server_ = -1;
    testenv::TempDir dir_;
};

TEST_F(RealDisplayTest, LeavingFullscreenGivesTheWindowItsFitBack) {
    testenv::writeFile(dir_.file("fs.txt"), "wait 0.3\nkey f11\nwait 0.5\nkey f11\nwait 0.5\nscreenshot " +
                                                dir_.file("after.png") + "\nquit\n");
    const testenv::ProgramOutcome outcome = testenv::runProgram(
        {CASH_CLICKER_PROGRAM, "--mute", "--size", "1280x720", "--resources", testenv::resourceDir(),
         "--save-dir", dir_.file("saves"), "--script", dir_.file("fs.txt")},
        {{"DISPLAY", display_},
         {"WAYLAND_DISPLAY", ""},
         {"SDL_VIDEODRIVER", ""},
         {"ASAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(pngSize(testenv::readFile(dir_.file("after.png"))), std::make_pair(1280, 720))
        << "the frame is drawn for the window's own size again, not the screen's";
}

// Taskbars match a window to its launcher by its class, and show its icon: a copy of the game
// under another file name still says it is cash-clicker.
TEST_F(RealDisplayTest, TheWindowNamesItsClassAndShowsTheGamesIcon) {
    if (system("command -v xprop > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xprop (x11-utils) is not installed";
    const std::string copy = dir_.file("renamed-game");
    testenv::writeFile(copy, testenv::readFile(CASH_CLICKER_PROGRAM));
    ASSERT_EQ(chmod(copy.c_str(), 0700), 0);
    const std::string props = dir_.file("props.txt");
    // The script asks the X server about the window while it is open.
    testenv::writeFile(dir_.file("ask.sh"), "for i in $(seq 100); do xprop -display " + display_ +
                                                " -name 'Cash Clicker' WM_CLASS _NET_WM_ICON > " + props +
                                                " 2>&1 && grep -q Icon " + props +
                                                " && break; sleep 0.05; done\n");
    testenv::writeFile(dir_.file("w.txt"), "wait 3\nquit\n");
    const pid_t asker = fork();
    if (asker == 0) {
        execlp("sh", "sh", dir_.file("ask.sh").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const testenv::ProgramOutcome outcome =
        testenv::runProgram({copy, "--mute", "--resources", testenv::resourceDir(), "--save-dir",
                             dir_.file("saves"), "--script", dir_.file("w.txt")},
                            {{"DISPLAY", display_},
                             {"WAYLAND_DISPLAY", ""},
                             {"SDL_VIDEODRIVER", ""},
                             {"SDL_VIDEO_X11_WMCLASS", ""},
                             {"ASAN_OPTIONS", "detect_leaks=0"}});
    waitpid(asker, nullptr, 0);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string seen = testenv::readFile(props);
    EXPECT_NE(seen.find("WM_CLASS(STRING) = \"cash-clicker\", \"cash-clicker\""), std::string::npos)
        << seen.substr(0, 300);
    EXPECT_NE(seen.find("Icon (128 x 128)"), std::string::npos) << seen.substr(0, 300);
}

}  // namespace
