/*
 * Gives the base empty bodies, so whatever is passed in is ignored.
 */
#include "orbix/OXEventNotifier.h"

namespace orbix {

OXEventNotifier::~OXEventNotifier() = default;

void OXEventNotifier::registerHandler(OXEventHandler*) {}

void OXEventNotifier::notifyEvent(OXEvent*) {}

}  // namespace orbix
