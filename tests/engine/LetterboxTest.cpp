#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/SdlInput.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

// A window opened at 960 x 640 (visible area 960 x 640), then resized.
struct ResizeCase {
    Size frame;
    float scale;
    Vec2 offset;
};

const ResizeCase RESIZES[] = {
    {Size(960, 640), 1, Vec2(0, 0)},
    {Size(1280, 720), 1.125f, Vec2(100, 0)},
    {Size(1024, 768), 1024.0f / 960, Vec2(0, (768 - 640 * 1024.0f / 960) / 2)},
    {Size(800, 600), 800.0f / 960, Vec2(0, (600 - 640 * 800.0f / 960) / 2)},
    {Size(2560, 1080), 1080.0f / 640, Vec2((2560 - 960 * 1080.0f / 640) / 2, 0)},
    {Size(640, 960), 640.0f / 960, Vec2(0, (960 - 640 * 640.0f / 960) / 2)},
    {Size(3840, 2160), 3.375f, Vec2((3840 - 3240) / 2.0f, 0)},
};

std::string name(const Size& s) {
    return std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
}

TEST(LetterboxTest, AResizedFrameShowsTheLaunchAreaWholeCentredAndUniformlyScaled) {
    ScopedAutoreleasePool pool;
    View* view = View::create("test");
    view->setFrameSize(Size(960, 640));
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    for (const ResizeCase& c : RESIZES) {
        SCOPED_TRACE(name(c.frame));
        view->setFrameSize(c.frame);
        EXPECT_EQ(view->getVisibleSize(), Size(960, 640));
        EXPECT_NEAR(view->getScale(), c.scale, 1e-4);
        EXPECT_NEAR(view->getViewportOffset().x, c.offset.x, 1e-2);
        EXPECT_NEAR(view->getViewportOffset().y, c.offset.y, 1e-2);

        // Corners of the visible area land on the letterbox's corners, y flipped; the middle
        // lands in the middle of the window.
        const Vec2 bottomLeft = view->convertPointToPixel(Vec2(0, 0));
        const Vec2 topRight = view->convertPointToPixel(Vec2(960, 640));
        EXPECT_NEAR(bottomLeft.x, c.offset.x, 1e-2);
        EXPECT_NEAR(bottomLeft.y, c.frame.height - c.offset.y, 1e-2);
        EXPECT_NEAR(topRight.x, c.frame.width - c.offset.x, 1e-2);
        EXPECT_NEAR(topRight.y, c.offset.y, 1e-2);
        const Vec2 middle = view->convertPointToPixel(Vec2(480, 320));
        EXPECT_NEAR(middle.x, c.frame.width / 2, 1e-2);
        EXPECT_NEAR(middle.y, c.frame.height / 2, 1e-2);

        // Pixels map back to the same points, bands included (they lie outside the area).
        for (const Vec2& p : {Vec2(0, 0), Vec2(123.5f, 456.25f), Vec2(-40, 700)}) {
            const Vec2 back = view->convertPixelToPoint(view->convertPointToPixel(p));
            EXPECT_NEAR(back.x, p.x, 1e-2);
            EXPECT_NEAR(back.y, p.y, 1e-2);
        }
    }
}

TEST(LetterboxTest, TheFitIsChosenOnceAFrameAndADesignResolutionAreBothKnown) {
    ScopedAutoreleasePool pool;
    // Design resolution first, frame later (a view made before its window): the first frame fits.
    View* view = View::create("test");
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_EQ(view->getVisibleSize(), Size(960, 640));
    view->setFrameSize(Size(1280, 720));
    EXPECT_NEAR(view->getVisibleSize().width, 640.0f * 16 / 9, 1e-2);
    EXPECT_EQ(view->getViewportOffset(), Vec2::ZERO);
    // Later frames letterbox that fit.
    view->setFrameSize(Size(960, 640));
    EXPECT_NEAR(view->getVisibleSize().width, 640.0f * 16 / 9, 1e-2);
    EXPECT_NEAR(view->getViewportOffset().y, (640 - 640 * 960 / (640.0f * 16 / 9)) / 2, 1e-2);
    // A window shrunk to nothing and back keeps the fit too.
    view->setFrameSize(Size(0, 0));
    view->setFrameSize(Size(1024, 768));
    EXPECT_NEAR(view->getVisibleSize().width, 640.0f * 16 / 9, 1e-2);
    // Without a design resolution points are pixels and follow the frame.
    View* plain = View::create("plain");
    plain->setFrameSize(Size(800, 600));
    plain->setFrameSize(Size(1024, 768));
    EXPECT_EQ(plain->getVisibleSize(), Size(1024, 768));
    EXPECT_EQ(plain->getViewportOffset(), Vec2::ZERO);
}

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class LetterboxTouchTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        Director::destroyInstance();
        TouchDispatcher::destroyInstance();
        EngineTest::TearDown();
    }
};

// Clicks at a button's pixel after each resize press it; clicks just outside it do not.
TEST_F(LetterboxTouchTest, ClicksLandOnTheButtonTheyPointAtAfterEveryResize) {
    View* view = View::create("test");
    view->setFrameSize(Size(960, 640));
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    Director* director = Director::getInstance();
    director->setView(view);
    Scene* scene = Scene::create();
    int fired = 0;
    Node* face = Node::create();
    face->setContentSize(Size(60, 40));
    MenuItemSprite* button = MenuItemSprite::create(face, Node::create(), [&](Ref*) { ++fired; });
    button->setPosition(Vec2(870, 590));  // near the top-right corner, where a cut-off would show
    Menu* menu = Menu::create(button);
    menu->setPosition(Vec2::ZERO);
    scene->addChild(menu);
    director->runWithScene(scene);

    SdlPointerTracker tracker;
    auto click = [&](const Vec2& pixel) {
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            auto pointer = tracker.convert(
                mouseButton(type, int(std::lround(pixel.x)), int(std::lround(pixel.y))), *view);
            ASSERT_TRUE(pointer.has_value());
            TouchDispatcher::getInstance()->dispatchTouch(pointer->phase, pointer->id, pointer->location);
        }
    };
    for (const ResizeCase& c : RESIZES) {
        SCOPED_TRACE(name(c.frame));
        view->setFrameSize(c.frame);
        const Vec2 centre = view->convertPointToPixel(Vec2(870, 590));
        EXPECT_GE(centre.x, 0);
        EXPECT_LT(centre.x, c.frame.width);
        EXPECT_GE(centre.y, 0);
        EXPECT_LT(centre.y, c.frame.height);
        fired = 0;
        click(centre);
        EXPECT_EQ(fired, 1);
        // 40 points to the left of the button's left edge, in this window's pixels.
        click(view->convertPointToPixel(Vec2(800, 590)));
        EXPECT_EQ(fired, 1);
    }
}

}  // namespace
