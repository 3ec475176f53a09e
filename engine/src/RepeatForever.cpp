#include "engine/RepeatForever.h"

#include <cmath>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return initWithDuration(0);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    inner_->step(dt);
    // The inner step may have stopped us (a callback that removes the node).
    if (!target_ || !inner_->isDone()) return;
    float duration = inner_->getDuration();
    float over = duration > 0 ? std::fmod(inner_->getElapsed() - duration, duration) : 0;
    inner_->stop();
    inner_->startWithTarget(target);
    // The new round starts at its first state, then moves on by the time the old round overran.
    inner_->step(0);
    if (over > 0 && target_) inner_->step(over);
}

}  // namespace engine
