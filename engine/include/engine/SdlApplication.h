#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/SdlInput.h"
#include "engine/Types.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Application;
class SdlRenderer;
class View;

// The desktop platform: one SDL window with its renderer, the event loop and the frame pacing.
//
// run() opens the window, gives the director a View whose frame follows the window and a renderer,
// calls the application's launch hook and then steps the director frame after frame until the
// window is closed (or the frame limit is reached). Minimising or hiding the window calls the
// application's background hook and restoring it the foreground hook; the mouse and fingers become
// touches for the TouchDispatcher, through the same entry tests use.
//
// The window may be resized, maximised or made fullscreen (F11, Alt+Enter) at any time: the View
// keeps the visible area chosen at launch and letterboxes it into the new size, so the running
// scene needs no rebuild. Other keys go to the KeyDispatcher.
//
// Offscreen mode uses SDL's offscreen video driver and the software renderer, so the whole game
// runs on a machine without a display; each frame then advances by exactly the animation interval
// with no sleeping, which makes screenshots repeatable.
class SdlApplication {
public:
    struct Options {
        std::string title = "Cash Clicker";
        // The window's class (WM_CLASS on X11), by which taskbars match it to its desktop entry.
        std::string windowClass = "cash-clicker";
        // A PNG for the window's icon; none when empty or unreadable (logged).
        std::string iconPath;
        int width = 960;
        int height = 640;
        bool resizable = true;
        // Desktop fullscreen from the start.
        bool fullscreen = false;
        // The smallest size a player can drag the window to (never more than the size asked for).
        int minWidth = 640;
        int minHeight = 400;
        bool offscreen = false;
        // Pace by the display's refresh instead of sleeping for the animation interval.
        bool vsync = false;
        // Stop after this many frames; 0 runs until the window is closed.
        long frames = 0;
        // Saved from the last frame before stopping (the frame limit, or closing the window).
        std::string screenshotPath;
        // Runs before each frame, after its events. Returning false ends the loop there, as
        // closing the window does; run() then returns the code given to setExitCode.
        std::function<bool(SdlApplication&)> beforeFrame;
    };

    using PointerHandler = std::function<void(const PointerEvent&)>;

    explicit SdlApplication(Options options);
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // Opens the window and its renderer and wires them to the director. False (logged) on failure.
    bool open();
    // Opens if needed and calls the application's launch hook; false when either fails.
    bool launch(Application& application);
    // launch(), then frames until the loop stops; closes the window. Returns the process exit code.
    int run(Application& application);
    // Detaches from the director and closes the window; run() does this when it returns.
    void close();

    // Runs the events waiting now. False once the loop should stop.
    bool pollEvents();
    // The frame function: the work queued for between frames, the events, the beforeFrame hook and
    // one director frame, with no sleeping or waiting. False once the loop should stop. The
    // desktop loop calls it through runFrame(); the browser calls it once per animation frame.
    bool frame();
    // One paced frame on the desktop: frame(), then a sleep for the rest of the animation
    // interval (or, in the background, until something happens). False once the loop should stop.
    bool runFrame();
    // Ends the loop after the current frame, as closing the window does.
    void requestQuit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }
    // What run() returns once the loop has ended (0 unless set).
    void setExitCode(int code) { exitCode_ = code; }
    int getExitCode() const { return exitCode_; }
    bool isInBackground() const { return inBackground_; }
    // What minimising and restoring the window do: the application's background hook (sound
    // paused, progress saved) and its foreground hook. Each runs once however often it is called;
    // the browser calls them from the page's own visibility events, which come while no frame runs.
    void enterBackground();
    void enterForeground();

    // Desktop fullscreen on or off; the view letterboxes the visible area into the new size.
    void setFullscreen(bool fullscreen);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    bool isFullscreen() const;

    // Whether the last open() failed because there is no display to open a window on (and no
    // --offscreen): SDL found no windowing system, or could only fall back to a headless driver.
    bool isDisplayMissing() const { return displayMissing_; }
    // The quick test before anything opens: no offscreen asked for, no video driver named in
    // SDL_VIDEODRIVER, and neither DISPLAY nor WAYLAND_DISPLAY set.
    static bool displayMissing(const Options& options);

    // Receives every pointer event in place of the touch dispatcher, which gets them otherwise.
    void setPointerHandler(PointerHandler handler) { pointerHandler_ = std::move(handler); }
    // Handles one SDL event as the loop does (also lets tests drive input through the real path).
    void handleEvent(const SDL_Event& event);

    // Saves the next frame drawn as a PNG.
    void requestScreenshot(const std::string& path);
    // Whether the screenshot asked for in the options was written.
    bool wasScreenshotSaved() const { return screenshotSaved_; }

    SdlRenderer* getRenderer() const { return renderer_.get(); }
    SDL_Window* getWindow() const { return window_; }
    View* getView() const { return view_; }
    long getFramesRun() const { return framesRun_; }

    // The application running now, or null.
    static SdlApplication* getInstance();

private:
    void updateFrameSize();
    void syncRendererWithView();
    void deliver(const PointerEvent& event);
    void updateStatsTitle(double seconds);

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    View* view_ = nullptr;  // retained while open
    Application* application_ = nullptr;
    SdlPointerTracker pointers_;
    PointerHandler pointerHandler_;
    bool videoStarted_ = false;
    bool displayMissing_ = false;
    bool quitRequested_ = false;
    // The window's size before it went fullscreen, given back when it leaves: without a window
    // manager nothing else tells the renderer the window is small again.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    bool inBackground_ = false;
    bool screenshotSaved_ = false;
    int exitCode_ = 0;
    long framesRun_ = 0;
    uint64_t lastTicks_ = 0;
    double statsSeconds_ = 0;
    long statsFrames_ = 0;
};

}  // namespace engine
