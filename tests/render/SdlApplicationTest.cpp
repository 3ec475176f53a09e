#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/SdlApplication.h"
#include "engine/SdlInput.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"
#include "render/PixelProbe.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

// A node that paints its content box, enough to see where the scene lands on screen.
class FillNode : public Node {
public:
    // The node is autoreleased, so the caller holds no reference of its own and keeps the node by
    // adding it to a parent.
    static FillNode* create(const Color4B& color, const Size& size) {
        auto* node = new FillNode();
        node->init();
        node->color_ = color;
        node->setContentSize(size);
        node->autorelease();
        return node;
    }
    // The inherited opacity scales the alpha, and the cast drops the fraction: 255 at opacity 0.5
    // gives 127.
    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override {
        renderer.fillRect(world, getContentSize(),
                          Color4B(color_.r, color_.g, color_.b, uint8_t(color_.a * opacity)));
    }

private:
    Color4B color_;
};

// Counts launches and records the background and foreground hooks in the order they arrive, so a
// test can see a doubled or missing call.
class TestApp : public Application {
public:
    // Needs a view already set on the director. The scene is started even when launchResult is
    // false, so a failed launch is tested with a scene in place.
    bool applicationDidFinishLaunching() override {
        ++launches;
        Director* director = Director::getInstance();
        director->getView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
        director->setClearColor(Color4B(0, 0, 255, 255));
        Scene* scene = Scene::create();
        // The left half of the design area.
        scene->addChild(FillNode::create(Color4B(255, 0, 0, 255), Size(480, 640)));
        director->runWithScene(scene);
        return launchResult;
    }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }

    // Set to false before launching to make the application refuse to start.
    bool launchResult = true;
    int launches = 0;
    std::vector<std::string> events;
};

// The default size is half the 960 x 640 design area on both sides, so one window pixel covers two
// design points and nothing is letterboxed.
SdlApplication::Options offscreen(int w = 480, int h = 320) {
    SdlApplication::Options options;
    options.title = "test";
    options.width = w;
    options.height = h;
    options.offscreen = true;
    return options;
}

// A picture that cannot be loaded gives transparent black, which matches none of the opaque
// colours the tests expect, and leaves width untouched. Converting to RGBA32 puts the bytes in r,
// g, b, a order on any machine. Rows are stepped by pitch because a surface may pad them beyond w
// * 4 bytes.
Color4B pngPixel(const std::string& path, int x, int y, int* width = nullptr) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {0, 0, 0, 0};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (width) *width = rgba->w;
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Color4B c(p[0], p[1], p[2], p[3]);
    SDL_FreeSurface(rgba);
    return c;
}

const Color4B RED(255, 0, 0, 255), BLUE(0, 0, 255, 255);

class SdlApplicationTest : public testenv::EngineTest {
protected:
    // Frame counts and touches must start from nothing in the next test, so the singletons go
    // before the base class tears down.
    void TearDown() override {
        Director::destroyInstance();
        TouchDispatcher::destroyInstance();
        EngineTest::TearDown();
    }
    testenv::TempDir out_;
};

// With frames set to 3, run returns by itself. The total time is three animation intervals
// exactly, however long the frames really took, which shows that the step is fixed and not read
// from a clock.
TEST_F(SdlApplicationTest, OffscreenRunStepsFixedFramesAndSavesTheLast) {
    TestApp app;
    auto options = offscreen();
    options.frames = 3;
    options.screenshotPath = out_.file("last.png");
    SdlApplication platform(options);
    EXPECT_EQ(platform.run(app), 0);

    EXPECT_EQ(app.launches, 1);
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getTotalFrames(), 3u);
    EXPECT_NEAR(director->getTotalTime(), 3 * director->getAnimationInterval(), 1e-6);
    EXPECT_EQ(director->getRenderer(), nullptr) << "the closed window's renderer must not stay in use";
    ASSERT_NE(director->getView(), nullptr);
    EXPECT_EQ(director->getView()->getFrameSize(), Size(480, 320));
    // The height is fixed at 640 and the width follows the window's shape: 640 * 480 / 320 = 960.
    EXPECT_EQ(director->getView()->getVisibleSize(), Size(960, 640));

    ASSERT_TRUE(platform.wasScreenshotSaved());
    int width = 0;
    // The design area at half scale: its left half is pixels 0..240.
    EXPECT_PRED3(render::near, pngPixel(options.screenshotPath, 100, 160, &width), RED, 0);
    // Pixel 380 is design x 760, past the red half that ends at 480, so the clear colour shows.
    EXPECT_PRED3(render::near, pngPixel(options.screenshotPath, 380, 160), BLUE, 0);
    EXPECT_EQ(width, 480);
}

