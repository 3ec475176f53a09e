#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/AppFixture.h"
#include "app/SceneMakers.h"
#include "engine/Director.h"
#include "engine/KeyFocus.h"
#include "engine/Keyboard.h"
#include "engine/MenuItem.h"
#include "engine/SdlApplication.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "orbix/OXApplication.h"
#include "orbix/OXDefaultEvent.h"
#include "orbix/OXEventNotifier.h"
#include "screens/GameScene.h"

namespace windowtest {

// The whole game in an offscreen window, launched as the program launches it; input goes in as
// SDL events through the window's own event handling.
class WindowTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        installSceneMakers();
    }
    void releaseApp() override {
        engine::KeyFocus::destroyInstance();
        engine::KeyDispatcher::destroyInstance();
        platform_.reset();
        delegate_.reset();
        engine::TouchDispatcher::destroyInstance();
    }

    void open(int width, int height, bool fullscreen = false) {
        engine::SdlApplication::Options options;
        options.title = "test";
        options.width = width;
        options.height = height;
        options.offscreen = true;
        options.fullscreen = fullscreen;
        platform_ = std::make_unique<engine::SdlApplication>(options);
        delegate_ = std::make_unique<AppDelegate>();
        ASSERT_TRUE(platform_->launch(*delegate_));
    }
    // From the home scene into play, as the start button does, and a few frames on.
    void startGame() {
        post(EVT_START_GAME);
        frames(3);
        ASSERT_NE(gameScene(), nullptr);
    }
    void post(int id) {
        orbix::OXApplication::getInstance()->getSharedEventNotifier()->notifyEvent(
            orbix::OXDefaultEvent::create(id, EVT_TYPE_BUTTON, nullptr, 0, nullptr));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(platform_->runFrame());
    }
    void resize(int width, int height) {
        SDL_SetWindowSize(platform_->getWindow(), width, height);
        frames(1);
    }

    void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        platform_->handleEvent(e);
    }
    // Escape, then a frame so the boards show or hide themselves by the new state.
    void keyAndFrame(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        key(sym, mod);
        frames(1);
    }

    // Where a world point is in the window, in window units (what mouse events carry).
    engine::Vec2 windowPoint(const engine::Vec2& world) const {
        const engine::View* view = platform_->getView();
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(platform_->getWindow(), &windowWidth, &windowHeight);
        const float ratio = view->getFrameSize().width / float(windowWidth);
        return view->convertPointToPixel(world) / ratio;
    }
    // A left click at the middle of the node, through the window.
    void click(const engine::Node* node) {
        const engine::Rect box = engine::KeyFocus::worldBox(node);
        const engine::Vec2 at = windowPoint(engine::Vec2(box.getMidX(), box.getMidY()));
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(std::lround(at.x));
            e.button.y = int(std::lround(at.y));
            platform_->handleEvent(e);
        }
    }

    GameScene* gameScene() const {
        return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    }
    int state() const { return GameModel::getInstance()->getGameState(); }

    std::unique_ptr<engine::SdlApplication> platform_;
    std::unique_ptr<AppDelegate> delegate_;
};

}  // namespace windowtest
