#include "orbix/OXListener.h"

namespace orbix {

OXListener::~OXListener() = default;

}  // namespace orbix