// Textures go up in the window's own channel order; what reaches the screen keeps every
// channel in its place, opaque or translucent.
TEST_F(SdlApplicationTest, TexturesKeepTheirColoursInTheWindowsPixelFormat) {
    TestApp app;
    // At the size of the design area the scale is 1 and a texel lands on one pixel, so the checks
    // can be exact.
    SdlApplication platform(offscreen(960, 640));
    ASSERT_TRUE(platform.launch(app));
    const Color4B blocks[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
    std::vector<uint8_t> rgba(40 * 10 * 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) {
            // Four blocks of ten columns: x 25 gives 25 / 10 = 2, the blue one.
            const Color4B& c = blocks[x / 10];
            uint8_t* p = rgba.data() + (size_t(y) * 40 + size_t(x)) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    Sprite* sprite = Sprite::createWithTexture(Texture::createWithPixels(40, 10, std::move(rgba)));
    // Forty wide and centred on 720, the sprite covers x 700..740. The probes at 705, 715, 725 and
    // 735 hit the middle of each block.
    sprite->setPosition(Vec2(720, 320));  // on the blue right half of the picture
    Director::getInstance()->getRunningScene()->addChild(sprite);
    ASSERT_TRUE(platform.runFrame());
    const std::vector<uint8_t> pixels = platform.getRenderer()->readPixels();
    ASSERT_EQ(pixels.size(), size_t(960) * 640 * 4);
    auto at = [&](int x, int y) {
        const uint8_t* p = pixels.data() + (size_t(y) * 960 + size_t(x)) * 4;
        // Alpha is set to 255 here, so the comparisons below judge the colour channels alone.
        return Color4B(p[0], p[1], p[2], 255);
    };
    EXPECT_PRED3(render::near, at(705, 320), Color4B(255, 0, 0, 255), 0);
    EXPECT_PRED3(render::near, at(715, 320), Color4B(0, 255, 0, 255), 0);
    EXPECT_PRED3(render::near, at(725, 320), Color4B(0, 0, 255, 255), 0);
    // Red and green are 255 * 128 / 255 = 128 over none in the background; blue is 128 + 127 =
    // 255. The tolerance leaves room for the rounding of the blend.
    EXPECT_PRED3(render::near, at(735, 320), Color4B(128, 128, 255, 255), 2) << "half white over blue";
}

// A refused launch must not step a single frame, must log the reason and must leave no window
// behind.
TEST_F(SdlApplicationTest, FailedLaunchEndsWithAnErrorCode) {
    TestApp app;
    app.launchResult = false;
    LogCapture logs;
    SdlApplication platform(offscreen());
    EXPECT_EQ(platform.run(app), 1);
    EXPECT_TRUE(logs.contains("did not start"));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
    EXPECT_EQ(platform.getWindow(), nullptr);
}

SDL_Event windowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

// Positions are in window units with y down. SDL sets which to SDL_TOUCH_MOUSEID on mouse events
// it makes up from a finger; the default of 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top-left, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Minimising can arrive as two events, and so can coming back. The hooks follow the change of
// state and not the events, so five window events make one call of each.
TEST_F(SdlApplicationTest, MinimiseAndRestoreCallTheHooksOncePerChange) {
    TestApp app;
    SdlApplication platform(offscreen());
    ASSERT_TRUE(platform.launch(app));
    std::vector<PointerEvent> pointers;
    platform.setPointerHandler([&](const PointerEvent& e) { pointers.push_back(e); });

    // Pressed before the window goes away, so that there is a touch to cancel.
    platform.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    platform.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    platform.handleEvent(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(platform.isInBackground());
    platform.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    platform.handleEvent(windowEvent(SDL_WINDOWEVENT_SHOWN));
    platform.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));  // un-maximising, say
    EXPECT_EQ(app.events, (std::vector<std::string>{"background", "foreground"}));

    // The press that was under way when the window went away is cancelled, not left hanging.
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[1].phase, TouchPhase::CANCELLED);
    // The cancelled press has been forgotten, so letting go of the button afterwards delivers
    // nothing.
    platform.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_EQ(pointers.size(), 2u);
}

