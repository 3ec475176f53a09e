/*
 * Runs the engine colour layer's exit first, then detaches and cleans up children.
 */
#include "orbix/OXLayerColor.h"

namespace orbix {

OXLayerColor* OXLayerColor::create() {
    return engine::createObject<OXLayerColor>();
}

void OXLayerColor::onExit() {
    engine::LayerColor::onExit();
    removeAllChildrenWithCleanup(true);
}

}  // namespace orbix
