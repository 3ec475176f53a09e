/*
 * Holds the destructor out of line; it leaves the target object untouched.
 */
#include "orbix/OXEventHandler.h"

namespace orbix {

OXEventHandler::~OXEventHandler() = default;

}  // namespace orbix
