#pragma once

#include "world/Obj.h"

class PhysicsWorld;
class b2Body;
class b2Fixture;

// An object that also falls and bounces: PhysicsWorld::addToWorld gives it a Box2D body and
// fixture. The world owns those; the object only points at them, and the pointers go null when the
// body leaves the world (removeFromWorld, or the world itself going). An object destroyed while
// still in a world takes its body out with it.
class WorldObj : public Obj {
public:
    static WorldObj* create();

    ~WorldObj() override;

    b2Body* getB2Body() const { return b2Body_; }
    b2Fixture* getB2Fixture() const { return b2Fixture_; }
    // The world the object is in, or null.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_; }

private:
    friend class PhysicsWorld;

    PhysicsWorld* physicsWorld_ = nullptr;
    b2Body* b2Body_ = nullptr;
    b2Fixture* b2Fixture_ = nullptr;
};
