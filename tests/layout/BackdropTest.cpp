// The title and play screens fill any window shape they start in, and their backdrops and dim
// layers reach far past the visible area, for the bands a resized (letterboxed) window shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/LayerColor.h"
#include "model/GameConstants.h"
#include "screens/AchievementLayer.h"
#include "screens/ConversionLayer.h"
#include "screens/GameScene.h"
#include "screens/HomeScene.h"
#include "screens/MenuLayer.h"
#include "screens/OptionLayer.h"
#include "screens/ScreenFixture.h"
#include "screens/ScreenUtils.h"
#include "screens/StatisticsLayer.h"
#include "screens/UpgradeLayer.h"

using engine::Node;
using engine::Rect;
using engine::Size;

namespace {

// Runs once for each window size listed at the end. The test builds a scene, blackAtTheEdges draws
// it and counts dark pixels along the rim, and expectReachesBeyond measures the node tree for what
// lies outside the picture.
class BackdropTest : public screentest::ScreenTest, public testing::WithParamInterface<Size> {
protected:
    Size frameSize() const override { return GetParam(); }

    // The share (in thousandths) of the frame's outer ring, 4 pixels deep, that is plain black:
    // an unfilled band makes it large, the art's own dark outlines meeting the edge keep it tiny.
    int blackAtTheEdges() {
        const int w = int(GetParam().width), h = int(GetParam().height);
        render::SoftwareTarget target(w, h);
        if (!target.ok()) return -1;
        engine::Director* director = engine::Director::getInstance();
        // The director draws into this local target for a single step and then lets go of it; the
        // pointer would dangle once the target is destroyed at the return.
        director->setRenderer(&target.renderer());
        engine::View* view = director->getView();
        // Set before the step that draws, so that the scene's points land on the target's pixels
        // with the view's own scale and origin.
        target.renderer().setPointScale(view->getScale(), view->getVisibleOrigin());
        step(0);
        director->setRenderer(nullptr);
        const auto pixels = target.renderer().readPixels();
        int black = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (x >= 4 && x < w - 4 && y >= 4 && y < h - 4) continue;
                const uint8_t* p = pixels.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
                // The comparison adds 1 or 0. All three colours must be below 8, so (5, 5, 20)
                // does not count.
                black += p[0] < 8 && p[1] < 8 && p[2] < 8;
            }
        // The whole area less its inside, w*h - (w-8)*(h-8). At 800x600 that is 8*1400 - 64 =
        // 11136 pixels, so the test's limit of 5 thousandths lets up to 55 black pixels through.
        const int ring = 2 * 4 * (w + h) - 64;
        return black * 1000 / ring;
    }

    // The world box every picture and colour layer of the subtree covers together, as a bound.
    static Rect reach(Node* root) {
        // Starts inside out, so the first box found replaces all four limits.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        std::function<void(Node*)> walk = [&](Node* node) {
            // Other nodes add nothing themselves, but their children are still walked. Visibility
            // is not looked at here, so callers that care test it first.
            if (dynamic_cast<engine::Sprite*>(node) || dynamic_cast<engine::LayerColor*>(node)) {
                const Rect box =
                    node->getNodeToWorldTransform().apply(Rect(engine::Vec2::ZERO, node->getContentSize()));
                x0 = std::min(x0, box.getMinX());
                y0 = std::min(y0, box.getMinY());
                x1 = std::max(x1, box.getMaxX());
                y1 = std::max(y1, box.getMaxY());
            }
            for (Node* child : node->getChildren()) walk(child);
        };
        walk(root);
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }

    void expectReachesBeyond(Node* root, const char* what) {
        const Size visible = model_->getDisplayResolutionSize();
        const Rect box = reach(root);
        // Allows 100 points less than the full reach. The visible area starts at 0,0, so the left
        // and bottom limits are just the negative margin.
        const float margin = Utils::BACKDROP_REACH - 100;
        EXPECT_LE(box.getMinX(), -margin) << what;
        EXPECT_LE(box.getMinY(), -margin) << what;
        EXPECT_GE(box.getMaxX(), visible.width + margin) << what;
        EXPECT_GE(box.getMaxY(), visible.height + margin) << what;
    }
};

TEST_P(BackdropTest, TitleAndPlayScreensLeaveNoBlackBandAndReachFarBeyond) {
    auto* home = HomeScene::create();
    show(home);
    EXPECT_LT(blackAtTheEdges(), 5) << "home";
    expectReachesBeyond(home, "home");

    model_->setSavedGame(true);
    auto* game = GameScene::create();
    show(game);
    EXPECT_LT(blackAtTheEdges(), 5) << "game";
    std::filesystem::create_directories(testenv::outputDir() + "layout");
    const std::string name =
        std::to_string(int(GetParam().width)) + "x" + std::to_string(int(GetParam().height));
    EXPECT_TRUE(screenshot("layout/backdrop-" + name + "-game.png"));
    // Measures the background layer alone, so that the boards' dim layers cannot lend it their
    // reach.
    expectReachesBeyond(game->getBackgroundLayer(), "game background");
    // Each state is tried against all six layers; the visibility test below picks out what is
    // open.
    for (int state : {GAME_STATE_UPGRADE_BOARD, GAME_STATE_PAUSE_MENU, GAME_STATE_ACHIEVEMENT_BOARD,
                      GAME_STATE_STATISTICS_BOARD, GAME_STATE_NUMBER_LEGEND, GAME_STATE_OPTIONS}) {
        model_->setGameState(state);
        step(0);
        // The open board's dim layer covers as far as the backdrop.
        for (Node* layer :
             {static_cast<Node*>(game->getUpgradeLayer()), static_cast<Node*>(game->getMenuLayer()),
              static_cast<Node*>(game->getAchievementLayer()), static_cast<Node*>(game->getStatisticsLayer()),
              static_cast<Node*>(game->getConversionLayer()), static_cast<Node*>(game->getOptionLayer())})
            for (Node* child : layer->getChildren())
                if (dynamic_cast<engine::LayerColor*>(child) && child->isVisible())
                    expectReachesBeyond(child, "dim layer");
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, BackdropTest,
                         testing::Values(Size(1024, 768), Size(800, 600), Size(2560, 1080), Size(640, 960)),
                         [](const testing::TestParamInfo<Size>& info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // 1024x768 from whole numbers.
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

}  // namespace