// A press on a button belongs to the menu alone, while a press elsewhere reaches the listener,
// both converted from window pixels to design points.
TEST_F(SdlApplicationTest, WindowInputReachesMenusAndListenersInWorldPoints) {
    TestApp app;
    SdlApplication platform(offscreen());
    ASSERT_TRUE(platform.launch(app));
    Scene* scene = Director::getInstance()->getRunningScene();

    int fired = 0;
    Node* face = Node::create();
    face->setContentSize(Size(100, 50));
    MenuItemSprite* button = MenuItemSprite::create(face, Node::create(), [&](Ref*) { ++fired; });
    button->setPosition(Vec2(200, 500));
    Menu* menu = Menu::create(button);
    // With the menu at the origin, the button's position is also its design point.
    menu->setPosition(Vec2::ZERO);
    scene->addChild(menu, 10);

    std::vector<std::string> heard;
    Node* screen = Node::create();
    scene->addChild(screen);
    TouchListener* listener = TouchListener::create();
    // phase is captured by value because it is a parameter of the outer lambda and is gone once
    // that returns; heard outlives the listeners' calls, so a reference does.
    auto record = [&](const char* phase) {
        return [&heard, phase](const std::vector<Touch*>& touches) {
            for (Touch* t : touches)
                heard.push_back(std::string(phase) + " " + std::to_string(int(t->getLocation().x)) + "," +
                                std::to_string(int(t->getLocation().y)));
        };
    };
    listener->onTouchesBegan = record("began");
    listener->onTouchesEnded = record("ended");
    listener->onTouchesCancelled = record("cancelled");
    TouchDispatcher::getInstance()->addListener(listener, screen);

    // Design (200, 500) is window pixel (100, 70) at half scale, y down.
    platform.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 70));
    // The release is at design (204, 498), a small slip that still counts as a click.
    platform.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 102, 71));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(heard.empty());

    // Window (400, 300) doubles to (800, 600), and with y turned up that is 640 - 600 = 40. The
    // pointer never moves, so the cancel reports the same place.
    platform.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 300));
    platform.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(heard, (std::vector<std::string>{"began 800,40", "cancelled 800,40"}));
    EXPECT_TRUE(TouchDispatcher::getInstance()->getTouches().empty());
}

TEST_F(SdlApplicationTest, QuitStopsTheLoopAndKeepsTheLastPicture) {
    TestApp app;
    auto options = offscreen();
    options.screenshotPath = out_.file("closed.png");
    SdlApplication platform(options);
    ASSERT_TRUE(platform.launch(app));
    EXPECT_TRUE(platform.runFrame());
    EXPECT_TRUE(platform.runFrame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, and the next runFrame finds it there.
    SDL_PushEvent(&quit);
    // The frame that meets the quit saves the picture and reports the end; calling again keeps
    // answering false and steps nothing.
    EXPECT_FALSE(platform.runFrame());
    EXPECT_FALSE(platform.runFrame());
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 2u) << "the picture at closing advances nothing";
    EXPECT_TRUE(platform.wasScreenshotSaved());
    EXPECT_PRED3(render::near, pngPixel(options.screenshotPath, 100, 160), RED, 0);
}

TEST_F(SdlApplicationTest, ViewFrameFollowsTheWindowSize) {
    TestApp app;
    SdlApplication platform(offscreen());
    ASSERT_TRUE(platform.launch(app));
    // The resize reaches the view through SDL's event queue, so the events must be polled before
    // the frame size is checked.
    SDL_SetWindowSize(platform.getWindow(), 800, 400);
    platform.pollEvents();
    View* view = Director::getInstance()->getView();
    // The scale is the smaller of 800 / 960 and 400 / 640, which is 0.625. The design area is then
    // 960 * 0.625 = 600 pixels wide, leaving 100 on either side.
    EXPECT_EQ(view->getFrameSize(), Size(800, 400));
    EXPECT_EQ(view->getVisibleSize(), Size(960, 640)) << "the launch's visible area stays, letterboxed";

    // The next frame draws at the new scale (0.625), centred: the red half of the design area is
    // pixels 100..400, with the clear colour in the bands on either side.
    std::string path = out_.file("resized.png");
    // Asked for before the frame, since the picture is taken from the frame that is drawn next.
    ASSERT_TRUE(requestScreenshot(path));
    ASSERT_TRUE(platform.runFrame());
    // The four probes sit ten pixels to either side of the red block's edges, so a wrong scale or
    // offset shows.
    EXPECT_PRED3(render::near, pngPixel(path, 90, 200), BLUE, 0);
    EXPECT_PRED3(render::near, pngPixel(path, 110, 200), RED, 0);
    EXPECT_PRED3(render::near, pngPixel(path, 390, 200), RED, 0);
    EXPECT_PRED3(render::near, pngPixel(path, 410, 200), BLUE, 0);
}

