#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/Types.h"

class WorldObj;

// Box2D works in metres; the game in points.
constexpr float PHYSICS_POINTS_PER_METRE = 32.0f;
constexpr float PHYSICS_METRES_PER_POINT = 0.03125f;
constexpr float PHYSICS_GRAVITY_Y = -50.0f;
constexpr int PHYSICS_VELOCITY_ITERATIONS = 10;
constexpr int PHYSICS_POSITION_ITERATIONS = 10;
// The ground edge runs at this height, from this x to the visible width (points).
constexpr float PHYSICS_GROUND_HEIGHT = 30.0f;
constexpr float PHYSICS_GROUND_LEFT = -100.0f;
// Objects collide with the ground and the ground with objects, never objects with each other.
constexpr uint16 PHYSICS_CATEGORY_OBJECT = 0x0001;
constexpr uint16 PHYSICS_CATEGORY_GROUND = 0x0002;

// The physics world coins fly in: one Box2D world with gravity, a ground edge and a dynamic box
// per world object. The game model owns one and forwards its world calls here.
//
// Objects given a body are remembered (not retained): destroying the world clears their body
// pointers, and a WorldObj destroyed while still in the world takes its body out, so neither side
// is left holding a dangling Box2D pointer.
class PhysicsWorld {
public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static b2Vec2 toMetres(const engine::Vec2& points) {
        return {points.x * PHYSICS_METRES_PER_POINT, points.y * PHYSICS_METRES_PER_POINT};
    }
    static engine::Vec2 toPoints(const b2Vec2& metres) {
        return {metres.x * PHYSICS_POINTS_PER_METRE, metres.y * PHYSICS_POINTS_PER_METRE};
    }

    // A new Box2D world with gravity (0, -50); any previous world and its bodies are dropped.
    void createWorld();
    // The static ground edge from x = -100 to the visible width, 30 points up. Needs a world.
    b2Body* createLand(float visibleWidth);
    // A dynamic box centred on position (points) with the given size (points), not turned, at rest.
    // Null (and a log line) without a world.
    b2Body* createBox(const engine::Vec2& position, const engine::Size& size, float density,
                      float friction, float restitution);
    // One step of dt seconds with 10 velocity and 10 position iterations.
    void step(float dt);

    b2World* getB2World() const { return world_.get(); }
    b2Body* getGround() const { return ground_; }

private:
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
};
