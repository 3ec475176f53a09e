#include "orbix/OXDefaultEventNotifier.h"

#include "orbix/OXEvent.h"
#include "orbix/OXEventHandler.h"

namespace orbix {

OXDefaultEventNotifier* OXDefaultEventNotifier::create() {
    return engine::createObject<OXDefaultEventNotifier>();
}

OXDefaultEventNotifier::OXDefaultEventNotifier()
    : eventList_(engine::Array::createWithCapacity(INITIAL_CAPACITY)),
      eventHandlerList_(engine::Array::createWithCapacity(INITIAL_CAPACITY)) {}

OXDefaultEventNotifier::~OXDefaultEventNotifier() = default;

void OXDefaultEventNotifier::registerHandler(OXEventHandler* handler) {
    if (!handler) return;
    eventHandlerList_->addObject(handler);
    sort();
}

void OXDefaultEventNotifier::sort() {}

void OXDefaultEventNotifier::notifyEvent(OXEvent* event) {
    if (!event) return;
    if (event->getDelayTime() == 0) {
        notify(event);
        return;
    }
    for (engine::Ref* entry : *eventList_) {
        auto* waiting = dynamic_cast<OXEvent*>(entry);
        if (waiting && waiting->getId() == event->getId()) return;
    }
    eventList_->addObject(event);
}

void OXDefaultEventNotifier::notify(OXEvent* event) {
    if (!event) return;
    // Kept alive for the whole walk, whatever the handlers do with their own references.
    engine::RefPtr<OXEvent> keep(event);
    engine::RefPtr<engine::Array> handlers(eventHandlerList_.get());
    // Length read afresh each step: handlers registered meanwhile are offered this event too.
    for (size_t i = 0; i < handlers->count(); ++i) {
        auto* handler = dynamic_cast<OXEventHandler*>(handlers->objectAtIndex(i));
        if (!handler) continue;
        engine::Ref* target = handler->getHandlerObj();
        SEL_EventHandler function = handler->getHandlerFunc();
        bool matches = (handler->getEventId() == -1 && handler->getEventType() == -1) ||
                       event->getId() == handler->getEventId() || event->getType() == handler->getEventType();
        if (matches && target && function) (target->*function)(event);
    }
}

void OXDefaultEventNotifier::update(float dt) {
    engine::RefPtr<engine::Array> list(eventList_.get());
    // Only the events that were waiting when this update began. Handlers append what they post,
    // so those entries come after the originals and wait for the next update; otherwise two
    // handlers posting short delays to each other would keep this loop going forever.
    size_t originals = list->count();
    size_t i = 0;
    while (originals > 0 && i < list->count()) {
        --originals;
        auto* event = dynamic_cast<OXEvent*>(list->objectAtIndex(i));
        if (!event) {
            list->removeObjectAtIndex(i);
            continue;
        }
        float left = event->getDelayTime() - dt;
        if (left <= 0) left = 0;
        event->setDelayTime(left);
        if (left > 0) {
            ++i;
            continue;
        }
        engine::RefPtr<OXEvent> keep(event);
        // Still in the list while its handlers run, so a handler re-posting this id is refused.
        notify(event);
        if (i < list->count() && list->objectAtIndex(i) == event) {
            list->removeObjectAtIndex(i);
            continue;
        }
        // Someone changed the list from a handler: find the event again by identity.
        size_t at = list->indexOfObject(event);
        if (at == engine::Array::NOT_FOUND) continue;
        list->removeObjectAtIndex(at);
        if (at < i) --i;
    }
}

}  // namespace orbix
