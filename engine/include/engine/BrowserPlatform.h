#pragma once

#include <functional>
#include <string>

namespace engine {

class SdlApplication;

// What only the browser has, beside the SDL backend it shares with the desktop: the frames come
// from the page's animation frame, the writable folder is a copy of the page's persistent storage
// that must be written back, and the page, not the window, says when the game is hidden.
// The page's side of all this is web/host.js.
namespace browser {

// Calls app.frame() once per animation frame until it returns false, then afterEnd once. Returns
// at once: the browser owns the loop. afterFrame runs after every frame that ran.
void runFrames(SdlApplication& app, std::function<void()> afterFrame, std::function<void()> afterEnd);
// How long the last frame function took, in milliseconds (what the page's benchmark reads).
double lastFrameMilliseconds();

// Keeps the writable folder in the page's storage: every write there asks for a copy back to
// storage after the frame (many writes of one frame make one copy). The page says beforehand
// whether that storage can be had at all; when it cannot, or a copy back fails, the reason becomes
// FileUtils' writable problem, so saves report it.
void keepWritableFolder();
// Copies the writable folder back to storage, when it has changed. atOnce: for a page being left,
// every request issued before this returns (no answer from storage is waited for first).
void flushWritableFolder(bool atOnce = false);

// The page in fullscreen, through the Fullscreen API. The browser allows it only shortly after a
// key press, click or touch; asked for otherwise, nothing happens.
void setFullscreen(bool fullscreen);
bool isFullscreen();

}  // namespace browser
}  // namespace engine
