/*
 * Runs the engine layer's exit first, then detaches and cleans up children.
 */
#include "orbix/OXLayer.h"

namespace orbix {

OXLayer* OXLayer::create() {
    return engine::createObject<OXLayer>();
}

void OXLayer::onExit() {
    engine::Layer::onExit();
    removeAllChildrenWithCleanup(true);
}

}  // namespace orbix
