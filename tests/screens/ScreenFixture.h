#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/AppFixture.h"
#include "app/GameController.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"
#include "model/GameModel.h"
#include "orbix/OXApplication.h"
#include "orbix/OXController.h"
#include "orbix/OXEvent.h"
#include "render/PixelProbe.h"

namespace screentest {

// Writes down the id and type of every event posted to the shared notifier, in order.
class EventRecorder : public orbix::OXController {
public:
    static EventRecorder* create() { return engine::createObject<EventRecorder>(); }
    bool init() {
        registerHandler(0, this, ox_event_selector(EventRecorder::record));
        return true;
    }
    void record(orbix::OXEvent* event) { events.push_back({event->getId(), event->getType()}); }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& e : events) out.push_back(e.first);
        return out;
    }
    std::vector<std::pair<int, int>> events;
};

// A label's text, or a marker when the label is missing, so a failed check names the gap.
inline std::string textOf(engine::Label* label) {
    return label ? label->getString() : "<no label>";
}

// Whether the sprite is there and shows the named frame of the loaded sheets.
inline bool showsFrame(engine::Sprite* sprite, const std::string& frame) {
    return sprite &&
           sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
}

// The game as the start-up leaves it, without a window: a 960 x 640 view, the eight sheets, the
// model initialised, the controller listening. Touches go in as the window would send them.
class ScreenTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::View* view = engine::View::create("test");
        view->setFrameSize(frameSize());
        engine::Director::getInstance()->setView(view);
        const AppDelegate::ScreenFit fit = AppDelegate::fitFrame(view->getFrameSize());
        view->setDesignResolutionSize(AppDelegate::DESIGN_WIDTH, AppDelegate::DESIGN_HEIGHT, fit.policy);
        for (const char* sheet : AppDelegate::SPRITE_SHEETS)
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        model_ = GameModel::getInstance();
        model_->setDisplayResolutionSize(fit.visibleSize);
        model_->initialize();
        model_->setVectorMove(fit.vectorMove);
        controller_ = GameController::create();
        recorder_ = EventRecorder::create();
    }
    void releaseApp() override {
        engine::TouchDispatcher::destroyInstance();
        recorder_ = nullptr;
        controller_ = nullptr;
    }
    virtual engine::Size frameSize() const { return engine::Size(960, 640); }

    // Runs the node as the director's scene and lets one frame pass.
    void show(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->stepFrame(0);
    }
    void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(dt);
    }
    // A whole tap, began then ended, at a point of the visible area.
    void tap(const engine::Vec2& at, int id = 0) {
        engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
        touches->dispatchTouch(engine::TouchPhase::BEGAN, id, at);
        touches->dispatchTouch(engine::TouchPhase::ENDED, id, at);
    }
    // Taps the middle of a node (a button, say) wherever it sits on the screen.
    void tapNode(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    // Draws the running scene in memory, as the offscreen window would, and saves it in the test
    // output folder for a person to look at. True when the file was written (a picture left by an
    // earlier run does not count).
    bool screenshot(const std::string& name) {
        render::SoftwareTarget target(int(frameSize().width), int(frameSize().height));
        if (!target.ok()) return false;
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&target.renderer());
        engine::View* view = director->getView();
        target.renderer().setPointScale(view->getScale(), view->getVisibleOrigin());
        const std::string path = testenv::outputDir() + name;
        std::filesystem::remove(path);
        const bool saved = engine::captureScreenshot(path);
        director->setRenderer(nullptr);
        return saved && std::filesystem::exists(path);
    }

    GameModel* model_ = nullptr;
    engine::RefPtr<GameController> controller_;
    engine::RefPtr<EventRecorder> recorder_;
};

}  // namespace screentest
