/*
 * Builds handlers through one shared make(), the three factories differing only in which filter
 * they set and which they leave at -1. The notifier reads these fields at each delivery to decide
 * whether to call the target.
 */
#include "orbix/OXDefaultEventHandler.h"

#include <new>

namespace orbix {

OXDefaultEventHandler* OXDefaultEventHandler::make(int eventId, int eventType, int order, engine::Ref* target,
                                                   SEL_EventHandler function) {
    // The nothrow form yields null instead of throwing, and the factories pass that null on to
    // their caller.
    auto* handler = new (std::nothrow) OXDefaultEventHandler();
    if (!handler) return nullptr;
    handler->eventId_ = eventId;
    handler->eventType_ = eventType;
    handler->order_ = order;
    handler->handlerObj_ = target;
    handler->handlerFunc_ = function;
    return handler;
}

OXDefaultEventHandler* OXDefaultEventHandler::create(int order, engine::Ref* target,
                                                     SEL_EventHandler function) {
    // With both filters at -1 the notifier skips the comparison of id and type, so the handler
    // gets every event.
    return make(-1, -1, order, target, function);
}

OXDefaultEventHandler* OXDefaultEventHandler::createByEventId(int eventId, int order, engine::Ref* target,
                                                              SEL_EventHandler function) {
    return make(eventId, -1, order, target, function);
}

OXDefaultEventHandler* OXDefaultEventHandler::createByEventType(int eventType, int order, engine::Ref* target,
                                                                SEL_EventHandler function) {
    return make(-1, eventType, order, target, function);
}

}  // namespace orbix
