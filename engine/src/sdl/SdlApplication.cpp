#include "engine/SdlApplication.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Application.h"
#ifdef __EMSCRIPTEN__
#include "engine/BrowserPlatform.h"
#endif
#include "engine/Director.h"
#include "engine/Keyboard.h"
#include "engine/Log.h"
#include "engine/Screenshot.h"
#include "engine/SdlRenderer.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"

namespace engine {

namespace {
SdlApplication* current = nullptr;
// A frame longer than this (a debugger stop, a dragged window) counts as this long, so timers
// and physics do not leap.
constexpr double MAX_FRAME_SECONDS = 0.25;
#ifdef __EMSCRIPTEN__
constexpr bool IN_BROWSER = true;
#else
constexpr bool IN_BROWSER = false;
#endif
}  // namespace

SdlApplication* SdlApplication::getInstance() {
    return current;
}

SdlApplication::SdlApplication(Options options) : options_(std::move(options)) {
    current = this;
}

SdlApplication::~SdlApplication() {
    close();
    // A newer application may have taken the place meanwhile, and it must stay registered.
    if (current == this) current = nullptr;
}

namespace {
// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

bool SdlApplication::displayMissing(const Options& options) {
    // The page's canvas is always there.
    if (IN_BROWSER || options.offscreen || envSet("SDL_VIDEODRIVER")) return false;
    return !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY");
}

bool SdlApplication::open() {
    if (window_) return true;
    displayMissing_ = false;
    // The caller says what to do without a display; SDL's own fallback would run headless unseen.
    if (displayMissing(options_)) {
        displayMissing_ = true;
        return false;
    }
    if (options_.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The offscreen frame buffer is plain memory; without this SDL loads a whole OpenGL stack for it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else if (!IN_BROWSER && !envSet("SDL_VIDEODRIVER") && !envSet("WAYLAND_DISPLAY")) {
        // Only an X display is named; probing for Wayland would only print its own complaint.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // Fingers arrive as finger events; the mouse must not pose as a finger too.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Named by us, not after whatever the program file is called. SDL's X11 driver reads this
    // from the environment only; a class the user set there wins.
    if (!options_.windowClass.empty()) ::setenv("SDL_VIDEO_X11_WMCLASS", options_.windowClass.c_str(), 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (options_.offscreen) {
            log("SdlApplication: cannot start video: %s", SDL_GetError());
        } else {
            displayMissing_ = true;
        }
        return false;
    }
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headlessDriver =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (headlessDriver && !options_.offscreen && !envSet("SDL_VIDEODRIVER")) {
        displayMissing_ = true;
        close();
        return false;
    }

    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = std::max(1, options_.width), height = std::max(1, options_.height);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        log("SdlApplication: cannot open a window: %s", SDL_GetError());
        close();
        return false;
    }
    if (!options_.iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(options_.iconPath.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        } else {
            log("SdlApplication: no window icon from %s: %s", options_.iconPath.c_str(), IMG_GetError());
        }
    }
    if (options_.resizable)
        SDL_SetWindowMinimumSize(window_, std::max(1, std::min(options_.minWidth, width)),
                                 std::max(1, std::min(options_.minHeight, height)));
    bool headless = options_.offscreen || headlessDriver;
    if (!headless) {
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    }
    // The software renderer works everywhere, including on the offscreen driver's frame buffer.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        log("SdlApplication: cannot create a renderer: %s", SDL_GetError());
        close();
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && !(info.flags & SDL_RENDERER_PRESENTVSYNC))
        options_.vsync = false;
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    log("SdlApplication: %s video, %s renderer%s", driver ? driver : "unknown",
        info.name ? info.name : "unknown", options_.vsync ? " with vsync" : "");

    Director* director = Director::getInstance();
    View* view = director->getView();
    if (!view) {
        view = View::create(options_.title);
        director->setView(view);
    }
    view->retain();
    view_ = view;
    updateFrameSize();
    director->setRenderer(renderer_.get());
    lastTicks_ = SDL_GetPerformanceCounter();
    return true;
}

// Works from any stage of open() and may be called twice, because each step checks its member and
// clears it. The order is the reverse of opening: what uses a thing goes before the thing itself.
void SdlApplication::close() {
    // The director must not keep a pointer to the renderer about to be deleted, but one that
    // somebody else has set is left alone. The hasInstance check avoids creating a director just
    // for this.
    if (Director::hasInstance() && renderer_ && Director::getInstance()->getRenderer() == renderer_.get())
        Director::getInstance()->setRenderer(nullptr);
    // Our renderer first: it tells the textures it uploaded that the SDL renderer is going.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (view_) view_->release();
    view_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

bool SdlApplication::launch(Application& application) {
    if (!open()) return false;
    application_ = &application;
    if (!application.applicationDidFinishLaunching()) {
        log("SdlApplication: the application did not start");
        application_ = nullptr;
        return false;
    }
    // Restarted so that the time spent in applicationDidFinishLaunching does not count towards the
    // first frame.
    lastTicks_ = SDL_GetPerformanceCounter();
    return true;
}

int SdlApplication::run(Application& application) {
    bool launched = launch(application);
    if (launched) {
        while (runFrame()) {
        }
    }
    application_ = nullptr;
    close();
    // A failed launch gives 1; otherwise the result is exitCode_.
    return launched ? exitCode_ : 1;
}

void SdlApplication::updateFrameSize() {
    if (!sdlRenderer_ || !view_) return;
    int w = 0, h = 0;
    // The size is taken in output pixels, which can outnumber window units on a high-density
    // display. An empty size is ignored, so the view keeps its last usable frame.
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (view_->getFrameSize() != Size(float(w), float(h))) view_->setFrameSize(Size(float(w), float(h)));
}

void SdlApplication::syncRendererWithView() {
    if (renderer_ && view_)
        renderer_->setPointScale(view_->getScale(), view_->getVisibleOrigin(), view_->getViewportOffset());
}

void SdlApplication::setFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == isFullscreen()) return;
#ifdef __EMSCRIPTEN__
    // The page goes fullscreen, not the canvas: it keeps filling the page, which SDL follows.
    browser::setFullscreen(fullscreen);
    return;
#endif
    if (fullscreen) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("SdlApplication: cannot %s fullscreen: %s", fullscreen ? "enter" : "leave", SDL_GetError());
        return;
    }
    if (!fullscreen && windowedWidth_ > 0 && windowedHeight_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    // The size event follows; the next frame must not be drawn at the old size meanwhile.
    updateFrameSize();
}

bool SdlApplication::isFullscreen() const {
#ifdef __EMSCRIPTEN__
    return browser::isFullscreen();
#endif
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SdlApplication::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    return !quitRequested_;
}

void SdlApplication::deliver(const PointerEvent& event) {
    // An installed handler replaces the touch dispatcher; the event does not reach both.
    if (pointerHandler_) {
        pointerHandler_(event);
        return;
    }
    TouchDispatcher::getInstance()->dispatchTouch(event.phase, event.id, event.location);
}

void SdlApplication::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            return;
        case SDL_APP_TERMINATING:
            // In the browser this is the page's beforeunload: the page may live on for frames, or
            // stay, and ending the game there would leave it dead. Its being hidden saves instead.
            if (!IN_BROWSER) quitRequested_ = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            return;
        case SDL_KEYDOWN:
            // Ctrl+Q quits as closing the window does, as desktop programs do.
            if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL) != 0) {
                quitRequested_ = true;
                return;
            }
            if (auto key = convertKey(event)) {
                const bool fullscreenKey = key->key == Key::F11 || (key->key == Key::ENTER && key->alt);
                if (fullscreenKey) {
                    if (!key->repeat) toggleFullscreen();
                } else {
                    KeyDispatcher::getInstance()->dispatch(*key);
                }
            }
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A button released outside our window never reaches us.
                    for (const PointerEvent& cancelled : pointers_.cancelAll()) deliver(cancelled);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quitRequested_ = true;
                    break;
                default:
                    break;
            }
            return;
        default:
            break;
    }
    if (!view_) return;
    float ratio = 1;
    if (window_ && view_->getFrameSize().width > 0) {
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        if (windowWidth > 0) ratio = view_->getFrameSize().width / float(windowWidth);
    }
    if (auto wheel = convertWheel(event, *view_, ratio)) {
        TouchDispatcher::getInstance()->dispatchWheel(wheel->location, wheel->steps);
        return;
    }
    if (auto pointer = pointers_.convert(event, *view_, ratio)) deliver(*pointer);
}

