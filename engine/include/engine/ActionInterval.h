#pragma once

#include "engine/Action.h"

namespace engine {

// An action spread over its duration. Each step calls update(t) with t = elapsed / duration,
// clamped to [0, 1]; a duration of 0 (or less) gives t = 1 on the first step, which is then done.
//
// The first step after a start counts as time 0 whatever its dt: that dt was spent before the
// action began, and the starting state is shown for one frame. So an action of duration d at
// frame time f reaches t = 1 on step 1 + ceil(d / f).
//
// Concrete actions derive from this, call initWithDuration from their init, and override
// startWithTarget (calling this one first) to read the target's starting state, and update(t).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    float getElapsed() const { return elapsed_; }
    bool isFirstTick() const { return firstTick_; }

protected:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

// An action that happens at once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

}  // namespace engine
