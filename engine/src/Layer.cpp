/*
 * A node whose init, after the base one succeeds, passes it to fillVisibleArea.
 */
#include "engine/Layer.h"

#include "Stage.h"

namespace engine {

Layer* Layer::create() {
    return createObject<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    fillVisibleArea(*this);
    return true;
}

}  // namespace engine
