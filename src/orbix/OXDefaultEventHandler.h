#pragma once

#include "orbix/OXEventHandler.h"

namespace orbix {

// The three kinds of handler. Unlike most create() functions these return the handler NOT
// autoreleased: the caller owns one reference and releases it once the handler is registered
// (the notifier's list keeps its own). OXController's register helpers do that themselves.
class OXDefaultEventHandler : public OXEventHandler {
public:
    // Every event.
    static OXDefaultEventHandler* create(int order, engine::Ref* target, SEL_EventHandler function);
    // Events with this id (and, as the filter is "id or type", events whose type is -1).
    static OXDefaultEventHandler* createByEventId(int eventId, int order, engine::Ref* target,
                                                  SEL_EventHandler function);
    // Events of this type (and events whose id is -1).
    static OXDefaultEventHandler* createByEventType(int eventType, int order, engine::Ref* target,
                                                    SEL_EventHandler function);

private:
    static OXDefaultEventHandler* make(int eventId, int eventType, int order, engine::Ref* target,
                                       SEL_EventHandler function);
};

}  // namespace orbix
