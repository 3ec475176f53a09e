#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "access/FlashMeter.h"
#include "app/KeyboardControl.h"
#include "data/Settings.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "render/PixelProbe.h"
#include "screens/GameScene.h"
#include "screens/ScreenFixture.h"

namespace {

using a11ytest::FlashMeter;

// Frames of a plain grey screen with one rectangle alternating between two greys.
std::vector<uint8_t> frame(int w, int h, int boxW, int boxH, uint8_t box, uint8_t rest) {
    std::vector<uint8_t> pixels(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t v = x < boxW && y < boxH ? box : rest;
            uint8_t* p = pixels.data() + (size_t(y) * w + x) * 4;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return pixels;
}

TEST(FlashMeterTest, CountsOnlyLargeFastBrightFlashes) {
    const int w = 96, h = 64;
    const struct {
        const char* what;
        int boxW, boxH;
        // Frames per half cycle at 60 frames a second.
        int half;
        uint8_t dark, light;
        double share;
    } cases[] = {
        {"the whole screen, five times a second", w, h, 6, 0, 255, 1.0},
        {"the whole screen, twice a second", w, h, 15, 0, 255, 0.0},
        // Three a second is allowed: the rule is more than three.
        {"the whole screen, three times a second", w, h, 10, 0, 255, 0.0},
        {"six of the 64 cells, five times a second", 24, 24, 6, 0, 255, 6.0 / 64},
        {"a quarter of the screen, five times a second", 48, 32, 6, 0, 255, 0.25},
        // A cell half covered changes by half: still a flash of that cell.
        {"a box over half a cell, five times a second", 6, 8, 6, 0, 255, 1.0 / 64},
        // 0.0 to 0.02 relative luminance: far less than a tenth.
        {"a faint flicker of the whole screen", w, h, 6, 0, 40, 0.0},
        // Both states brighter than 0.8: not a flash by the rule.
        {"a flicker between two light greys", w, h, 6, 235, 255, 0.0},
    };
    for (const auto& c : cases) {
        FlashMeter meter(w, h, 8, 8, 60);
        for (int f = 0; f < 120; ++f)
            meter.addFrame(frame(w, h, c.boxW, c.boxH, (f / c.half) % 2 ? c.light : c.dark, c.dark));
        EXPECT_NEAR(meter.worstShare(), c.share, 1e-9) << c.what;
    }
}

TEST(FlashMeterTest, AFadeThatGoesOnIsOneChange) {
    FlashMeter meter(8, 8, 1, 1, 60);
    for (int f = 0; f <= 60; ++f) meter.addFrame(frame(8, 8, 8, 8, uint8_t(f * 4), 0));
    EXPECT_EQ(meter.changes(), 1);
}

// The play screen recorded frame by frame while sixteen of the largest coins, light columns and
// all, fly, land and blink out, and the machine is tapped fifteen times a second.
class GameFlashTest : public screentest::ScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SettingsStore::forget();
        SettingsStore::current().reducedMotion = GetParam();
        model_->setSavedGame(true);
        show(GameScene::create());
        model_->setGameState(GAME_STATE_PLAYING);
    }
    void TearDown() override {
        SettingsStore::forget();
        ScreenTest::TearDown();
    }
};

TEST_P(GameFlashTest, NoQuarterOfTheScreenFlashesMoreThanThreeTimesASecond) {
    const int w = 960, h = 640;
    render::SoftwareTarget target(w, h);
    ASSERT_TRUE(target.ok());
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&target.renderer());
    target.renderer().setPointScale(director->getView()->getScale(), director->getView()->getVisibleOrigin());
    // Cells of 40 x 40 pixels.
    FlashMeter meter(w, h, 24, 16, 60);
    BigNumber* huge = BigNumber::create();
    huge->initialize(std::string(60, '9').c_str());
    for (int i = 0; i < 16; ++i) model_->createCoins(huge, i % 3);
    // Past the coins' five seconds.
    for (int f = 0; f < 340; ++f) {
        if (f % 4 == 0) KeyboardControl::tapMachine();
        director->stepFrame(1.0f / 60);
        meter.addFrame(target.renderer().readPixels());
    }
    director->setRenderer(nullptr);
    EXPECT_GT(meter.changes(), 0) << "the recording shows something changing";
    EXPECT_LE(meter.worstShare(), 0.25);
    RecordProperty("worstShare", std::to_string(meter.worstShare()));
    std::printf("worst share flashing too often: %.3f, changes %ld\n", meter.worstShare(), meter.changes());
}

// The same recording with a white sheet over the play screen every sixth frame: the measure sees
// through the renderer what a player would.
TEST_P(GameFlashTest, AWholeScreenBlinkOverThePlayScreenIsCaught) {
    const int w = 960, h = 640;
    render::SoftwareTarget target(w, h);
    ASSERT_TRUE(target.ok());
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&target.renderer());
    target.renderer().setPointScale(director->getView()->getScale(), director->getView()->getVisibleOrigin());
    engine::LayerColor* sheet = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    director->getRunningScene()->addChild(sheet, 100000);
    FlashMeter meter(w, h, 24, 16, 60);
    for (int f = 0; f < 90; ++f) {
        sheet->setVisible((f / 6) % 2 == 0);
        director->stepFrame(1.0f / 60);
        meter.addFrame(target.renderer().readPixels());
    }
    director->setRenderer(nullptr);
    EXPECT_GT(meter.worstShare(), 0.9);
}

INSTANTIATE_TEST_SUITE_P(BothMotionSettings, GameFlashTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ReducedMotion" : "FullMotion"; });

}  // namespace
