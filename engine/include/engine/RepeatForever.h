#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an action again and again until stopped. Time left over when a round ends is carried into
// the next, so a loop keeps its period whatever the frame time.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    ActionInterval* getInnerAction() const { return inner_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
