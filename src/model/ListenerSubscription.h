#pragma once

#include "engine/Array.h"
#include "engine/Ref.h"
#include "orbix/OXListener.h"

// A screen's hold on one listener record in the model's list. While it is held the model tells
// the record its news; when it ends (its owner goes, or reset()) the record stops calling its
// handler and leaves the list. A screen keeps one as a member, so no destructor has to undo a
// subscription by hand. It keeps the list itself alive, so it may end after the model is gone.
class ListenerSubscription {
public:
    ListenerSubscription() = default;
    // Adds the record to the list (null record or list: holds nothing).
    ListenerSubscription(engine::Array* listeners, orbix::OXListener* record);
    ListenerSubscription(ListenerSubscription&& other) noexcept;
    ListenerSubscription& operator=(ListenerSubscription&& other) noexcept;
    ListenerSubscription(const ListenerSubscription&) = delete;
    ListenerSubscription& operator=(const ListenerSubscription&) = delete;
    ~ListenerSubscription();

    // Ends the subscription now; later calls do nothing.
    void reset();
    orbix::OXListener* record() const { return record_; }

private:
    engine::RefPtr<engine::Array> listeners_;
    engine::RefPtr<orbix::OXListener> record_;
};
