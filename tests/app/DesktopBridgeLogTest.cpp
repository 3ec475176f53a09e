#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/CommandLine.h"
#include "bridge/HostBridge.h"
#include "engine/Log.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"

namespace {

// The desktop has no banner to show; the log says what the host would have been asked, once per
// change, however many frames repeat it.
TEST(DesktopBridgeLogTest, BannerCommandsAreLoggedOncePerChangeAndOthersEveryTime) {
    DesktopHostBridge bridge;
    engine::LogCapture logs;
    for (int i = 0; i < 3; ++i) bridge.setBannerAdInvisible();
    for (int i = 0; i < 3; ++i) bridge.setBannerAdVisible();
    bridge.setBannerAdInvisible();
    bridge.setFullAdVisible();
    bridge.setFullAdVisible();
    bridge.callStore();
    bridge.callFacebook("12 Million");
    EXPECT_EQ(logs.lines(),
              (std::vector<std::string>{
                  "host: :setBannerAdInvisible:", "host: :setBannerAdVisible:",
                  "host: :setBannerAdInvisible:", "host: :setFullAdVisible:", "host: :setFullAdVisible:",
                  "host: :callStore:", "host: :callFacebook:12 Million"}));
}

class DesktopBridgeFrames : public apptest::AppTest {};

// The model sends the banner's state every frame: an hour of play is a few lines, not 216,000.
TEST_F(DesktopBridgeFrames, FramesOfPlayAndPauseLogOneLinePerSwitch) {
    HostBridge::setInstance(std::make_unique<DesktopHostBridge>());
    GameModel* model = GameModel::getInstance();
    model->setDisplayResolutionSize(engine::Size(960, 640));
    model->initialize();
    engine::LogCapture logs;
    for (int state : {GAME_STATE_PLAYING, GAME_STATE_PAUSE_MENU, GAME_STATE_PLAYING}) {
        model->setGameState(state);
        for (int frame = 0; frame < 120; ++frame) model->update(1.0f / 60);
    }
    // The start-up already hid the banner, so the first frames of play change nothing.
    EXPECT_EQ(logs.lines(),
              (std::vector<std::string>{"host: :setBannerAdVisible:", "host: :setBannerAdInvisible:"}));
}

TEST(CommandLineWindowTest, FullscreenIsAnOptionAndOffByDefault) {
    std::vector<std::string> words = {"cash-clicker", "--fullscreen", "--size=1280x720"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    CommandLine line;
    ASSERT_EQ(line.parse(int(argv.size()), argv.data()), CommandLine::Outcome::RUN);
    EXPECT_TRUE(line.window.fullscreen);
    EXPECT_EQ(line.window.width, 1280);
    CommandLine plain;
    ASSERT_EQ(plain.parse(1, argv.data()), CommandLine::Outcome::RUN);
    EXPECT_FALSE(plain.window.fullscreen);
}

}  // namespace
