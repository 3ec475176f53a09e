#pragma once

#include "orbix/OXEvent.h"

namespace orbix {

// An event with an untyped argument whose meaning is fixed per event id. The argument is neither
// owned nor retained: whoever posts keeps it alive until delivery.
class OXDefaultEvent : public OXEvent {
public:
    // Autoreleased: an event delivered at once goes with the frame's pool; a waiting one is kept
    // by the notifier's list.
    static OXDefaultEvent* create(int id, int type, engine::Ref* sender, float delay, void* arg);
    bool init(int id, int type, engine::Ref* sender, float delay, void* arg);

    virtual void* getArg() const { return arg_; }

protected:
    void* arg_ = nullptr;
};

}  // namespace orbix
