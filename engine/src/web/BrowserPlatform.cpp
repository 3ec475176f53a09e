#include "engine/BrowserPlatform.h"

#include <emscripten.h>

#include "engine/FileUtils.h"
#include "engine/SdlApplication.h"

namespace engine::browser {

namespace {
struct Loop {
    SdlApplication* app = nullptr;
    std::function<void()> afterFrame;
    std::function<void()> afterEnd;
};
Loop loop;
bool writableChanged = false;
double lastFrameTime = 0;

void oneFrame() {
    if (!loop.app) return;
    const double start = emscripten_get_now();
    const bool goOn = loop.app->frame();
    lastFrameTime = emscripten_get_now() - start;
    if (!goOn) {
        emscripten_cancel_main_loop();
        flushWritableFolder();
        if (loop.afterEnd) loop.afterEnd();
        loop = Loop();
        return;
    }
    if (loop.afterFrame) loop.afterFrame();
    flushWritableFolder();
}
}  // namespace

void runFrames(SdlApplication& app, std::function<void()> afterFrame, std::function<void()> afterEnd) {
    loop.app = &app;
    loop.afterFrame = std::move(afterFrame);
    loop.afterEnd = std::move(afterEnd);
    // 0: the browser's own frame rate; false: return now rather than unwinding the stack.
    emscripten_set_main_loop(oneFrame, 0, false);
}

double lastFrameMilliseconds() {
    return lastFrameTime;
}

void keepWritableFolder() {
    FileUtils* files = FileUtils::getInstance();
    files->setWritableChangedHandler([] { writableChanged = true; });
    // The page loaded the folder from storage before the program started; it says how that went.
    EM_ASM({ ccall('cash_storage_result', null, ['string'], [Module.cashHost.storageProblem()]); });
}

void flushWritableFolder(bool atOnce) {
    if (!writableChanged) return;
    writableChanged = false;
    if (atOnce) {
        EM_ASM({ Module.cashHost.storeNow(); });
    } else {
        EM_ASM({ Module.cashHost.syncSaves(); });
    }
}

void setFullscreen(bool fullscreen) {
    EM_ASM({ Module.cashHost.setFullscreen(!!$0); }, fullscreen);
}

bool isFullscreen() {
    return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
}

}  // namespace engine::browser

// The page's calls into the game (web/host.js).
extern "C" {

// The copy back to storage has ended; an empty text when it worked, else why not.
EMSCRIPTEN_KEEPALIVE void cash_storage_result(const char* problem) {
    engine::FileUtils::getInstance()->setWritableProblem(problem ? problem : "");
}

// The page was hidden or is being left (another tab, minimised, closed, reloaded): no frames come
// now, so the background hook runs here and its save goes to storage at once.
EMSCRIPTEN_KEEPALIVE void cash_page_hidden() {
    if (engine::SdlApplication* app = engine::SdlApplication::getInstance()) app->enterBackground();
    engine::browser::flushWritableFolder(true);
}

EMSCRIPTEN_KEEPALIVE void cash_page_shown() {
    if (engine::SdlApplication* app = engine::SdlApplication::getInstance()) app->enterForeground();
}
}