// Before a launch there is no renderer, so both ways of saving must fail with a log line and leave
// no file.
TEST_F(SdlApplicationTest, ScreenshotsNeedAnSdlRenderer) {
    LogCapture logs;
    EXPECT_FALSE(requestScreenshot(out_.file("none.png")));
    EXPECT_FALSE(captureScreenshot(out_.file("none.png")));
    EXPECT_TRUE(logs.contains("cannot save"));
    EXPECT_FALSE(std::filesystem::exists(out_.file("none.png")));

    TestApp app;
    SdlApplication platform(offscreen());
    ASSERT_TRUE(platform.launch(app));
    ASSERT_TRUE(platform.runFrame());
    unsigned long frames = Director::getInstance()->getTotalFrames();
    // Unlike requestScreenshot, this saves at once, with no runFrame after it.
    ASSERT_TRUE(captureScreenshot(out_.file("now.png")));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames) << "capturing must not advance the game";
    EXPECT_PRED3(render::near, pngPixel(out_.file("now.png"), 100, 160), RED, 0);
}

// A 480 x 320 window showing the 960 x 640 design area: one window pixel is two points.
class PointerTrackerTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view_ = View::create("test");
        view_->setFrameSize(Size(480, 320));
        view_->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    }
    // Empty when the event makes no touch. ratio is the number of frame pixels to one window unit.
    std::optional<PointerEvent> feed(const SDL_Event& e, float ratio = 1) {
        return tracker_.convert(e, *view_, ratio);
    }

    View* view_ = nullptr;
    // Remembers what is held down from one feed to the next, so the order of events within a test
    // matters.
    SdlPointerTracker tracker_;
};

// The steps run on one tracker and build on each other: the second press is ignored because the
// first is still held, and the last drag because the button is up.
TEST_F(PointerTrackerTest, MouseIsATouchWhileTheLeftButtonIsHeld) {
    struct Step {
        const char* name;
        SDL_Event event;
        bool delivered;
        TouchPhase phase;
        Vec2 location;
    };
    // Window (240, 160) doubles to (480, 320), which stays 320 when y is turned up. The top-left
    // corner becomes (0, 640), and (120, 80) becomes (240, 480).
    const Step steps[] = {
        {"hover", mouseMotion(10, 10), false, {}, {}},
        {"right button", mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), false, {}, {}},
        {"made up from a finger",
         mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         false,
         {},
         {}},
        {"press", mouseButton(SDL_MOUSEBUTTONDOWN, 240, 160), true, TouchPhase::BEGAN, {480, 320}},
        {"second press", mouseButton(SDL_MOUSEBUTTONDOWN, 240, 160), false, {}, {}},
        {"drag to the top-left", mouseMotion(0, 0), true, TouchPhase::MOVED, {0, 640}},
        {"drag made up from a finger", mouseMotion(5, 5, SDL_TOUCH_MOUSEID), false, {}, {}},
        {"release", mouseButton(SDL_MOUSEBUTTONUP, 120, 80), true, TouchPhase::ENDED, {240, 480}},
        {"release again", mouseButton(SDL_MOUSEBUTTONUP, 120, 80), false, {}, {}},
        {"drag after release", mouseMotion(1, 1), false, {}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        auto pointer = feed(step.event);
        ASSERT_EQ(pointer.has_value(), step.delivered);
        if (!pointer) continue;
        // The mouse has id 0, and fingers are numbered from 1, so the two cannot clash.
        EXPECT_EQ(pointer->id, 0);
        EXPECT_EQ(pointer->phase, step.phase);
        EXPECT_TRUE(pointer->location.equals(step.location))
            << pointer->location.x << "," << pointer->location.y;
    }
}

