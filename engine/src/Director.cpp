#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/AffineTransform.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"

namespace engine {

namespace {
Director* instance = nullptr;
}

Director* Director::getInstance() {
    if (!instance) instance = new Director();
    return instance;
}

bool Director::hasInstance() {
    return instance != nullptr;
}

void Director::destroyInstance() {
    if (!instance) return;
    Director* director = instance;
    // Still reachable while the scenes leave, so their hooks can unschedule and stop actions.
    director->nextScene_ = nullptr;
    if (Scene* scene = director->runningScene_) {
        // Letting go of runningScene_ may drop the last reference, so this one keeps the scene
        // alive through onExit and cleanup.
        scene->retain();
        director->runningScene_ = nullptr;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        scene->release();
    }
    director->actionManager_->removeAllActions();
    director->scheduler_->unscheduleAll();
    // Touches down and listeners belong to the stage that is gone.
    TouchDispatcher::destroyInstance();
    // Cleared only after the hooks have run: a getInstance call from one of them still finds this
    // director instead of making a second one.
    instance = nullptr;
    delete director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()) {
    ActionManager* actions = actionManager_.get();
    // Actions are advanced by the scheduler's own update, so stepFrame needs no separate call for
    // them. The raw pointer stays valid because destroyInstance unschedules everything before the
    // manager is deleted.
    scheduler_->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false,
                               [actions](float dt) { actions->update(dt); });
}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    // A second request before the next frame overwrites the first, so only the last scene asked
    // for is entered.
    nextScene_ = scene;
}

void Director::endScene() {
    nextScene_ = nullptr;
    if (Scene* scene = runningScene_) {
        RefPtr<Scene> keep = scene;
        runningScene_ = nullptr;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
}

void Director::runAfterFrame(std::function<void()> task) {
    if (task) afterFrame_.push_back(std::move(task));
}

void Director::applyNextScene() {
    // Taken out before any hook runs, so a replaceScene made from onExit or onEnter waits for the
    // next frame instead of being wiped here.
    RefPtr<Scene> next = nextScene_;
    nextScene_ = nullptr;
    if (next == runningScene_) return;
    if (Scene* old = runningScene_) {
        RefPtr<Scene> keep = old;
        runningScene_ = nullptr;
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    runningScene_ = next;
    next->onEnter();
}

void Director::setView(View* view) {
    view_ = view;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

void Director::nodeExited(Node* node) {
    if (nodeExitCallback_) nodeExitCallback_(node);
}

void Director::stepFrame(float dt) {
    if (animating_) {
        if (nextScene_) applyNextScene();
        ++totalFrames_;
        totalTime_ += dt;
        scheduler_->update(dt);
        if (renderer_) {
            renderer_->beginFrame(clearColor_);
            if (Scene* scene = runningScene_) scene->visit(*renderer_, AffineTransform::IDENTITY, 1.0f);
            renderer_->endFrame();
        }
    }
    // The frame pool in the game; a test's scoped pool when one is in force, so tests see the
    // same lifetimes as the game.
    AutoreleasePool::current()->clear();
    std::vector<std::function<void()>> tasks;
    tasks.swap(afterFrame_);
    for (const std::function<void()>& task : tasks) task();
}

}  // namespace engine
