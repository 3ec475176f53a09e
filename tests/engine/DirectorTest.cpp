#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/View.h"
#include "support/TestEnv.h"

namespace {

using engine::Director;
using engine::ResolutionPolicy;
using engine::Scene;
using engine::Size;
using engine::Vec2;

// Records what the director asks of a backend.
struct JournalRenderer : engine::Renderer {
    std::vector<std::string>* journal;
    explicit JournalRenderer(std::vector<std::string>* j) : journal(j) {}
    void beginFrame(const engine::Color4B&) override { journal->push_back("begin"); }
    void endFrame() override { journal->push_back("end"); }
    void drawTexture(const engine::TextureQuad&) override {}
    void fillRect(const engine::AffineTransform&, const Size&, const engine::Color4B&) override {}
    void fillTriangles(const Vec2*, size_t, const engine::Color4B&) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    Vec2 pointToPixel(const Vec2& p) const override { return p; }
    float getPixelScale() const override { return 1; }
};

// The journal must be set before the first frame with a renderer, since draw uses it without a
// check.
struct DrawProbe : engine::Node {
    std::vector<std::string>* journal = nullptr;
    void draw(engine::Renderer&, const engine::AffineTransform&, float) override {
        journal->push_back("draw");
    }
};

// Clears the flag when it is destroyed. The pointer has to be set right after creation and the
// flag must outlive the object, because the destructor writes through it unchecked.
struct Dying : engine::Ref {
    bool* alive = nullptr;
    bool init() { return true; }
    ~Dying() override { *alive = false; }
};

class DirectorFrame : public testenv::EngineTest {};

TEST_F(DirectorFrame, StepFrameRunsUpdateThenDrawThenDrainsThePool) {
    std::vector<std::string> journal;
    JournalRenderer renderer(&journal);
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    DrawProbe* probe = engine::createObject<DrawProbe>();
    probe->journal = &journal;
    scene->addChild(probe);
    director->runWithScene(scene);

    bool alive = true;
    float seenDt = 0;
    // The address of the journal serves as the key under which the callback is registered and
    // later taken off.
    director->getScheduler()->scheduleUpdate(&journal, 0, false, [&](float dt) {
        seenDt = dt;
        journal.push_back("update");
        // Made during the frame and kept by nobody: gone when the frame ends.
        alive = true;
        engine::createObject<Dying>()->alive = &alive;
        // "alive" shows that the object survives the callback that made it; the check after
        // stepFrame shows that it is gone by the end of the frame.
        journal.push_back(alive ? "alive" : "dead");
    });

    director->stepFrame(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "alive"}));  // headless: no drawing
    EXPECT_FALSE(alive);
    EXPECT_FLOAT_EQ(seenDt, 0.25f);

    journal.clear();
    director->setRenderer(&renderer);
    director->stepFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "alive", "begin", "draw", "end"}));
    EXPECT_EQ(director->getTotalFrames(), 2u);
    // 0.25 + 0.1 s. A tolerance is needed because 0.1 has no exact binary form.
    EXPECT_NEAR(director->getTotalTime(), 0.35, 1e-6);

    // Stopped animation: no update, no drawing, but the pool still drains.
    journal.clear();
    director->stopAnimation();
    alive = true;
    // Made outside any frame, so it is the drain at the end of the next stepFrame that destroys
    // it, even though animation is stopped.
    engine::createObject<Dying>()->alive = &alive;
    director->stepFrame(0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(alive);
    director->startAnimation();
    director->stepFrame(0.1f);
    EXPECT_EQ(journal.front(), "update");
    // The callback refers to locals of this test and the renderer is one of them, so both are
    // taken off the director before they go out of scope.
    director->getScheduler()->unscheduleUpdate(&journal);
    director->setRenderer(nullptr);
}

TEST_F(DirectorFrame, ReplaceSceneTakesEffectAtTheNextFrameAndCleansUpTheOldScene) {
    Director* director = Director::getInstance();
    Scene* first = Scene::create();
    Scene* second = Scene::create();
    director->runWithScene(first);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());

    int firstUpdates = 0;
    // Interval 0 means a call in each frame the scene runs. The count staying at 0 shows that the
    // switch happens before the updates of that frame.
    first->schedule([&](float) { ++firstUpdates; }, 0, "tick");
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), first) << "the old scene runs until the frame starts";
    EXPECT_EQ(director->getNextScene(), second);

    // From here on the old scene's pointer is not used, as the director has given it up; the next
    // step only checks that its callback does not fire.
    director->stepFrame(0.1f);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(firstUpdates, 0);
    EXPECT_EQ(director->getNextScene(), nullptr);
    director->stepFrame(0.1f);
    EXPECT_EQ(firstUpdates, 0);
}

// What tears the stage down waits for the frame to end; it may then end the scene at once.
TEST_F(DirectorFrame, AfterFrameTasksRunOnceWhenTheFrameHasEndedAndMayEndTheScene) {
    std::vector<std::string> journal;
    JournalRenderer renderer(&journal);
    Director* director = Director::getInstance();
    director->setRenderer(&renderer);
    // Kept here: once the director lets the ended scene go, nothing else holds it.
    engine::RefPtr<Scene> scene = Scene::create();
    director->runWithScene(scene);
    bool alive = true;
    director->getScheduler()->scheduleUpdate(&journal, 0, false, [&](float) {
        journal.push_back("update");
        engine::createObject<Dying>()->alive = &alive;
        director->runAfterFrame([&] {
            journal.push_back(alive ? "task, pool not drained" : "task");
            director->runAfterFrame([&] { journal.push_back("next frame's task"); });
            director->endScene();
        });
    });
    director->stepFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "begin", "end", "task"}));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_FALSE(scene->isRunning());
    director->getScheduler()->unscheduleUpdate(&journal);

    journal.clear();
    director->stopAnimation();
    director->stepFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"next frame's task"}));
    director->stepFrame(0.1f);
    EXPECT_EQ(journal.size(), 1u);
    director->startAnimation();
    director->setRenderer(nullptr);
}

