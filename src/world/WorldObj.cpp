/*
 * Takes a dying object off its world's list of raw pointers.
 */
#include "world/WorldObj.h"

#include "world/PhysicsWorld.h"

WorldObj* WorldObj::create() {
    return engine::createObject<WorldObj>();
}

WorldObj::~WorldObj() {
    if (physicsWorld_) physicsWorld_->removeFromWorld(this);
}
