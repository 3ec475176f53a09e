// The browser's entry. The page (web/host.js) has loaded the save folder from storage and made sure
// no other tab plays on it before this runs; the game then starts as on the desktop, with its
// frames driven by the page's animation frame, and the page can play scripts on it.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/BrowserServices.h"
#include "app/SceneMakers.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/Array.h"
#include "engine/AudioPlayer.h"
#include "engine/BrowserPlatform.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/SdlApplication.h"
#include "engine/SdlAudioPlayer.h"
#include "engine/View.h"
#include "model/Character.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "screens/HomeScene.h"

namespace {

AppDelegate* delegate = nullptr;
engine::SdlApplication* application = nullptr;
bool titleDrawn = false;

// A script the page asked for, and the text its failures are written to.
struct PageScript {
    int id = 0;
    char* errors = nullptr;
    size_t errorsSize = 0;
    std::FILE* err = nullptr;
    std::unique_ptr<ScriptRunner> runner;
};
std::unique_ptr<PageScript> script;

void tellScriptEnded(int id, bool passed, const std::string& message) {
    EM_ASM({ Module.cashHost.scriptEnded($0, !!$1, UTF8ToString($2)); }, id, passed, message.c_str());
}

void endScript(bool passed) {
    std::fclose(script->err);
    std::string message(script->errors ? script->errors : "", script->errorsSize);
    std::free(script->errors);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    const int id = script->id;
    script.reset();
    tellScriptEnded(id, passed, message);
}

bool beforeFrame(engine::SdlApplication& app) {
    if (!script) return true;
    if (script->runner->beforeFrame(app)) {
        if (script->runner->isDone()) endScript(true);
        return true;
    }
    // quit ends the game, as closing the window does; a failed expectation ends only the script.
    const bool quit = app.getExitCode() == 0;
    endScript(quit);
    if (quit) return false;
    app.setExitCode(0);
    return true;
}

// For the page's benchmark: coins kept in flight, and the frame function's time added up.
int coinsKept = 0;
double framesTime = 0;
long framesTimed = 0;

void keepCoins() {
    GameModel* model = GameModel::getInstance();
    Character* payer = model->getCharacter(8);
    if (!payer || !model->getCoins()) return;
    while (int(model->getCoins()->count()) < coinsKept) model->createCoins(payer->getDps(), 8);
}

void afterFrame() {
    framesTime += engine::browser::lastFrameMilliseconds();
    ++framesTimed;
    if (coinsKept > 0) keepCoins();
    if (titleDrawn) return;
    if (!dynamic_cast<HomeScene*>(engine::Director::getInstance()->getRunningScene())) return;
    titleDrawn = true;
    EM_ASM({ Module.cashHost.titleDrawn(JSON.parse(UTF8ToString($0))); }, languageArtShown().c_str());
}

void afterEnd() {
    delegate->applicationWillTerminate();
    engine::browser::flushWritableFolder(true);
    EM_ASM({ Module.cashHost.gameEnded(); });
}

std::string captionOf(engine::Node* node) {
    if (!node) return {};
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
    for (engine::Node* child : node->getChildren()) {
        std::string text = captionOf(child);
        if (!text.empty()) return text;
    }
    return {};
}

std::string jsonText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out;
}

// Every enabled button showing on the scene, as a rectangle of the canvas's pixels.
void collectButtons(engine::Node* node, const engine::View& view, std::string& out) {
    if (!node || !node->isVisible()) return;
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    if (item && item->isEnabled() && node->getParent()) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 a = view.convertPointToPixel(node->getParent()->convertToWorldSpace(box.origin));
        const engine::Vec2 b = view.convertPointToPixel(node->getParent()->convertToWorldSpace(
            box.origin + engine::Vec2(box.size.width, box.size.height)));
        char entry[160];
        std::snprintf(entry, sizeof entry, "%s{\"x\":%.1f,\"y\":%.1f,\"width\":%.1f,\"height\":%.1f,",
                      out.size() > 1 ? "," : "", std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y));
        out += entry;
        auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
        // Its caption, if it has one, so a test can press "Export" by name.
        out += "\"text\":\"" + jsonText(captionOf(sprite ? sprite->getNormalImage() : nullptr)) + "\"}";
    }
    for (engine::Node* child : node->getChildren()) collectButtons(child, view, out);
}

}  // namespace

