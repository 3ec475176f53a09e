#pragma once

#include "engine/Ref.h"

namespace orbix {

class OXEvent;

// A handler callback: a member function of an engine object taking the event.
using SEL_EventHandler = void (engine::Ref::*)(OXEvent*);

}  // namespace orbix

// Turns a member of a class derived from engine::Ref into a handler callback:
// ox_event_selector(GameController::processEvent).
#define ox_event_selector(member) static_cast<orbix::SEL_EventHandler>(&member)

namespace orbix {

// A registered callback with its filter. An event id or type of -1 means "no particular one";
// with both -1 the handler takes every event. The target is not retained and must outlive the
// handler's registration. The order value is carried for notifiers that sort by it; the default
// notifier keeps registration order.
class OXEventHandler : public engine::Ref {
public:
    ~OXEventHandler() override;

    virtual int getEventId() const { return eventId_; }
    virtual int getEventType() const { return eventType_; }
    virtual int getOrder() const { return order_; }
    virtual engine::Ref* getHandlerObj() const { return handlerObj_; }
    virtual SEL_EventHandler getHandlerFunc() const { return handlerFunc_; }

protected:
    int eventId_ = -1;
    int eventType_ = -1;
    int order_ = 0;
    engine::Ref* handlerObj_ = nullptr;
    SEL_EventHandler handlerFunc_ = nullptr;
};

}  // namespace orbix
