#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Does nothing for its duration; the pause between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
};

}  // namespace engine