TEST_F(PointerTrackerTest, HighDensityWindowsScaleMousePositions) {
    // The same window at twice the pixels: a 240 x 160 window unit area over a 480 x 320 frame.
    auto pointer = feed(mouseButton(SDL_MOUSEBUTTONDOWN, 120, 80), 2);
    ASSERT_TRUE(pointer);
    EXPECT_TRUE(pointer->location.equals(Vec2(480, 320)));
}

// The wheel where the mouse is, in notches toward the top (y) and right (x) of what is shown,
// whichever way the system turns the wheel; none from touch pads' made-up mice or empty turns.
TEST_F(PointerTrackerTest, TheWheelTurnsIntoNotchesAtTheMouse) {
    auto wheel = [](int x, int y, int mouseX, int mouseY, bool flipped = false, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.x = x;
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        e.wheel.mouseX = mouseX;
        e.wheel.mouseY = mouseY;
#else
        (void)mouseX;
        (void)mouseY;
#endif
        return e;
    };
    auto up = convertWheel(wheel(0, 2, 240, 160), *view_);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->steps, Vec2(0, 2));
#if SDL_VERSION_ATLEAST(2, 26, 0)
    EXPECT_TRUE(up->location.equals(Vec2(480, 320)));
#endif
    auto flipped = convertWheel(wheel(1, -1, 0, 0, true), *view_);
    ASSERT_TRUE(flipped);
    EXPECT_EQ(flipped->steps, Vec2(-1, 1));
    EXPECT_FALSE(convertWheel(wheel(0, 0, 10, 10), *view_));
    EXPECT_FALSE(convertWheel(wheel(0, 1, 10, 10, false, SDL_TOUCH_MOUSEID), *view_));
    EXPECT_FALSE(convertWheel(mouseMotion(10, 10), *view_));
}

TEST_F(PointerTrackerTest, FingersGetSmallIdsThatAreReusedAndCancelTogether) {
    // SDL's own finger ids can be any number; the tracker maps 77 and 88 to 1 and 2. Half of the
    // 480 x 320 frame is pixel (240, 160), so design (480, 320).
    auto a = feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    auto b = feed(finger(SDL_FINGERDOWN, 88, 0.25f, 0.0f));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->id, 1);
    EXPECT_TRUE(a->location.equals(Vec2(480, 320)));
    EXPECT_EQ(b->id, 2);
    EXPECT_TRUE(b->location.equals(Vec2(240, 640)));

    auto moved = feed(finger(SDL_FINGERMOTION, 88, 0.25f, 1.0f));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->phase, TouchPhase::MOVED);
    EXPECT_EQ(moved->id, 2);
    // A fraction of 1 is the bottom of the window, which is y 0 in the design area.
    EXPECT_TRUE(moved->location.equals(Vec2(240, 0)));

    auto up = feed(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->phase, TouchPhase::ENDED);
    EXPECT_EQ(up->id, 1);
    EXPECT_FALSE(feed(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f))) << "a lifted finger has no touch";
    EXPECT_FALSE(feed(finger(SDL_FINGERUP, 12345, 0.5f, 0.5f)));

    // Finger 88 still holds id 2, so the lowest free id is 1.
    auto c = feed(finger(SDL_FINGERDOWN, 99, 0.0f, 1.0f));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, 1) << "the freed id is taken again";

    // The mouse joins the two fingers still down, which makes three touches to cancel. They were
    // last at (0, 640), (0, 0) and (240, 0), so a location is enough to tell which one is meant.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    auto cancelled = tracker_.cancelAll();
    ASSERT_EQ(cancelled.size(), 3u);
    for (const auto& e : cancelled) EXPECT_EQ(e.phase, TouchPhase::CANCELLED);
    EXPECT_TRUE(cancelled[1].location.equals(Vec2(0, 0)));  // finger 1, at the bottom-left
    EXPECT_TRUE(tracker_.cancelAll().empty());
    // Cancelling forgets the fingers as well, so lifting one afterwards reports nothing.
    EXPECT_FALSE(feed(finger(SDL_FINGERUP, 88, 0, 0)));
}

}  // namespace