TEST_F(DirectorFrame, SettingsAreKeptAndSceneFillsTheVisibleArea) {
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    director->setDisplayStats(false);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_TRUE(director->isAnimating());

    engine::View* view = engine::View::create("My Game");
    view->setFrameSize(Size(1920, 1080));
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    // The view is set before the scene and layer are created, because they take their size from
    // the director's visible area at creation. Here that is 1920 / (1080 / 640) = 1137.78 by 640.
    director->setView(view);
    EXPECT_EQ(director->getView()->getName(), "My Game");
    EXPECT_EQ(Scene::create()->getContentSize(), director->getVisibleSize());
    EXPECT_EQ(engine::Layer::create()->getContentSize(), director->getVisibleSize());
}

// The start-up rule: taller than the design ratio -> fixed width, else fixed height.
TEST(ViewResolution, DesignResolutionForWideAndSquarishFrames) {
    struct Case {
        const char* name;
        Size frame;
        ResolutionPolicy policy;
        Size visible;
    };
    // The fixed side sets the scale and the other follows from it. For 1920x1080, fixed height
    // gives 1080 / 640 = 1.6875 and a width of 1137.78; fixed width gives 1920 / 960 = 2 and a
    // height of 540.
    const Case cases[] = {
        {"16:9 under fixed height", Size(1920, 1080), ResolutionPolicy::FIXED_HEIGHT,
         Size(640.0f * 16 / 9, 640)},
        {"16:9 under fixed width", Size(1920, 1080), ResolutionPolicy::FIXED_WIDTH, Size(960, 540)},
        {"4:3 under fixed width", Size(1024, 768), ResolutionPolicy::FIXED_WIDTH, Size(960, 720)},
        {"4:3 under fixed height", Size(1024, 768), ResolutionPolicy::FIXED_HEIGHT, Size(853.3333f, 640)},
        {"exactly the design ratio", Size(1440, 960), ResolutionPolicy::FIXED_HEIGHT, Size(960, 640)},
    };
    // No fixture here to collect the views, so the test opens its own pool.
    engine::ScopedAutoreleasePool pool;
    for (const Case& c : cases) {
        engine::View* view = engine::View::create("My Game");
        view->setFrameSize(c.frame);
        view->setDesignResolutionSize(960, 640, c.policy);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-2) << c.name;
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-2) << c.name;
        EXPECT_EQ(view->getVisibleOrigin(), Vec2::ZERO) << c.name;
        EXPECT_EQ(view->getDesignResolutionSize(), Size(960, 640)) << c.name;

        // The launch step's own figures agree with the view's for the policy it would pick.
        float r = c.frame.height / c.frame.width;
        // The design ratio is 0.667. 1920x1080 gives 0.5625 and so fixed height, 1024x768 gives
        // 0.75 and so fixed width. The comparison is strict, so 1440x960, exactly on the ratio,
        // takes fixed height.
        bool taller = r > 640.0f / 960.0f;
        // Only cases whose policy is the one the rule picks are compared; the other two, 16:9
        // under fixed width and 4:3 under fixed height, are passed over.
        if (taller == (c.policy == ResolutionPolicy::FIXED_WIDTH)) {
            Size expected = taller ? Size(960, 960 * r) : Size(640 / r, 640);
            EXPECT_NEAR(view->getVisibleSize().width, expected.width, 1e-2) << c.name;
            EXPECT_NEAR(view->getVisibleSize().height, expected.height, 1e-2) << c.name;
        }
    }
}

TEST(ViewResolution, PixelsAndPointsConvertWithYFlipped) {
    engine::ScopedAutoreleasePool pool;
    engine::View* view = engine::View::create("My Game");
    view->setFrameSize(Size(1920, 1080));
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    float scale = 1080.0f / 640.0f;
    EXPECT_FLOAT_EQ(view->getScale(), scale);
    // Pixels count down from the top left and points count up from the bottom left, so the bottom
    // left pixel corner is the point (0, 0) and the top right one is (1137.78, 640).
    EXPECT_TRUE(view->convertPixelToPoint(Vec2(0, 1080)).equals(Vec2::ZERO));
    EXPECT_TRUE(view->convertPixelToPoint(Vec2(1920, 0)).equals(Vec2(1920 / scale, 640), 1e-3f));
    Vec2 p(100, 200);
    EXPECT_TRUE(view->convertPixelToPoint(view->convertPointToPixel(p)).equals(p, 1e-3f));

    // Resizing the window keeps the visible area and letterboxes it; setting the design
    // resolution again fits it afresh.
    view->setFrameSize(Size(1024, 768));
    EXPECT_NEAR(view->getVisibleSize().width, 1920 / scale, 1e-2);
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_NEAR(view->getVisibleSize().width, 853.333, 1e-2);
}

}  // namespace
