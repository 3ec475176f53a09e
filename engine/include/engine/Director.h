#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class ActionManager;
class Node;
class Renderer;
class Scene;
class Scheduler;
class View;

// Runs the frames: owns the scheduler and the action manager, holds the running scene and the view.
//
// One frame (stepFrame): a scene change asked for with replaceScene takes effect; the scheduler
// runs (actions first, then updates by priority, then timers); the running scene is drawn when a
// renderer is set (none means headless); the current autorelease pool is drained (the frame pool,
// or the scoped pool a test has pushed, so objects nobody kept die at the end of the frame). Nothing sleeps:
// the window loop paces the frames, tests and the simulator call stepFrame with any dt they like.
//
// While the animation is stopped (the app is in the background) stepFrame only drains the pool.
class Director {
public:
    static Director* getInstance();
    // Tears down the running scene (onExit, cleanup), the actions, the schedule and the touch
    // dispatcher. For tests.
    static void destroyInstance();
    // Whether an instance exists; lets teardown code avoid creating one.
    static bool hasInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }

    // Makes the scene the running one at once (it enters the stage). If a scene is already running
    // this is the same as replaceScene.
    void runWithScene(Scene* scene);
    // Asks for a scene change at the start of the next frame: the old scene leaves the stage and is
    // cleaned up, then the new one enters. Until then getRunningScene() is the old scene, so a
    // callback of the old scene may safely replace it.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // The running scene (and one waiting to replace it) leaves the stage at once and is cleaned
    // up; no scene runs until the next runWithScene. For a program that starts its screens again.
    void endScene();
    // The scene waiting to replace the running one, or null.
    Scene* getNextScene() const { return nextScene_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    // Whether the backend should show frame statistics; the backend decides how.
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    void setView(View* view);
    View* getView() const { return view_; }
    // The view's visible area, or zero without a view.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Not owned; null for no drawing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    const Color4B& getClearColor() const { return clearColor_; }

    void stepFrame(float dt);
    // Runs the task once, after the current frame has ended (drawn and its pool drained), even
    // while the animation is stopped; a task queued by a task runs after the next frame. This is
    // where what must not happen inside a frame (tearing down the scene it draws) is done.
    void runAfterFrame(std::function<void()> task);
    // Frames stepped while animating, and the sum of their dt.
    unsigned long getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    // Called by Node::onExit for every node leaving the stage, and for every node destroyed; the
    // touch dispatcher installs a callback here to drop that node's listeners.
    using NodeExitCallback = std::function<void(Node*)>;
    void setNodeExitCallback(NodeExitCallback callback) { nodeExitCallback_ = std::move(callback); }
    void nodeExited(Node* node);

private:
    Director();
    ~Director();
    void applyNextScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<View> view_;
    Renderer* renderer_ = nullptr;
    Color4B clearColor_ = Color4B::BLACK;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool displayStats_ = false;
    unsigned long totalFrames_ = 0;
    double totalTime_ = 0;
    NodeExitCallback nodeExitCallback_;
    std::vector<std::function<void()>> afterFrame_;
};

}  // namespace engine
