/*
 * Runs scripts through a ScriptRunner inside a real offscreen SdlApplication and checks what comes
 * out: touches, SDL key events, window sizes, error lines and exit codes. The fixture's start()
 * parses the text and installs the runner as the application's beforeFrame hook, which also counts
 * frames. Touches travel through the TouchDispatcher to the listener in RecordingApp, which stores
 * them with the frame number. Some tests step the loop with frames(), while those about how a run
 * ends mostly call run(), which launches the application itself. Error lines go to a temporary
 * file that errors() reads back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SdlApplication.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/TouchListener.h"
#include "engine/View.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

// The frame is the hook's count when the touch arrived. The hook counts before the runner plays,
// so touches sent in the first frame carry 1.
struct TouchRecord {
    std::string phase;
    Vec2 location;
    long frame;
};

// A scene that hears every touch, with two labels: one shown, one hidden.
class RecordingApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        // The design size equals the 960x640 window made by start(), so script coordinates reach
        // the listener unscaled: "tap 100 200" is recorded at (100, 200).
        director->getView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
        // The step in which the runner counts time offscreen: half a second is 30 frames.
        director->setAnimationInterval(1.0 / 60);
        Scene* scene = Scene::create();
        Node* target = Node::create();
        scene->addChild(target);
        Label* shown = Label::create();
        shown->setString("Legend\n  Are you sure  ");
        scene->addChild(shown);
        Label* hidden = Label::create();
        hidden->setString("Secret");
        Node* box = Node::create();
        // The label keeps its own visible flag and is hidden only through its parent, so a search
        // that looked at the label alone would still find it.
        box->setVisible(false);
        box->addChild(hidden);
        scene->addChild(box);
        director->runWithScene(scene);
        listener = TouchListener::create();
        // Builds one handler per phase. The handlers keep a pointer to this object, so they must
        // not be called once it is gone.
        auto record = [this](const char* phase) {
            return [this, phase](const std::vector<Touch*>& touches) {
                for (Touch* t : touches) records.push_back({phase, t->getLocation(), frames});
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        TouchDispatcher::getInstance()->addListener(listener, target);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    RefPtr<TouchListener> listener;
    std::vector<TouchRecord> records;
    // Raised by the hook in start(), not by this class.
    long frames = 0;
};

class ScriptRunnerTest : public testenv::EngineTest {
protected:
    // The application goes first because its frame hook calls the runner, which writes to err_.
    // Destroying the dispatcher keeps a listener that points into this test's app_ from reaching
    // the next test. err_ is still null if start() was never called or its script did not parse.
    void TearDown() override {
        application_.reset();
        if (err_) std::fclose(err_);
        err_ = nullptr;
        TouchDispatcher::destroyInstance();
        testenv::EngineTest::TearDown();
    }

    // Makes the offscreen application with the script as its per-frame hook; `launch` opens it
    // and starts the scene (tests that call run() leave that to it). `frameTime`: the runner
    // counts frames, as it does offscreen; otherwise real time, as in a window.
    void start(const std::string& text, bool launch = true, bool frameTime = true) {
        const ScriptParse parse = parseScript(text, "t");
        // A failed ASSERT returns from start() only, not from the calling test.
        ASSERT_TRUE(parse.ok()) << parse.error;
        err_ = std::tmpfile();
        runner_ = std::make_unique<ScriptRunner>(parse.script, frameTime, err_);
        SdlApplication::Options options;
        options.width = 960;
        options.height = 640;
        options.offscreen = true;
        // Returning false from the hook stops the loop before the frame is drawn.
        options.beforeFrame = [this](SdlApplication& app) {
            ++app_.frames;
            return runner_->beforeFrame(app);
        };
        application_ = std::make_unique<SdlApplication>(options);
        if (launch) {
            ASSERT_TRUE(application_->launch(app_));
        }
    }

    // Frames until the loop stops or `limit` frames have run; the number run.
    long frames(long limit) {
        // Counts only frames after which the loop goes on, so a script that stops in its first
        // hook gives 0.
        long n = 0;
        while (n < limit && application_->runFrame()) ++n;
        return n;
    }

    std::string errors() {
        // C requires a flush or a reposition between writing and reading the same stream. Each
        // call reads from the beginning, so it returns all messages so far.
        std::fflush(err_);
        std::rewind(err_);
        std::string text;
        char buffer[512];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, err_)) > 0) text.append(buffer, n);
        return text;
    }

    RecordingApp app_;
    // Reset by hand in TearDown: left to the destructors, runner_, declared later, would go before
    // the application whose hook uses it.
    std::unique_ptr<SdlApplication> application_;
    std::unique_ptr<ScriptRunner> runner_;
    std::FILE* err_ = nullptr;
};

TEST_F(ScriptRunnerTest, TapsPressNowAndReleaseInTheNextFrameThroughTheTouchDispatcher) {
    start("tap 100 200\ntap 300 50\npress 5 6\nmove 7 8\nrelease 9 10\n");
    frames(5);
    const std::vector<TouchRecord>& r = app_.records;
    // Two touches for each tap and one each for press, move and release: 2 + 2 + 3. The second tap
    // begins in the very frame that releases the first.
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].phase, "began");
    EXPECT_EQ(r[0].location, Vec2(100, 200));
    EXPECT_EQ(r[1].phase, "ended");
    EXPECT_EQ(r[1].frame, r[0].frame + 1);
    EXPECT_EQ(r[2].phase, "began");
    EXPECT_EQ(r[2].location, Vec2(300, 50));
    EXPECT_EQ(r[2].frame, r[1].frame);
    // press, move and release take no frame of their own.
    EXPECT_EQ(r[4].phase, "began");
    EXPECT_EQ(r[5].phase, "moved");
    EXPECT_EQ(r[6].phase, "ended");
    EXPECT_EQ(r[6].location, Vec2(9, 10));
    EXPECT_EQ(r[6].frame, r[4].frame);
    EXPECT_TRUE(runner_->isDone());
}

TEST_F(ScriptRunnerTest, WaitsAndDragsCountFramesOfTheAnimationInterval) {
    start("wait 0.5\ntap 1 1\ndrag 0 0 60 30 0.1\ntap 2 2\n");
    frames(60);
    const std::vector<TouchRecord>& r = app_.records;
    ASSERT_GE(r.size(), 10u);
    // Half a second is 30 frames before the tap.
    EXPECT_EQ(r[0].frame, 31);
    // The drag: pressed at its start, six moves (0.1 s), the last one onto the end, released there.
    EXPECT_EQ(r[2].phase, "began");
    EXPECT_EQ(r[2].location, Vec2(0, 0));
    for (int i = 3; i <= 8; ++i) {
        EXPECT_EQ(r[i].phase, "moved");
        EXPECT_EQ(r[i].frame, r[2].frame + (i - 2));
    }
    // 0.1 s at 60 frames a second is six moves, each a sixth of the way: (60, 30) / 6 is (10, 5).
    // The first comes one frame after the press.
    EXPECT_EQ(r[3].location, Vec2(10, 5));
    EXPECT_EQ(r[8].location, Vec2(60, 30));
    EXPECT_EQ(r[9].phase, "ended");
    EXPECT_EQ(r[9].location, Vec2(60, 30));
    EXPECT_EQ(r[10].phase, "began");
    EXPECT_EQ(r[10].location, Vec2(2, 2));
}

TEST_F(ScriptRunnerTest, InAWindowWaitsAndDragsTakeRealTime) {
    start("wait 0.15\ndrag 0 0 100 0 0.1\n", true, false);
    // Taken before the first frame, so the time measured at the press includes the whole wait.
    const Uint64 begin = SDL_GetPerformanceCounter();
    auto seconds = [begin] {
        return double(SDL_GetPerformanceCounter() - begin) / double(SDL_GetPerformanceFrequency());
    };
    // Offscreen frames do not sleep, so many of them pass while the clock runs.
    while (app_.records.empty() && seconds() < 5) frames(1);
    EXPECT_GE(seconds(), 0.15);
    const long pressed = app_.frames;
    while ((app_.records.empty() || app_.records.back().phase != "ended") && seconds() < 5) frames(1);
    // The 0.15 s wait plus the 0.1 s drag. Only lower bounds are checked, because a busy machine
    // may take longer; the 5 second cap just keeps a stuck script from hanging the test.
    EXPECT_GE(seconds(), 0.25);
    EXPECT_GT(app_.frames - pressed, 6) << "more frames than the 6 the drag would take offscreen";
    ASSERT_GE(app_.records.size(), 3u);
    EXPECT_EQ(app_.records.back().location, Vec2(100, 0));
    // The last move already lies on the end point, so the release does not jump.
    EXPECT_EQ(app_.records[app_.records.size() - 2].location, Vec2(100, 0));
}

TEST_F(ScriptRunnerTest, KeysArePushedAsSdlKeyEventsDownThenUpAFrameLater) {
    start("key alt+return\nkey escape\n");
    // Clears what opening the window left in the queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // SDL_GETEVENT removes the events it returns, so each call sees only keys pushed since the one
    // before. SDL_PeepEvents returns a negative number on error, which becomes an empty list.
    auto keyEvents = [] {
        std::vector<SDL_Event> events(8);
        const int n = SDL_PeepEvents(events.data(), int(events.size()), SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP);
        events.resize(size_t(std::max(0, n)));
        return events;
    };
    // Calls the hook directly instead of running a frame, so the pushed events stay in the queue
    // for keyEvents() to collect.
    ASSERT_TRUE(runner_->beforeFrame(*application_));
    std::vector<SDL_Event> events = keyEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, SDL_KEYDOWN);
    EXPECT_EQ(events[0].key.keysym.sym, SDLK_RETURN);
    EXPECT_EQ(events[0].key.keysym.scancode, SDL_SCANCODE_RETURN);
    EXPECT_TRUE(events[0].key.keysym.mod & KMOD_LALT);
    EXPECT_EQ(events[0].key.windowID, SDL_GetWindowID(application_->getWindow()));

    ASSERT_TRUE(runner_->beforeFrame(*application_));
    events = keyEvents();
    // As with taps, the first key's release and the next key's press share a frame.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, SDL_KEYUP);
    EXPECT_EQ(events[0].key.keysym.sym, SDLK_RETURN);
    EXPECT_EQ(events[1].type, SDL_KEYDOWN);
    EXPECT_EQ(events[1].key.keysym.sym, SDLK_ESCAPE);
    // Alt from the first key must not carry over to the second.
    EXPECT_EQ(events[1].key.keysym.mod, 0);
}

TEST_F(ScriptRunnerTest, ResizeChangesTheRealWindowAndTheViewFollowsInTheNextFrame) {
    start("resize 1280 720\nwait 0.1\nresize 720 900\n");
    frames(1);
    int w = 0, h = 0;
    SDL_GetWindowSize(application_->getWindow(), &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    frames(1);
    EXPECT_EQ(Director::getInstance()->getView()->getFrameSize(), Size(1280, 720));
    // The 0.1 s wait takes six frames, so ten leave room for the second resize and for the view to
    // follow it.
    frames(10);
    EXPECT_EQ(Director::getInstance()->getView()->getFrameSize(), Size(720, 900));
}

TEST_F(ScriptRunnerTest, ExpectTextLooksAtVisibleLabelsByWholeTextOrLine) {
    start("expect-text Legend\nexpect-text Are you sure\nexpect-text Secret\ntap 1 1\n");
    // Stops before the first frame is drawn, at the hidden label's text.
    EXPECT_EQ(frames(10), 0);
    // The label's line break is printed as a backslash and an n, which keeps the message on one
    // line.
    EXPECT_EQ(errors(), "t:3: expected text 'Secret', saw 'Legend\\n  Are you sure  '\n");
    EXPECT_TRUE(app_.records.empty());
}

TEST_F(ScriptRunnerTest, AFailedExpectationEndsTheRunWithExitCodeOne) {
    start("wait 0.1\nexpect-scene home\ntap 1 1\n", false);
    EXPECT_EQ(application_->run(app_), 1);
    EXPECT_EQ(runner_->finish(1), 1);
    // RecordingApp runs a plain Scene, which is neither home nor game.
    EXPECT_EQ(errors(), "t:2: expected scene home, saw another scene\n");
    EXPECT_TRUE(app_.records.empty());
    // Six frames of waiting, then the hook that stopped it.
    EXPECT_EQ(app_.frames, 7);
}

TEST_F(ScriptRunnerTest, QuitEndsTheRunWithSuccess) {
    start("wait 0.1\nquit\ntap 1 1\n", false);
    EXPECT_EQ(application_->run(app_), 0);
    // Quit counts as the script's end, so the unplayed tap after it does not turn the 0 into a
    // failure.
    EXPECT_EQ(runner_->finish(0), 0);
    // Six frames of waiting, then the hook that plays quit.
    EXPECT_EQ(app_.frames, 7);
    EXPECT_TRUE(app_.records.empty());
    EXPECT_EQ(errors(), "");
}

TEST_F(ScriptRunnerTest, AScriptCutShortTurnsSuccessIntoFailure) {
    start("wait 1\ntap 1 1\n");
    // The wait needs 60 frames, so ten leave it unfinished.
    frames(10);
    // The window closed (or the frame limit came) in the middle of the wait on line 1.
    EXPECT_EQ(runner_->finish(0), 1);
    EXPECT_EQ(errors(), "t:1: the game stopped before the script's end\n");
    // A run that failed on its own keeps its code.
    EXPECT_EQ(runner_->finish(3), 3);
}

TEST_F(ScriptRunnerTest, AScreenshotThatCannotBeWrittenFailsTheScript) {
    testenv::TempDir dir;
    const std::string good = dir.file("shot.png");
    // The second path lies in folders that do not exist, so that write must fail while the first
    // succeeds.
    start("screenshot " + good + "\nscreenshot " + dir.file("no/such/folder/shot.png") + "\ntap 1 1\n",
          false);
    EXPECT_EQ(application_->run(app_), 1);
    FILE* png = std::fopen(good.c_str(), "rb");
    EXPECT_NE(png, nullptr);
    if (png) std::fclose(png);
    EXPECT_EQ(errors(), "t:2: could not save the screenshot " + dir.file("no/such/folder/shot.png") + "\n");
    EXPECT_TRUE(app_.records.empty());
}

}  // namespace
