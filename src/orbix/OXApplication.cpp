/*
 * Keeps one application object, made on first request, whose init() creates the notifier and
 * schedules its update under the application as key.
 */
#include "orbix/OXApplication.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "orbix/OXDefaultEventNotifier.h"

namespace orbix {

namespace {
OXApplication* instance = nullptr;
}

OXApplication* OXApplication::getInstance() {
    if (!instance) {
        instance = new OXApplication();
        instance->init();
    }
    return instance;
}

void OXApplication::destroyInstance() {
    if (!instance) return;
    OXApplication* application = instance;
    // Cleared before the release, so nothing that runs during destruction can get the dying object
    // from getInstance().
    instance = nullptr;
    application->release();
}

bool OXApplication::init() {
    auto* notifier = OXDefaultEventNotifier::create();
    sharedEventNotifier_ = notifier;
    // The lambda holds a plain pointer; sharedEventNotifier_ keeps the notifier alive until the
    // destructor body has unscheduled it.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        this, NOTIFIER_UPDATE_PRIORITY, false, [notifier](float dt) { notifier->update(dt); });
    return true;
}

OXApplication::~OXApplication() {
    if (engine::Director::hasInstance())
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

}  // namespace orbix
