#pragma once

#include "engine/Ref.h"

namespace orbix {

class OXEvent;
class OXEventNotifier;

// Mixed into scenes and layers (as a second base) so they can post events. Holds the shared
// notifier (retained) from construction.
class OXView {
public:
    OXView();
    virtual ~OXView();
    OXView(const OXView&) = delete;
    OXView& operator=(const OXView&) = delete;

    virtual OXEventNotifier* getEventNotifier() const { return eventNotifier_; }
    // Builds an event and posts it to this view's notifier.
    virtual void notify(int id, int type, engine::Ref* sender, float delay, void* arg);
    virtual void notify(OXEvent* event);

private:
    engine::RefPtr<OXEventNotifier> eventNotifier_;
};

}  // namespace orbix
