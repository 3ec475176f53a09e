/*
 * Draws the HUD, the pause menu, the options and the number legend into an off-screen software
 * target and checks a few of its pixels. SetUp builds the target and a scene with one grey layer
 * and the four screens; drawState then sets the model's state, updates the screens and captures a
 * picture, and at() reads pixels back from the target. A test therefore has to call drawState
 * before it samples. The checks rest on the backdrop: where a spot still reads GREY, no screen has
 * visibly drawn over it.
 */
#include <filesystem>
#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "model/Counter.h"
#include "model/GameConstants.h"
#include "render/PixelProbe.h"
#include "screens/ConversionLayer.h"
#include "screens/GUILayer.h"
#include "screens/MenuLayer.h"
#include "screens/OptionLayer.h"

namespace {

const engine::Color4B GREY(90, 90, 90, 255);

// The HUD and the three boards reached from the pause menu, drawn as the game draws them over a
// plain grey play area, one picture per state (left in the test output folder for people).
class BoardsPictureTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        target_ = std::make_unique<render::SoftwareTarget>(960, 640);
        ASSERT_TRUE(target_->ok());
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&target_->renderer());
        // Hands the view's scale and visible origin to the renderer, which at() later relies on to
        // turn design points into pixels of this target.
        target_->renderer().setPointScale(director->getView()->getScale(),
                                          director->getView()->getVisibleOrigin());

        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(GREY));
        hud_ = GUILayer::create();
        menu_ = MenuLayer::create();
        options_ = OptionLayer::create();
        legend_ = ConversionLayer::create();
        for (engine::Layer* layer :
             {static_cast<engine::Layer*>(hud_.get()), static_cast<engine::Layer*>(menu_.get()),
              static_cast<engine::Layer*>(options_.get()), static_cast<engine::Layer*>(legend_.get())})
            scene->addChild(layer);
        show(scene);
    }
    // Drops the four references before the base class does its own release; left to the member
    // destructors they would go later, when the fixture itself is destroyed.
    void releaseApp() override {
        hud_ = nullptr;
        menu_ = nullptr;
        options_ = nullptr;
        legend_ = nullptr;
        ScreenTest::releaseApp();
    }
    void drawState(int state, const std::string& name) {
        model_->setGameState(state);
        // The layers take up the new state in update, and zero elapsed time is enough for that.
        for (engine::Node* layer :
             {static_cast<engine::Node*>(hud_.get()), static_cast<engine::Node*>(menu_.get()),
              static_cast<engine::Node*>(options_.get()), static_cast<engine::Node*>(legend_.get())})
            layer->update(0);
        const std::string path = testenv::outputDir() + name;
        // With the old picture removed first, a file found after the run comes from this call and
        // not from an earlier one.
        std::filesystem::remove(path);
        // A failed ASSERT leaves just this function, so the calling test goes on to its pixel
        // checks.
        ASSERT_TRUE(engine::captureScreenshot(path));
    }
    engine::Color4B at(float x, float y) {
        engine::Vec2 p = target_->renderer().pointToPixel(engine::Vec2(x, y));
        return target_->pixel(int(p.x), int(p.y));
    }

    // The director is given a plain pointer to this target's renderer, so the target has to
    // outlive the drawing done through it.
    std::unique_ptr<render::SoftwareTarget> target_;
    engine::RefPtr<GUILayer> hud_;
    engine::RefPtr<MenuLayer> menu_;
    engine::RefPtr<OptionLayer> options_;
    engine::RefPtr<ConversionLayer> legend_;
};

TEST_F(BoardsPictureTest, EachBoardDimsThePlayAreaOnlyInItsOwnState) {
    drawState(GAME_STATE_PLAYING, "hud-playing.png");
    // A corner of the play area, clear of the HUD.
    EXPECT_PRED3(render::near, at(20, 20), GREY, 0);

    // One dim layer, black at 100 of 255, over the grey.
    const engine::Color4B dimmed(55, 55, 55, 255);
    const std::pair<int, const char*> boards[] = {{GAME_STATE_PAUSE_MENU, "hud-pause-menu.png"},
                                                  {GAME_STATE_OPTIONS, "hud-options.png"},
                                                  {GAME_STATE_NUMBER_LEGEND, "hud-number-legend.png"}};
    for (auto [state, name] : boards) {
        drawState(state, name);
        // 90 * 155 / 255 is about 54.7, hence 55. The tolerance of 3 covers rounding, while a
        // missing dim layer (90) or a second one over the first (about 33) falls well outside it.
        EXPECT_PRED3(render::near, at(20, 20), dimmed, 3) << name;
    }
}

TEST_F(BoardsPictureTest, AchievementNoticeHangsBelowTheScoreBoard) {
    model_->getCounter()->setTotalSpeed(apptest::num("1500"));
    model_->setScore(apptest::num("987654321"));
    model_->setNumberOfNoti(3);
    // The HUD builds the notice during this call, so it has to come before the picture is taken.
    model_->fireShowAchievementNoti(0);
    drawState(GAME_STATE_PLAYING, "hud-achievement-notice.png");
    const Face* board = hud_->getScoreBoard();
    // The position is the board's centre, so half the height leads to its lower edge. The notice
    // starts 10 below that edge, which puts a sample at 20 inside it.
    const float below = board->getPositionY() - board->getContentSize().height * 0.5f - 20;
    // The notice covers the grey just under the board's middle.
    EXPECT_FALSE(render::near(at(board->getPositionX(), below), GREY, 0));
}

}  // namespace
