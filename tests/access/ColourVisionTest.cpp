#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "access/ColourVision.h"
#include "data/Settings.h"
#include "engine/Director.h"
#include "engine/KeyFocus.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "model/Combo.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "render/PixelProbe.h"
#include "screens/GUILayer.h"
#include "screens/GameScene.h"
#include "screens/ScreenFixture.h"

namespace {

using namespace a11ytest;

// The states that must stay apart, drawn one at a time into the same spot, and compared through
// each simulated deficiency over the box they take.
class ColourVisionTest : public screentest::ScreenTest {
protected:
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        ScreenTest::TearDown();
    }
    std::vector<uint8_t> draw() {
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&target_.renderer());
        target_.renderer().setPointScale(director->getView()->getScale(),
                                         director->getView()->getVisibleOrigin());
        director->stepFrame(0);
        return target_.renderer().readPixels();
    }
    // A sprite of the frame alone on a mid-grey screen.
    std::vector<uint8_t> drawFrame(const std::string& frame) {
        engine::Scene* scene = engine::Scene::create();
        engine::LayerColor* ground = engine::LayerColor::create(engine::Color4B(90, 90, 110, 255));
        scene->addChild(ground);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        EXPECT_NE(sprite, nullptr) << frame;
        if (sprite) {
            sprite->setPosition(480, 320);
            scene->addChild(sprite);
        }
        show(scene);
        return draw();
    }
    // The pair through every deficiency: the least share of the box shown apart.
    void expectApart(const std::string& what, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                     int x, int y, int w, int h, double least) {
        for (const Deficiency& d : deficiencies()) {
            const double share = shareApart(simulate(a, d), simulate(b, d), 960, x, y, w, h);
            EXPECT_GE(share, least) << what << " under " << d.name;
        }
    }

    render::SoftwareTarget target_{960, 640};
};

TEST_F(ColourVisionTest, EachCoinKindStaysApartFromTheNext) {
    ASSERT_TRUE(target_.ok());
    std::vector<std::vector<uint8_t>> coins;
    for (int kind = 1; kind <= 8; ++kind)
        coins.push_back(drawFrame("objects/coin" + std::to_string(kind) + "/1.png"));
    // The largest coin's box, round the middle of the screen (pixels from the top).
    for (size_t k = 0; k + 1 < coins.size(); ++k)
        expectApart("coins " + std::to_string(k + 1) + " and " + std::to_string(k + 2), coins[k],
                    coins[k + 1], 480 - 37, 320 - 37, 74, 74, 0.04);
    // All eight in a row, twice their size, for a person to look at.
    engine::Scene* row = engine::Scene::create();
    row->addChild(engine::LayerColor::create(engine::Color4B(90, 90, 110, 255)));
    for (int kind = 1; kind <= 8; ++kind) {
        engine::Sprite* coin =
            engine::Sprite::createWithSpriteFrameName("objects/coin" + std::to_string(kind) + "/1.png");
        ASSERT_NE(coin, nullptr);
        coin->setScale(2);
        coin->setPosition(float(kind) * 110 - 15, 320);
        row->addChild(coin);
    }
    show(row);
    EXPECT_TRUE(screenshot("coin-kinds.png"));
}

TEST_F(ColourVisionTest, TheCardStateTagsStayApart) {
    ASSERT_TRUE(target_.ok());
    const char* const tags[] = {"locked-tag.png", "avainable-tag.png", "purchase-tag.png"};
    std::vector<std::vector<uint8_t>> drawn;
    for (const char* tag : tags) drawn.push_back(drawFrame(tag));
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j)
            expectApart(std::string(tags[i]) + " and " + tags[j], drawn[i], drawn[j], 480 - 52, 320 - 14, 104,
                        28, 0.1);
}

TEST_F(ColourVisionTest, TheComboGaugeShowsEachStepApart) {
    ASSERT_TRUE(target_.ok());
    model_->setSavedGame(true);
    GameScene* scene = GameScene::create();
    show(scene);
    model_->setGameState(GAME_STATE_PLAYING);
    GUILayer* hud = scene->getGuiLayer();
    ASSERT_NE(hud, nullptr);
    std::vector<std::vector<uint8_t>> steps;
    Combo* combo = model_->getCombo();
    for (int wanted = 1; wanted <= 3; ++wanted) {
        while (combo->getCurrentComboInt() < wanted) combo->raise(0.05f);
        hud->update(0);
        steps.push_back(draw());
    }
    // The count beside the gauge tells the step (the gauge's fill is the way to the next one): one
    // digit of its box changes. In pixels from the top.
    const engine::Rect count = engine::KeyFocus::worldBox(hud->getCurrentComboLabel());
    const int x = int(count.getMinX()) - 2, w = int(count.size.width) + 4;
    const int top = 640 - int(count.getMaxY()) - 2, h = int(count.size.height) + 4;
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        expectApart("combo x" + std::to_string(i + 1) + " and x" + std::to_string(i + 2), steps[i],
                    steps[i + 1], x, top, w, h, 0.03);
}

}  // namespace
