/*
 * Creates events from five values that init() stores unchecked; the delay later decides whether
 * the notifier delivers at once or queues the event.
 */
#include "orbix/OXDefaultEvent.h"

namespace orbix {

OXDefaultEvent* OXDefaultEvent::create(int id, int type, engine::Ref* sender, float delay, void* arg) {
    return engine::createObject<OXDefaultEvent>(id, type, sender, delay, arg);
}

bool OXDefaultEvent::init(int id, int type, engine::Ref* sender, float delay, void* arg) {
    id_ = id;
    type_ = type;
    sender_ = sender;
    delayTime_ = delay;
    arg_ = arg;
    return true;
}

}  // namespace orbix
