#pragma once

#include "engine/Ref.h"

namespace orbix {

class OXEventNotifier;

// Holds the one shared event notifier and runs its update every frame on the director's
// scheduler, with priority 1 (after the default-priority updates such as a scene's).
class OXApplication : public engine::Ref {
public:
    static constexpr int NOTIFIER_UPDATE_PRIORITY = 1;

    // Created on first use: the shared notifier is made and its update scheduled.
    static OXApplication* getInstance();
    // Unschedules the update and lets go of the notifier (views and controllers that still hold
    // it keep it alive). For tests.
    static void destroyInstance();

    virtual OXEventNotifier* getSharedEventNotifier() const { return sharedEventNotifier_; }

    ~OXApplication() override;
    bool init();

private:
    engine::RefPtr<OXEventNotifier> sharedEventNotifier_;
};

}  // namespace orbix
