#pragma once

#include "engine/Ref.h"
#include "orbix/OXEventHandler.h"

namespace orbix {

class OXEvent;
class OXEventNotifier;

// The side that handles events: registers member callbacks with the shared notifier, which it
// holds (retained) from construction.
class OXController : public engine::Ref {
public:
    OXController();
    ~OXController() override;

    virtual OXEventNotifier* getEventNotifier() const { return eventNotifier_; }
    // Builds an event and posts it.
    virtual void notify(int id, int type, engine::Ref* sender, float delay, void* arg);
    virtual void registerHandler(OXEventHandler* handler);
    // Catch-all handler.
    virtual void registerHandler(int order, engine::Ref* target, SEL_EventHandler function);
    virtual void registerHandlerByEventId(int eventId, int order, engine::Ref* target,
                                          SEL_EventHandler function);
    virtual void registerHandlerByEventType(int eventType, int order, engine::Ref* target,
                                            SEL_EventHandler function);
    virtual void notify(OXEvent* event);

private:
    // Registers a handler fresh from one of the factories and gives back the factory's reference.
    void registerCreated(OXEventHandler* handler);

    engine::RefPtr<OXEventNotifier> eventNotifier_;
};

}  // namespace orbix
