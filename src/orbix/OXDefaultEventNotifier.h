#pragma once

#include "engine/Ref.h"
#include "orbix/OXEventNotifier.h"

namespace orbix {

// Delivers events to handlers synchronously, in registration order.
//
// Posting (notifyEvent): a delay of exactly 0 delivers at once, before the post returns; any other
// delay (negative too) waits in the event list, worked off by update(dt). At most one waiting
// event per id: a delayed event whose id is already waiting is dropped. The delivered event stays
// in the list until its handlers have run, so a handler re-posting its own id with a delay loses it.
//
// Delivery (notify) offers the event to each handler in turn: a handler with id and type both -1
// takes everything; otherwise it is called when the event's id equals its id or the event's type
// equals its type. Delivery is re-entrant: a handler may post, and events it posts with delay 0
// are delivered inside its call. A handler registered during a delivery is offered the same event.
//
// update(dt) subtracts dt from each waiting event; those that reach 0 are delivered in list
// order and leave the list. Events posted while update() runs wait for the next update, so their
// delay is counted from after the post.
class OXDefaultEventNotifier : public OXEventNotifier {
public:
    static constexpr size_t INITIAL_CAPACITY = 100;

    static OXDefaultEventNotifier* create();
    OXDefaultEventNotifier();
    ~OXDefaultEventNotifier() override;
    bool init() { return true; }

    engine::Array* getEventList() const override { return eventList_; }
    engine::Array* getEventHandlerList() const override { return eventHandlerList_; }
    // Null is ignored; otherwise appended (retained), then sort().
    void registerHandler(OXEventHandler* handler) override;
    void notifyEvent(OXEvent* event) override;
    virtual void update(float dt);
    // Keeps registration order; the order values are not used for sorting.
    virtual void sort();
    // Delivers one event to the matching handlers at once.
    virtual void notify(OXEvent* event);

private:
    engine::RefPtr<engine::Array> eventList_;
    engine::RefPtr<engine::Array> eventHandlerList_;
};

}  // namespace orbix
