#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/Types.h"

namespace engine {
class Node;
class SdlApplication;
}  // namespace engine

// Plays a parsed script on the running program, a few commands before each frame.
//
// Touches go to the touch dispatcher, the entry the window's mouse uses; keys and resizes become
// real SDL events and window changes, so the game meets them on its usual paths. Time is counted
// in frames of the animation interval offscreen (so runs repeat exactly) and in real time in a
// window.
class ScriptRunner {
public:
    // `offscreen`: count time in frames. Failed expectations are written to `err`.
    ScriptRunner(Script script, bool offscreen, std::FILE* err = stderr);

    // The per-frame hook: runs what is due before this frame. False stops the program, with the
    // exit code set on the application (0 for quit, 1 for a failed expectation).
    bool beforeFrame(engine::SdlApplication& app);

    // Called when the loop has ended with `code`: a script cut short (the frame limit, the window
    // closed) is reported and turns success into 1. Returns the program's exit code.
    int finish(int code);

    // Every command has run (or quit was reached).
    bool isDone() const { return next_ >= script_.commands.size() && !busy(); }

    // The texts of every label that shows on the running scene, front-most last.
    static std::vector<std::string> visibleTexts();
    // The board or pop-up on top, as expect-board names it: the front-most one that takes the
    // touches ("none" when nothing does).
    static std::string topBoard();

private:
    enum class Step { NEXT, NEXT_FRAME, STOP };

    bool busy() const;
    // Runs one command; NEXT_FRAME when it needs the frame to happen before the next command.
    Step start(const ScriptCommand& command, engine::SdlApplication& app);
    // Goes on with a tap, drag or wait that spans frames; true while it still does.
    bool carryOn(engine::SdlApplication& app);
    void failExpectation(const ScriptCommand& command, const std::string& expected, const std::string& saw);
    void pushKey(engine::SdlApplication& app, bool down);
    double now() const;

    Script script_;
    bool offscreen_;
    std::FILE* err_;
    size_t next_ = 0;
    bool stopped_ = false;

    // A tap lifts its finger in the next frame; a key comes up in the next frame.
    bool releasePending_ = false;
    engine::Vec2 releaseAt_;
    const ScriptCommand* keyUpPending_ = nullptr;

    // A drag in progress.
    const ScriptCommand* drag_ = nullptr;
    long dragFrame_ = 0;
    long dragFrames_ = 0;
    double dragStart_ = 0;

    // A wait in progress: frames left offscreen, or the moment it ends in a window.
    long waitFrames_ = 0;
    double waitUntil_ = -1;

    // A screenshot asked for, checked once its frame has been drawn.
    const ScriptCommand* shot_ = nullptr;
};
