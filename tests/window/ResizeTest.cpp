#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "model/Counter.h"
#include "screens/GUILayer.h"

namespace {

using windowtest::WindowTest;

// The window is dragged, maximised and turned on its side while the game runs; after each change
// the whole visible area is still on screen and a click on the staff button still opens its board.
TEST_F(WindowTest, TheStaffButtonOpensItsBoardAfterEveryResize) {
    open(960, 640);
    startGame();
    // The first touch on the play area clears the tutorial, so the pictures show the game itself.
    click(gameScene()->getAtmFace());
    frames(2);
    const std::string dir = testenv::outputDir() + "resize/";
    std::filesystem::create_directories(dir);

    const struct {
        int width, height;
    } sizes[] = {{1280, 720}, {1024, 768}, {800, 600}, {2560, 1080}, {640, 960}, {3840, 2160}};
    for (const auto& size : sizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        resize(size.width, size.height);
        const engine::View* view = platform_->getView();
        ASSERT_EQ(view->getFrameSize(), engine::Size(float(size.width), float(size.height)))
            << "the resize reached the view";
        EXPECT_EQ(view->getVisibleSize(), engine::Size(960, 640))
            << "the scene keeps the area it was laid out for";

        // The visible area fits the window whole: its corners are on screen, one pair on the edges.
        const engine::Vec2 low = windowPoint(engine::Vec2(0, 0)), high = windowPoint(engine::Vec2(960, 640));
        EXPECT_GE(low.x, -0.5f);
        EXPECT_LE(high.x, size.width + 0.5f);
        EXPECT_GE(high.y, -0.5f);
        EXPECT_LE(low.y, size.height + 0.5f);
        EXPECT_TRUE(std::abs(low.x) < 1 || std::abs(high.y) < 1) << "no more band than the shape needs";

        engine::MenuItem* staff = gameScene()->getGuiLayer()->getCharacterButton();
        click(staff);
        frames(2);
        EXPECT_EQ(state(), GAME_STATE_UPGRADE_BOARD);

        const std::string path = dir + name + ".png";
        std::filesystem::remove(path);
        platform_->requestScreenshot(path);
        frames(1);
        SDL_Surface* picture = IMG_Load(path.c_str());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, size.width);
        EXPECT_EQ(picture->h, size.height);
        SDL_FreeSurface(picture);

        keyAndFrame(SDLK_ESCAPE);
        EXPECT_EQ(state(), GAME_STATE_PLAYING);

        // The pause menu's dimming, for a person to look at beside the board.
        keyAndFrame(SDLK_ESCAPE);
        ASSERT_EQ(state(), GAME_STATE_PAUSE_MENU);
        platform_->requestScreenshot(dir + name + "-pause.png");
        frames(1);
        keyAndFrame(SDLK_ESCAPE);
        EXPECT_EQ(state(), GAME_STATE_PLAYING);
    }
}

TEST_F(WindowTest, FullscreenKeysToggleAndKeepTheLayout) {
    open(960, 640);
    startGame();
    ASSERT_FALSE(platform_->isFullscreen());
    keyAndFrame(SDLK_F11);
    EXPECT_TRUE(platform_->isFullscreen());
    EXPECT_EQ(platform_->getView()->getVisibleSize(), engine::Size(960, 640));
    // Held keys repeat; one press is one toggle.
    key(SDLK_F11, KMOD_NONE, true);
    EXPECT_TRUE(platform_->isFullscreen());
    keyAndFrame(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(platform_->isFullscreen());
    EXPECT_EQ(platform_->getView()->getVisibleSize(), engine::Size(960, 640));
    EXPECT_EQ(apptest::text(GameModel::getInstance()->getCounter()->getTouchNumbers()), "0")
        << "Alt+Enter is not a tap";

    // The window can be made small, but not below the minimum.
    SDL_SetWindowSize(platform_->getWindow(), 200, 100);
    frames(1);
    int w = 0, h = 0;
    SDL_GetWindowSize(platform_->getWindow(), &w, &h);
    EXPECT_GE(w, 640);
    EXPECT_GE(h, 400);
}

// Started fullscreen, the game fits the screen's own shape: no bands at all.
TEST_F(WindowTest, StartedFullscreenTheFitFollowsTheScreen) {
    open(960, 640, true);
    ASSERT_TRUE(platform_->isFullscreen());
    const engine::View* view = platform_->getView();
    const AppDelegate::ScreenFit fit = AppDelegate::fitFrame(view->getFrameSize());
    EXPECT_EQ(view->getVisibleSize(), fit.visibleSize);
    EXPECT_NEAR(view->getViewportOffset().x, 0, 1e-3);
    EXPECT_NEAR(view->getViewportOffset().y, 0, 1e-3);
    EXPECT_EQ(GameModel::getInstance()->getDisplayResolutionSize(), fit.visibleSize);
}

}  // namespace
