/*
 * Turns frame times into progress from 0 to 1 for actions with a duration, and runs instant
 * actions in a single step. Starting an action resets its progress, so the same object can run
 * again.
 */
#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration;
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

// The first step ignores dt and shows the starting state. With duration 1 and steps of 0.25, t
// runs 0, 0.25, 0.5, 0.75, 1. A zero duration goes straight to t = 1 and is done after that one
// step.
void ActionInterval::step(float dt) {
    if (firstTick_)
        firstTick_ = false;
    else
        elapsed_ += dt;
    float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    update(t);
}

bool ActionInterval::isDone() const {
    return !firstTick_ && elapsed_ >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

}  // namespace engine
