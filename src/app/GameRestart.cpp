#include "app/GameRestart.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace {

std::function<void()>& handler() {
    static std::function<void()> run;
    return run;
}

bool pending = false;

}  // namespace

namespace GameRestart {

void setHandler(std::function<void()> run) {
    handler() = std::move(run);
    pending = false;
}

void request() {
    if (pending) return;
    pending = true;
    engine::Director::getInstance()->runAfterFrame([] {
        pending = false;
        if (handler()) {
            handler()();
        } else {
            engine::log("GameRestart: nothing to start the game again with");
        }
    });
}

bool isPending() {
    return pending;
}

}  // namespace GameRestart
