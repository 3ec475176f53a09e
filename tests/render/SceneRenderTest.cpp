#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/View.h"
#include "render/PixelProbe.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255);
const Color4B GREY(40, 40, 40, 255);
const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// 80 x 80 quadrants: at scale 2 in the half-size window one texel lands on one pixel.
constexpr int QUAD_TEX = 80;

// The game's whole drawing path: director -> node tree -> SDL renderer, on a 480 x 320 software
// target showing the 960 x 640 design area at half scale.
class SceneRenderTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target_ = std::make_unique<render::SoftwareTarget>(480, 320);
        ASSERT_TRUE(target_->ok());
        View* view = View::create("render");
        view->setFrameSize(Size(480, 320));
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
        Director* director = Director::getInstance();
        director->setView(view);
        director->setRenderer(&target_->renderer());
        target_->renderer().setPointScale(view->getScale(), view->getVisibleOrigin());
    }
    void TearDown() override {
        Director::destroyInstance();
        TextureCache::destroyInstance();
        target_.reset();
        EngineTest::TearDown();
    }
    // A design point's pixel on the target.
    Color4B at(float x, float y) {
        Vec2 p = target_->renderer().pointToPixel(Vec2(x, y));
        return target_->pixel(int(p.x), int(p.y));
    }

    std::unique_ptr<render::SoftwareTarget> target_;
};

TEST_F(SceneRenderTest, SmallSceneDrawsLayersSpritesLabelAndClippedScrollView) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(GREY));
    LayerColor* veil = LayerColor::create(Color4B(255, 0, 0, 128), 200, 200);
    veil->setPosition(Vec2(700, 40));
    scene->addChild(veil);

    Sprite* upright = Sprite::createWithTexture(render::quadrantTexture(QUAD_TEX));
    upright->setScale(2);  // 160 x 160 points around its centre
    upright->setPosition(Vec2(150, 320));
    scene->addChild(upright);

    Sprite* turned = Sprite::createWithTexture(render::quadrantTexture(QUAD_TEX));
    turned->setScale(2);
    turned->setPosition(Vec2(400, 320));
    turned->setRotation(90);
    turned->setFlippedX(true);
    scene->addChild(turned);

    Label* label = Label::createWithTTF("$$$", BOLD_FONT, 64);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->enableOutline(Color4B(0, 0, 0, 255), 3);
    label->setPosition(Vec2(700, 500));
    scene->addChild(label);

    // A 200 x 150 view at (60, 40) onto a 400 x 400 green container scrolled by (-50, -100), with a
    // white square that runs past the view's right edge.
    Node* content = LayerColor::create(Color4B(0, 160, 0, 255), 400, 400);
    LayerColor* square = LayerColor::create(WHITE, 100, 100);
    square->setPosition(Vec2(200, 100));
    content->addChild(square);
    ScrollView* scroll = ScrollView::create(Size(200, 150), content);
    scroll->setPosition(Vec2(60, 40));
    scroll->setContentOffset(Vec2(-50, -100));
    scene->addChild(scroll);

    Director* director = Director::getInstance();
    director->runWithScene(scene);
    std::string path = testenv::outputDir() + "small-scene.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(requestScreenshot(path));
    director->stepFrame(1.0f / 60);
    EXPECT_TRUE(std::filesystem::exists(path));

    EXPECT_PRED3(render::near, at(20, 620), GREY, 0);
    // Half-transparent red over grey.
    EXPECT_PRED3(render::near, at(800, 140), Color4B(148, 20, 20, 255), 3);

    struct Probe {
        const char* name;
        float x, y;
        Color4B expected;
    };
    const Probe probes[] = {
        {"upright top-left", 110, 360, RED},
        {"upright top-right", 190, 360, GREEN},
        {"upright bottom-left", 110, 280, BLUE},
        {"upright bottom-right", 190, 280, WHITE},
        // Mirrored, then turned a quarter clockwise about its centre.
        {"turned top-left", 360, 360, WHITE},
        {"turned top-right", 440, 360, GREEN},
        {"turned bottom-left", 360, 280, BLUE},
        {"turned bottom-right", 440, 280, RED},
        {"between the sprites", 315, 320, GREY},
        // The square is at world x 210..310, the view ends at x 260; the container reaches beyond
        // the view on every side, so grey there means the clip holds.
        {"scroll view content", 100, 100, Color4B(0, 160, 0, 255)},
        {"square inside the view", 235, 90, WHITE},
        {"square past the view", 285, 90, GREY},
        {"container above the view", 100, 205, GREY},
        {"container left of the view", 30, 100, GREY},
        {"container below the view", 100, 20, GREY},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_PRED3(render::near, at(probe.x, probe.y), probe.expected, 4);
    }

    // The label: yellow glyphs ringed with black, nothing of it outside its box.
    Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 60);
    int yellow = 0, black = 0, other = 0;
    for (float y = box.getMinY(); y < box.getMaxY(); y += 2)
        for (float x = box.getMinX(); x < box.getMaxX(); x += 2) {
            Color4B c = at(x, y);
            if (render::near(c, Color4B(255, 255, 0, 255), 30))
                ++yellow;
            else if (render::near(c, Color4B(0, 0, 0, 255), 30))
                ++black;
            else if (!render::near(c, GREY, 0))
                ++other;
        }
    EXPECT_GT(yellow, 40);
    EXPECT_GT(black, 40);
    for (auto [dx, dy] : {std::pair{-12.0f, 0.0f}, {12.0f, 0.0f}, {0.0f, -12.0f}, {0.0f, 12.0f}}) {
        Vec2 outside(dx < 0   ? box.getMinX() + dx
                     : dx > 0 ? box.getMaxX() + dx
                              : box.getMidX(),
                     dy < 0   ? box.getMinY() + dy
                     : dy > 0 ? box.getMaxY() + dy
                              : box.getMidY());
        EXPECT_PRED3(render::near, at(outside.x, outside.y), GREY, 0);
    }
}

}  // namespace
