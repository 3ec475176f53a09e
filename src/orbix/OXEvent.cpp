#include "orbix/OXEvent.h"

namespace orbix {

OXEvent::~OXEvent() = default;

}  // namespace orbix
