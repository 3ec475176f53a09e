/*
 * Takes the shared notifier once, at construction. The five-argument notify wraps its arguments in
 * an event and hands it to the other overload, which drops it when there is no notifier.
 */
#include "orbix/OXView.h"

#include "orbix/OXApplication.h"
#include "orbix/OXDefaultEvent.h"
#include "orbix/OXEventNotifier.h"

namespace orbix {

OXView::OXView() : eventNotifier_(OXApplication::getInstance()->getSharedEventNotifier()) {}

OXView::~OXView() = default;

void OXView::notify(int id, int type, engine::Ref* sender, float delay, void* arg) {
    notify(OXDefaultEvent::create(id, type, sender, delay, arg));
}

void OXView::notify(OXEvent* event) {
    if (OXEventNotifier* notifier = getEventNotifier()) notifier->notifyEvent(event);
}

}  // namespace orbix
