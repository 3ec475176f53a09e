#pragma once

#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

// Runs actions one after another; its duration is the sum of theirs. An action is started when
// its turn comes and stopped when it is over; a frame long enough to cover several actions
// finishes each of them in order. Instant actions run when the time reaches their place.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped; no actions at all is refused (null).
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;
    size_t next_ = 0;       // the first action not yet finished
    bool started_ = false;  // whether actions_[next_] has been started
};

// Runs actions side by side; its duration is the longest of theirs. Each stops when it is over.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    enum class State { WAITING, RUNNING, FINISHED };
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<State> states_;
};

}  // namespace engine