// Several window events can lead here for one change, such as minimised and then hidden; the flag
// makes the application hear of it once. Pointers are cancelled first, so held touches have ended
// by the time it is told.
void SdlApplication::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    for (const PointerEvent& cancelled : pointers_.cancelAll()) deliver(cancelled);
    if (application_) application_->applicationDidEnterBackground();
}

void SdlApplication::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    // The time spent away is not one long frame.
    lastTicks_ = SDL_GetPerformanceCounter();
    if (application_) application_->applicationWillEnterForeground();
}

void SdlApplication::requestScreenshot(const std::string& path) {
    if (renderer_) renderer_->requestScreenshot(path);
}

bool SdlApplication::frame() {
    if (!renderer_) return false;
    Director* director = Director::getInstance();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const double interval = std::max(0.0, director->getAnimationInterval());

    pollEvents();
    if (!quitRequested_ && options_.beforeFrame && !options_.beforeFrame(*this)) quitRequested_ = true;
    if (quitRequested_) {
        // Closing the window still leaves the picture that was on screen, drawn again as it was.
        if (!options_.screenshotPath.empty() && !screenshotSaved_ && framesRun_ > 0) {
            syncRendererWithView();
            screenshotSaved_ = captureScreenshot(options_.screenshotPath);
        }
        return false;
    }

    double dt = interval;
    if (!options_.offscreen) {
        dt = double(frameStart - lastTicks_) / double(frequency);
        dt = std::clamp(dt, 0.0, MAX_FRAME_SECONDS);
    }
    lastTicks_ = frameStart;

    bool lastFrame = options_.frames > 0 && framesRun_ + 1 >= options_.frames;
    if (lastFrame && !options_.screenshotPath.empty()) renderer_->requestScreenshot(options_.screenshotPath);
    syncRendererWithView();
    director->stepFrame(float(dt));
    ++framesRun_;
    if (lastFrame && !options_.screenshotPath.empty()) screenshotSaved_ = renderer_->lastScreenshotSaved();
    if (director->isDisplayStats()) updateStatsTitle(dt);
    if (lastFrame) {
        quitRequested_ = true;
        return false;
    }
    return true;
}

bool SdlApplication::runFrame() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    if (!frame()) return false;
    if (options_.offscreen) return true;
    if (inBackground_) {
        // Nothing to show; sleep until something happens instead of spinning.
        SDL_WaitEventTimeout(nullptr, 100);
        return true;
    }
    const double interval = std::max(0.0, Director::getInstance()->getAnimationInterval());
    if (!options_.vsync) {
        double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(frequency);
        if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
    }
    return true;
}

void SdlApplication::updateStatsTitle(double seconds) {
    statsSeconds_ += seconds;
    ++statsFrames_;
    // The title changes once at least a second has gathered, showing the average over that
    // stretch: 61 frames in 1.01 seconds show as 60 fps.
    if (statsSeconds_ < 1 || !window_) return;
    char title[256];
    std::snprintf(title, sizeof title, "%s - %.0f fps", options_.title.c_str(),
                  double(statsFrames_) / statsSeconds_);
    SDL_SetWindowTitle(window_, title);
    statsSeconds_ = 0;
    statsFrames_ = 0;
}

}  // namespace engine
