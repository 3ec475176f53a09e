/*
 * Combines finite actions into one: Sequence runs them one after another, Spawn side by side. Both
 * turn their own progress t into a time and hand each child its own progress from 0 to 1. Children
 * are started when update first reaches them, not in startWithTarget. A child's callback may
 * remove the node and so stop the whole action, which is why target_ is checked again after a
 * child's update.
 */
#include "engine/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        // Null actions are skipped. starts_ holds the time at which each kept one begins:
        // durations 1, 0, 2 give starts 0, 1, 1 and a total of 3.
        if (!action) continue;
        actions_.emplace_back(action);
        starts_.push_back(total);
        total += std::max(0.0f, action->getDuration());
    }
    if (actions_.empty()) return false;
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    started_ = false;
}

void Sequence::stop() {
    // Just the current action can be running, as update stops the earlier ones when they finish.
    // The target check spares one that has already been stopped.
    if (started_ && next_ < actions_.size() && actions_[next_]->getTarget()) actions_[next_]->stop();
    started_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // One call may pass through several actions. With durations 1 and 2 and t = 0.5, time is 1.5:
    // the first is brought to 1 and stopped, then the second starts and gets (1.5 - 1) / 2 = 0.25.
    const float time = t * duration_;
    while (target_ && next_ < actions_.size()) {
        FiniteTimeAction* action = actions_[next_];
        const float start = starts_[next_];
        const float duration = std::max(0.0f, action->getDuration());
        // At t = 1 the time tests are skipped, so rounding in the sums cannot leave the last
        // action unfinished.
        if (t < 1 && time < start) return;
        if (!started_) {
            action->startWithTarget(target_);
            started_ = true;
        }
        // An action of zero length fails this test and goes straight to update(1), so the division
        // is not reached with a zero duration.
        if (t < 1 && time < start + duration) {
            action->update((time - start) / duration);
            return;
        }
        action->update(1);
        // A callback may have removed the node, which stops this sequence and its current action.
        if (!target_) return;
        action->stop();
        started_ = false;
        ++next_;
    }
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        actions_.emplace_back(action);
        // The longest child sets the length; shorter ones finish early and are then left alone.
        longest = std::max(longest, action->getDuration());
    }
    if (actions_.empty()) return false;
    states_.assign(actions_.size(), State::WAITING);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(states_.begin(), states_.end(), State::WAITING);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (states_[i] == State::RUNNING && actions_[i]->getTarget()) actions_[i]->stop();
        // Marking each child as finished also keeps an update that is still in progress from
        // starting more of them.
        states_[i] = State::FINISHED;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float time = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (states_[i] == State::FINISHED) continue;
        FiniteTimeAction* action = actions_[i];
        if (states_[i] == State::WAITING) {
            action->startWithTarget(target_);
            states_[i] = State::RUNNING;
        }
        const float duration = action->getDuration();
        // With durations 1 and 2 and t = 0.5, time is 1: the first child gets 1 and finishes, the
        // second gets 0.5. A child without length finishes at its first update.
        const float local = t >= 1 || duration <= 0 ? 1.0f : std::min(1.0f, time / duration);
        action->update(local);
        // stop has already dealt with the children here, so this one must not be stopped again.
        if (!target_) return;
        if (local >= 1) {
            action->stop();
            states_[i] = State::FINISHED;
        }
    }
}

}  // namespace engine
