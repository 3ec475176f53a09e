/*
 * Builds a node that init hands to fillVisibleArea once Node::init has succeeded.
 */
#include "engine/Scene.h"

#include "Stage.h"

namespace engine {

Scene* Scene::create() {
    return createObject<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    fillVisibleArea(*this);
    return true;
}

}  // namespace engine