extern "C" {

// The buttons a player can press now, as JSON: what the page's tests tap and check for fit.
EMSCRIPTEN_KEEPALIVE const char* cash_buttons() {
    static std::string json;
    json = "[";
    engine::Director* director = engine::Director::getInstance();
    if (director->getView()) collectButtons(director->getRunningScene(), *director->getView(), json);
    json += "]";
    return json.c_str();
}

// The money held, in decimal digits.
EMSCRIPTEN_KEEPALIVE const char* cash_money() {
    static std::string digits;
    BigNumber* score = GameModel::getInstance()->getScore();
    char* text = score ? score->toString() : nullptr;
    digits = text ? text : "";
    delete[] text;
    return digits.c_str();
}

// Where a point of the 960 x 640 design area is on the canvas, in its pixels, as JSON.
EMSCRIPTEN_KEEPALIVE const char* cash_design_point(float x, float y) {
    static std::string json;
    const engine::View* view = engine::Director::getInstance()->getView();
    const engine::Vec2 point = engine::Vec2(x, y) + GameModel::getInstance()->getVectorMove();
    const engine::Vec2 pixel = view ? view->convertPointToPixel(point) : engine::Vec2();
    char text[80];
    std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f}", pixel.x, pixel.y);
    json = text;
    return json.c_str();
}

// Keeps this many coins in flight from now on (0: as the game throws them), and starts the
// frame function's timing afresh.
EMSCRIPTEN_KEEPALIVE void cash_bench_coins(int count) {
    coinsKept = std::max(0, count);
    framesTime = 0;
    framesTimed = 0;
}

// The frame function's mean time in milliseconds since cash_bench_coins, and how many frames.
EMSCRIPTEN_KEEPALIVE const char* cash_bench_frames() {
    static std::string json;
    char text[96];
    std::snprintf(text, sizeof text, "{\"frames\":%ld,\"meanMs\":%.4f}", framesTimed,
                  framesTimed > 0 ? framesTime / double(framesTimed) : 0.0);
    json = text;
    return json.c_str();
}

// Plays a script of the --script language; the page hears the outcome through scriptEnded(id, ...).
EMSCRIPTEN_KEEPALIVE void cash_run_script(int id, const char* text) {
    if (script) {
        tellScriptEnded(id, false, "another script is still playing");
        return;
    }
    ScriptParse parsed = parseScript(text ? text : "", "script");
    if (!parsed.ok()) {
        tellScriptEnded(id, false, parsed.error);
        return;
    }
    auto next = std::make_unique<PageScript>();
    next->id = id;
    next->err = open_memstream(&next->errors, &next->errorsSize);
    if (!next->err) {
        tellScriptEnded(id, false, "no memory for the script's messages");
        return;
    }
    // Real time, as in a window: the page's frames come when the browser draws.
    next->runner = std::make_unique<ScriptRunner>(std::move(parsed.script), false, next->err);
    script = std::move(next);
}
}

int main() {
    // Emscripten starts with a umask of 0777, which would make every save unreadable to itself.
    umask(022);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot("/resources");
    files->setWritablePath("/save");
    engine::browser::keepWritableFolder();

    // The page's audio starts suspended; SDL resumes it at the first touch, click or key.
    if (std::unique_ptr<engine::SdlAudioPlayer> player = engine::SdlAudioPlayer::create())
        engine::AudioPlayer::setInstance(std::move(player));

    installBrowserServices();
    installLanguageArtFetch();
    installSceneMakers();
    engine::SdlApplication::Options options;
    // The canvas fills the page, whatever its size; the page keeps it so as it changes.
    // (The canvas, not the window: the page keeps it clear of notches and rounded corners.)
    options.width = EM_ASM_INT({ return Module.canvas.clientWidth || window.innerWidth; });
    options.height = EM_ASM_INT({ return Module.canvas.clientHeight || window.innerHeight; });
    options.minWidth = 1;
    options.minHeight = 1;
    options.beforeFrame = beforeFrame;
    delegate = new AppDelegate();
    application = new engine::SdlApplication(options);
    if (!application->launch(*delegate)) {
        EM_ASM({ Module.cashHost.failed('The game could not start.'); });
        return 1;
    }
    engine::browser::runFrames(*application, afterFrame, afterEnd);
    return 0;
}
