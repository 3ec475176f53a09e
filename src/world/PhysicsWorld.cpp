#include "world/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "world/WorldObj.h"

PhysicsWorld::~PhysicsWorld() {
    detachAll();
}

void PhysicsWorld::unlink(WorldObj* obj) {
    obj->physicsWorld_ = nullptr;
    obj->b2Body_ = nullptr;
    obj->b2Fixture_ = nullptr;
}

void PhysicsWorld::detachAll() {
    for (WorldObj* obj : objects_) unlink(obj);
    objects_.clear();
}

void PhysicsWorld::forgetFixture(b2Fixture* fixture) {
    // Our own removal has already let go of the object; no need to look for it.
    if (removing_) return;
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [fixture](const WorldObj* obj) { return obj->b2Fixture_ == fixture; });
    if (it == objects_.end()) return;
    WorldObj* obj = *it;
    objects_.erase(it);
    unlink(obj);
}

void PhysicsWorld::createWorld() {
    detachAll();
    ground_ = nullptr;
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, PHYSICS_GRAVITY_Y));
    world_->SetDestructionListener(&goodbye_);
}

b2Body* PhysicsWorld::createLand(float visibleWidth) {
    if (!world_) {
        engine::log("PhysicsWorld: no world for the ground");
        return nullptr;
    }
    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    bodyDef.position.Set(0.0f, 0.0f);
    b2Body* ground = world_->CreateBody(&bodyDef);

    b2EdgeShape edge;
    const float y = PHYSICS_GROUND_HEIGHT * PHYSICS_METRES_PER_POINT;
    edge.SetTwoSided(b2Vec2(PHYSICS_GROUND_LEFT * PHYSICS_METRES_PER_POINT, y),
                     b2Vec2(visibleWidth * PHYSICS_METRES_PER_POINT, y));
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &edge;
    fixtureDef.density = 0.0f;
    fixtureDef.filter.categoryBits = PHYSICS_CATEGORY_GROUND;
    fixtureDef.filter.maskBits = PHYSICS_CATEGORY_OBJECT;
    fixtureDef.filter.groupIndex = 0;
    ground->CreateFixture(&fixtureDef);
    ground_ = ground;
    return ground;
}

b2Body* PhysicsWorld::createBox(const engine::Vec2& position, const engine::Size& size, float density,
                                float friction, float restitution) {
    if (!world_) {
        engine::log("PhysicsWorld: no world to add a body to");
        return nullptr;
    }
    // Box2D asserts, ending the program, on a box it cannot weigh or a position that is not a
    // number. Such a box comes only from broken content; refuse it and let the game go on.
    const bool placeable = std::isfinite(position.x) && std::isfinite(position.y);
    const bool weighable = std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
                           size.height > 0 && size.width * size.height >= PHYSICS_MIN_BOX_AREA;
    if (!placeable || !weighable) {
        engine::log("PhysicsWorld: no box of %g x %g points at (%g, %g)", size.width, size.height, position.x,
                    position.y);
        return nullptr;
    }
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = toMetres(position);
    bodyDef.angle = 0.0f;
    bodyDef.allowSleep = true;
    bodyDef.awake = true;
    bodyDef.fixedRotation = false;
    bodyDef.bullet = false;
    bodyDef.enabled = true;
    bodyDef.gravityScale = 1.0f;
    b2Body* body = world_->CreateBody(&bodyDef);

    b2PolygonShape box;
    box.SetAsBox(size.width * 0.5f * PHYSICS_METRES_PER_POINT, size.height * 0.5f * PHYSICS_METRES_PER_POINT);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &box;
    fixtureDef.density = density;
    fixtureDef.friction = friction;
    fixtureDef.restitution = restitution;
    fixtureDef.isSensor = false;
    fixtureDef.filter.categoryBits = PHYSICS_CATEGORY_OBJECT;
    fixtureDef.filter.maskBits = PHYSICS_CATEGORY_GROUND;
    fixtureDef.filter.groupIndex = 0;
    body->CreateFixture(&fixtureDef);
    return body;
}

bool PhysicsWorld::addToWorld(const engine::Vec2& position, const engine::Size& size, float density,
                              float friction, float restitution, WorldObj* obj) {
    if (!obj) {
        engine::log("PhysicsWorld: no object to add");
        return false;
    }
    b2Body* body = createBox(position, size, density, friction, restitution);
    if (!body) return false;
    if (obj->physicsWorld_) obj->physicsWorld_->removeFromWorld(obj);
    obj->physicsWorld_ = this;
    obj->b2Body_ = body;
    obj->b2Fixture_ = body->GetFixtureList();
    objects_.push_back(obj);
    return true;
}

void PhysicsWorld::removeFromWorld(WorldObj* obj) {
    auto it = std::find(objects_.begin(), objects_.end(), obj);
    if (it == objects_.end()) return;
    objects_.erase(it);
    if (world_ && obj->b2Body_) {
        removing_ = true;
        world_->DestroyBody(obj->b2Body_);
        removing_ = false;
    }
    unlink(obj);
}

void PhysicsWorld::step(float dt) {
    if (world_) world_->Step(dt, PHYSICS_VELOCITY_ITERATIONS, PHYSICS_POSITION_ITERATIONS);
}
