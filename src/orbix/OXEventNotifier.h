#pragma once

#include "engine/Array.h"
#include "engine/Ref.h"

namespace orbix {

class OXEvent;
class OXEventHandler;

// Where events are posted. This base keeps nothing and delivers nothing; OXDefaultEventNotifier
// is the working one.
class OXEventNotifier : public engine::Ref {
public:
    ~OXEventNotifier() override;

    // The events waiting for their delay, and the registered handlers (null here).
    virtual engine::Array* getEventList() const { return nullptr; }
    virtual engine::Array* getEventHandlerList() const { return nullptr; }
    virtual void registerHandler(OXEventHandler* handler);
    virtual void notifyEvent(OXEvent* event);
};

}  // namespace orbix
