/*
 * Passes events and handlers on to the notifier taken from the application at construction. Both
 * the value form of notify() and the registration helpers first build an object, then go through
 * the overload that takes one, so an override of that overload sees them all.
 */
#include "orbix/OXController.h"

#include "orbix/OXApplication.h"
#include "orbix/OXDefaultEvent.h"
#include "orbix/OXDefaultEventHandler.h"
#include "orbix/OXEventNotifier.h"

namespace orbix {

// Constructing a controller creates the application, and with it the notifier, if neither exists
// yet.
OXController::OXController() : eventNotifier_(OXApplication::getInstance()->getSharedEventNotifier()) {}

OXController::~OXController() = default;

void OXController::notify(int id, int type, engine::Ref* sender, float delay, void* arg) {
    notify(OXDefaultEvent::create(id, type, sender, delay, arg));
}

void OXController::notify(OXEvent* event) {
    // Without a notifier the event is dropped silently. With a delay of 0, the default notifier
    // runs the matching handlers before this call returns.
    if (OXEventNotifier* notifier = getEventNotifier()) notifier->notifyEvent(event);
}

void OXController::registerHandler(OXEventHandler* handler) {
    if (OXEventNotifier* notifier = getEventNotifier()) notifier->registerHandler(handler);
}

void OXController::registerHandler(int order, engine::Ref* target, SEL_EventHandler function) {
    registerCreated(OXDefaultEventHandler::create(order, target, function));
}

void OXController::registerHandlerByEventId(int eventId, int order, engine::Ref* target,
                                            SEL_EventHandler function) {
    registerCreated(OXDefaultEventHandler::createByEventId(eventId, order, target, function));
}

void OXController::registerHandlerByEventType(int eventType, int order, engine::Ref* target,
                                              SEL_EventHandler function) {
    registerCreated(OXDefaultEventHandler::createByEventType(eventType, order, target, function));
}

// The factories hand over one reference; once the notifier holds its own, ours is given back so
// the handler goes with the notifier instead of leaking.
void OXController::registerCreated(OXEventHandler* handler) {
    registerHandler(handler);
    // The factories return null when allocation fails, hence the check. The release must follow
    // registration, or the handler could be gone before the notifier holds it.
    if (handler) handler->release();
}

}  // namespace orbix
