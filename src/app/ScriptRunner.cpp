#include "app/ScriptRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SdlApplication.h"
#include "engine/SdlRenderer.h"
#include "engine/TouchDispatcher.h"
#include "model/Counter.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "screens/AchievementLayer.h"
#include "screens/ConversionLayer.h"
#include "screens/GUILayer.h"
#include "screens/GameScene.h"
#include "screens/HomeScene.h"
#include "screens/KeysLayer.h"
#include "screens/MenuLayer.h"
#include "screens/OptionLayer.h"
#include "screens/SettingsLayer.h"
#include "screens/StatisticsLayer.h"
#include "screens/UpgradeLayer.h"
#include "screens/WelcomeBackPopUp.h"

namespace {

using Kind = ScriptCommand::Kind;

// Scripted touches are the mouse's: the window gives the mouse touch id 0.
constexpr int TOUCH_ID = 0;
// More frames than any run will see, so a huge wait cannot overflow the count.
constexpr double MAX_FRAMES = 1e15;

engine::TouchDispatcher* touches() {
    return engine::TouchDispatcher::getInstance();
}

void collectTexts(engine::Node* node, std::vector<std::string>& out, bool hiddenToo = false) {
    if (!node || (!hiddenToo && !node->isVisible())) return;
    if (auto* label = dynamic_cast<engine::Label*>(node)) out.push_back(label->getString());
    for (engine::Node* child : node->getChildren()) collectTexts(child, out, hiddenToo);
}

bool isWithin(const engine::Node* node, const engine::Node* root) {
    for (; node && root; node = node->getParent())
        if (node == root) return true;
    return false;
}

template <class T>
T* childOf(engine::Node* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

std::string compareText(ScriptCommand::Compare compare) {
    return compare == ScriptCommand::Compare::AT_LEAST  ? ">="
           : compare == ScriptCommand::Compare::AT_MOST ? "<="
                                                        : "==";
}

bool holds(const BigNumber* value, const ScriptCommand& command) {
    BigNumber* wanted = BigNumber::create();
    wanted->initialize(command.text.c_str());
    const int order = value ? value->compare(wanted) : -1;
    return command.compare == ScriptCommand::Compare::AT_LEAST  ? order >= 0
           : command.compare == ScriptCommand::Compare::AT_MOST ? order <= 0
                                                                : order == 0;
}

BigNumber* statOf(const std::string& name) {
    Counter* counter = GameModel::getInstance()->getCounter();
    if (!counter) return nullptr;
    if (name == "touches") return counter->getTouchNumbers();
    if (name == "total-money") return counter->getTotalMoney();
    return counter->getTouchMoney();
}

// A label shows the text when its whole text, or one of its lines, is that text, blanks at either
// end aside (the script's text has none there, and captions often end in one).
bool shows(const std::string& labelText, const std::string& text) {
    if (trimBlanks(labelText) == text) return true;
    size_t start = 0;
    // For "Cash \n10" the loop tries "Cash" and then "10". When no line break is left, end is the
    // text's size, so start goes one past it and the loop ends; <= lets an empty last line be
    // tried too.
    while (start <= labelText.size()) {
        size_t end = labelText.find('\n', start);
        if (end == std::string::npos) end = labelText.size();
        if (trimBlanks(labelText.substr(start, end - start)) == text) return true;
        start = end + 1;
    }
    return false;
}

// Line breaks and tabs written out, so a label's text stays on one line of the message.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// The array from toString is copied and then released here. A missing number is reported as
// "nothing".
std::string digitsOf(const BigNumber* number) {
    if (!number) return "nothing";
    char* digits = number->toString();
    std::string text = digits ? digits : "";
    delete[] digits;
    return text;
}

// The first two names must match the words parseLine accepts for expect-scene, as the two are
// compared as strings. With no scene running both casts give null and the last line answers.
const char* sceneName() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (dynamic_cast<HomeScene*>(scene)) return "home";
    if (dynamic_cast<GameScene*>(scene)) return "game";
    return scene ? "another scene" : "no scene";
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, bool offscreen, std::FILE* err)
    : script_(std::move(script)), offscreen_(offscreen), err_(err) {}

// Seconds from an arbitrary start, so only differences between two calls mean anything.
double ScriptRunner::now() const {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Each member stands for one kind of unfinished work. waitUntil_ is negative when no timed wait is
// on, since 0 is a possible time.
bool ScriptRunner::busy() const {
    return releasePending_ || keyUpPending_ || drag_ || waitFrames_ > 0 || waitUntil_ >= 0 || shot_;
}

std::vector<std::string> ScriptRunner::visibleTexts() {
    std::vector<std::string> texts;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    collectTexts(scene, texts);
    // Achievement notices stack, only the newest drawn; those under it count as shown too.
    if (auto* game = dynamic_cast<GameScene*>(scene); game && game->getGuiLayer()) {
        engine::Array* notices = game->getGuiLayer()->getNotiBoards();
        for (size_t i = 0; notices && i + 1 < notices->count(); ++i)
            collectTexts(notices->getObjectAtIndex<engine::Node>(i), texts, true);
    }
    return texts;
}

std::string ScriptRunner::topBoard() {
    engine::Node* modal = engine::TouchDispatcher::getInstance()->getShownModal();
    auto* game = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    if (!modal || !game) return "none";
    if (isWithin(modal, childOf<WelcomeBackPopUp>(game))) return "welcome";
    if (SettingsLayer* settings = childOf<SettingsLayer>(game); isWithin(modal, settings))
        return isWithin(modal, settings->getConfirmPopUp()) ? "popup" : "settings";
    if (isWithin(modal, childOf<KeysLayer>(game))) return "keys";
    if (UpgradeLayer* upgrade = game->getUpgradeLayer(); isWithin(modal, upgrade))
        return isWithin(modal, upgrade->getPopUp()) ? "popup" : "upgrade";
    if (AchievementLayer* achievements = game->getAchievementLayer(); isWithin(modal, achievements))
        return isWithin(modal, achievements->getPopUp()) ? "popup" : "achievements";
    if (isWithin(modal, game->getMenuLayer())) return "pause";
    if (isWithin(modal, game->getStatisticsLayer())) return "statistics";
    if (isWithin(modal, game->getOptionLayer())) return "options";
    if (isWithin(modal, game->getConversionLayer())) return "legend";
    return "another board";
}

// Returns false once the script has stopped, and on each later call. Running out of commands is no
// stop: the result stays true, so a script without quit leaves the game running.
bool ScriptRunner::beforeFrame(engine::SdlApplication& app) {
    if (stopped_) return false;
    if (shot_) {
        // The frame that drew it has ended; a picture that could not be written is a failure.
        const ScriptCommand* shot = shot_;
        // Cleared at once so that the same picture is not judged again on the next frame.
        shot_ = nullptr;
        engine::SdlRenderer* renderer = app.getRenderer();
        if (!renderer || !renderer->lastScreenshotSaved()) {
            std::fprintf(err_, "%s:%d: could not save the screenshot %s\n", script_.name.c_str(), shot->line,
                         shot->text.c_str());
            app.setExitCode(1);
            stopped_ = true;
            return false;
        }
    }
    // When the open work ends here, the next command starts in the same call: a tap's release and
    // the following press can come before the same frame.
    if (carryOn(app)) return true;
    while (next_ < script_.commands.size()) {
        // next_ moves on before the command starts, so next_ - 1 is the last command begun;
        // finish() relies on that.
        const ScriptCommand& command = script_.commands[next_++];
        const Step step = start(command, app);
        if (step == Step::STOP) {
            stopped_ = true;
            return false;
        }
        if (step == Step::NEXT_FRAME) return true;
    }
    return true;
}

// Returns true while a drag or wait still needs frames. A pending release or key-up is sent right
// away and does not hold the script back.
bool ScriptRunner::carryOn(engine::SdlApplication& app) {
    if (releasePending_) {
        releasePending_ = false;
        touches()->dispatchTouch(engine::TouchPhase::ENDED, TOUCH_ID, releaseAt_);
    }
    if (keyUpPending_) {
        // pushKey reads the command through keyUpPending_, so the pointer is cleared only
        // afterwards.
        pushKey(app, false);
        keyUpPending_ = nullptr;
    }
    if (drag_) {
        ++dragFrame_;
        // Stays 1 for a drag of 0 seconds on the clock, which therefore ends on the frame after
        // its press.
        double t = 1;
        if (offscreen_) {
            // A drag of 30 frames is halfway at frame 15 and reaches 1 at frame 30.
            t = dragFrames_ > 0 ? double(dragFrame_) / double(dragFrames_) : 1;
        } else if (drag_->seconds > 0) {
            t = (now() - dragStart_) / drag_->seconds;
        }
        t = std::clamp(t, 0.0, 1.0);
        const engine::Vec2 from(drag_->x, drag_->y), to(drag_->x2, drag_->y2);
        const engine::Vec2 at = from + (to - from) * float(t);
        // Sent on the last frame too, so the finger has moved to the end point before it is lifted
        // there.
        touches()->dispatchTouch(engine::TouchPhase::MOVED, TOUCH_ID, at);
        if (t < 1) return true;
        touches()->dispatchTouch(engine::TouchPhase::ENDED, TOUCH_ID, to);
        drag_ = nullptr;
    }
    // A wait of 3 frames counts down to 2, 1 and 0 on the next three calls, and the third lets the
    // following command start.
    if (waitFrames_ > 0 && --waitFrames_ > 0) return true;
    if (waitUntil_ >= 0) {
        if (now() < waitUntil_) return true;
        waitUntil_ = -1;
    }
    return false;
}

ScriptRunner::Step ScriptRunner::start(const ScriptCommand& command, engine::SdlApplication& app) {
    const double interval = std::max(1e-6, engine::Director::getInstance()->getAnimationInterval());
    auto framesFor = [interval](double seconds) {
        return long(std::min(MAX_FRAMES, std::round(seconds / interval)));
    };
    const engine::Vec2 point(command.x, command.y);
    switch (command.kind) {
        case Kind::TAP:
            touches()->dispatchTouch(engine::TouchPhase::BEGAN, TOUCH_ID, point);
            releasePending_ = true;
            releaseAt_ = point;
            return Step::NEXT_FRAME;
        case Kind::PRESS:
            touches()->dispatchTouch(engine::TouchPhase::BEGAN, TOUCH_ID, point);
            return Step::NEXT;
        case Kind::MOVE:
            touches()->dispatchTouch(engine::TouchPhase::MOVED, TOUCH_ID, point);
            return Step::NEXT;
        case Kind::RELEASE:
            touches()->dispatchTouch(engine::TouchPhase::ENDED, TOUCH_ID, point);
            return Step::NEXT;
        case Kind::DRAG:
            touches()->dispatchTouch(engine::TouchPhase::BEGAN, TOUCH_ID, point);
            drag_ = &command;
            dragFrame_ = 0;
            // At least one frame between the press and the release, as a hand would take.
            dragFrames_ = std::max(1L, framesFor(command.seconds));
            dragStart_ = now();
            return Step::NEXT_FRAME;
        case Kind::WAIT:
            if (command.seconds <= 0) return Step::NEXT;
            if (offscreen_) {
                waitFrames_ = framesFor(command.seconds);
                if (waitFrames_ <= 0) return Step::NEXT;
            } else {
                waitUntil_ = now() + command.seconds;
            }
            return Step::NEXT_FRAME;
        case Kind::KEY:
            keyUpPending_ = &command;
            pushKey(app, true);
            return Step::NEXT_FRAME;
        case Kind::RESIZE:
            if (app.getWindow()) SDL_SetWindowSize(app.getWindow(), command.width, command.height);
            // The window's size events are handled at the start of the next frame.
            return Step::NEXT_FRAME;
        case Kind::SCREENSHOT:
            app.requestScreenshot(command.text);
            shot_ = &command;
            return Step::NEXT_FRAME;
        case Kind::EXPECT_TEXT: {
            const std::vector<std::string> texts = visibleTexts();
            for (const std::string& text : texts)
                if (shows(text, command.text)) return Step::NEXT;
            std::string saw;
            for (const std::string& text : texts) saw += (saw.empty() ? "" : ", ") + quoted(text);
            failExpectation(command, "text " + quoted(command.text), saw.empty() ? "no text" : saw);
            app.setExitCode(1);
            return Step::STOP;
        }
        case Kind::EXPECT_NO_TEXT: {
            for (const std::string& text : visibleTexts()) {
                if (!shows(text, command.text)) continue;
                failExpectation(command, "no text " + quoted(command.text), quoted(text));
                app.setExitCode(1);
                return Step::STOP;
            }
            return Step::NEXT;
        }
        case Kind::EXPECT_MONEY:
        case Kind::EXPECT_STAT: {
            const bool money = command.kind == Kind::EXPECT_MONEY;
            BigNumber* value = money ? GameModel::getInstance()->getScore() : statOf(command.stat);
            if (holds(value, command)) return Step::NEXT;
            failExpectation(command,
                            (money ? std::string("money") : command.stat) + " " +
                                compareText(command.compare) + " " + command.text,
                            digitsOf(value));
            app.setExitCode(1);
            return Step::STOP;
        }
        case Kind::EXPECT_BOARD: {
            const std::string board = topBoard();
            if (board == command.text) return Step::NEXT;
            failExpectation(command, "board " + command.text, board);
            app.setExitCode(1);
            return Step::STOP;
        }
        case Kind::EXPECT_SCENE: {
            const std::string scene = sceneName();
            if (scene == command.text) return Step::NEXT;
            failExpectation(command, "scene " + command.text, scene);
            app.setExitCode(1);
            return Step::STOP;
        }
        case Kind::QUIT:
            app.setExitCode(0);
            return Step::STOP;
    }
    return Step::NEXT;
}

// Only writes the message; the caller sets the exit code and stops the script.
void ScriptRunner::failExpectation(const ScriptCommand& command, const std::string& expected,
                                   const std::string& saw) {
    std::fprintf(err_, "%s:%d: expected %s, saw %s\n", script_.name.c_str(), command.line, expected.c_str(),
                 saw.c_str());
}

// Needs keyUpPending_ to be set, for the key-down as well as the key-up.
void ScriptRunner::pushKey(engine::SdlApplication& app, bool down) {
    const ScriptCommand& command = *keyUpPending_;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.timestamp = SDL_GetTicks();
    event.key.windowID = app.getWindow() ? SDL_GetWindowID(app.getWindow()) : 0;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = 0;
    event.key.keysym.sym = command.key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(command.key);
    event.key.keysym.mod = Uint16(command.modifiers);
    // The event joins SDL's queue, so the game sees it when it next reads its events, not during
    // this call.
    SDL_PushEvent(&event);
}

// Turns a clean exit into 1 when the game ended with commands still to play. A script that stopped
// by itself, and a code that is already a failure, are passed through.
int ScriptRunner::finish(int code) {
    if (stopped_ || isDone() || code != 0) return code;
    // Names the last command begun: with next_ at 3 that is index 2. If none was begun, the first
    // command is named.
    const size_t index = std::min(next_ > 0 ? next_ - 1 : 0, script_.commands.size() - 1);
    std::fprintf(err_, "%s:%d: the game stopped before the script's end\n", script_.name.c_str(),
                 script_.commands[index].line);
    return 1;
}
