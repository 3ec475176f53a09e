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
// Smaller boxes (square points) are refused: far below this Box2D cannot compute their mass.
constexpr float PHYSICS_MIN_BOX_AREA = 0.01f;
// Objects collide with the ground and the ground with objects, never objects with each other.
constexpr uint16 PHYSICS_CATEGORY_OBJECT = 0x0001;
constexpr uint16 PHYSICS_CATEGORY_GROUND = 0x0002;

// The physics world coins fly in: one Box2D world with gravity, a ground edge and a dynamic box
// per world object. The game model owns one and forwards its world calls here.
//
// Boxes meet only the ground, never each other, so the world moves them itself instead of through
// Box2D's broad phase and solver: those cost a tree update, a pair search and an island per box
// and step, most of a frame with a few hundred coins. The boxes stay Box2D bodies (disabled, so
// outside the broad phase) holding their position, velocity and material; a step follows them as
// Box2D's own step would for a box over a ground edge, restitution threshold, skin, position
// correction and time of impact included: the same to a small fraction of a point, and at most a
// point or so apart in the last low hops of a box coming to rest. Boxes are not turned by the
// ground (coins never turn), and one reaching past an end of the edge lands as on flat ground while
// any of it is above the edge (coins leave at the ends).
//
// Objects given a body are remembered (not retained): dropping the world clears their body
// pointers, a body destroyed straight through the Box2D world clears its object's pointers too, and
// a WorldObj destroyed while still in the world takes its body out, so neither side is left
// holding a dangling Box2D pointer.
class PhysicsWorld {
public:
    PhysicsWorld() = default;
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static b2Vec2 toMetres(const engine::Vec2& points) {
        return {points.x * PHYSICS_METRES_PER_POINT, points.y * PHYSICS_METRES_PER_POINT};
    }
    static engine::Vec2 toPoints(const b2Vec2& metres) {
        return {metres.x * PHYSICS_POINTS_PER_METRE, metres.y * PHYSICS_POINTS_PER_METRE};
    }

    // A new Box2D world with gravity (0, -50); any previous world and its bodies are dropped, and
    // the objects that were in it are left without a body.
    void createWorld();
    // The static ground edge from x = -100 to the visible width, 30 points up. Needs a world.
    b2Body* createLand(float visibleWidth);
    // A dynamic box centred on position (points) with the given size (points), not turned, at rest.
    // Null (and a log line) without a world, or for a box without area or off the number line.
    b2Body* createBox(const engine::Vec2& position, const engine::Size& size, float density, float friction,
                      float restitution);
    // Gives the object a dynamic box as createBox does and keeps its body and fixture in the
    // object; an object already in a world leaves it first. False (and a log line) without a world
    // or an object. Putting the object on the model's list is the caller's part.
    bool addToWorld(const engine::Vec2& position, const engine::Size& size, float density, float friction,
                    float restitution, WorldObj* obj);
    // Destroys the object's body; nothing happens for an object that is not in this world.
    void removeFromWorld(WorldObj* obj);
    // Objects now in the world, in the order they were added.
    const std::vector<WorldObj*>& getObjects() const { return objects_; }

    // One step of dt seconds: gravity, the bounce and friction on the ground, and the move.
    void step(float dt);

    b2World* getB2World() const { return world_.get(); }
    b2Body* getGround() const { return ground_; }

private:
    // Box2D says goodbye to every fixture of a body it destroys; the object of that body forgets it.
    class FixtureGoodbye : public b2DestructionListener {
    public:
        explicit FixtureGoodbye(PhysicsWorld* owner) : owner_(owner) {}
        void SayGoodbye(b2Joint*) override {}
        void SayGoodbye(b2Fixture* fixture) override { owner_->forgetFixture(fixture); }

    private:
        PhysicsWorld* owner_;
    };

    // A box the world moves, with what its steps need of the body's fixture.
    struct Box {
        b2Body* body = nullptr;
        float halfWidth = 0;  // metres, unturned
        float halfHeight = 0;
        float friction = 0;  // mixed with the ground's as Box2D mixes them
        float restitution = 0;
        float restitutionThreshold = 0;
    };
    // The ground line the boxes fall on (metres); none before createLand.
    struct GroundLine {
        bool present = false;
        float y = 0;
        float left = 0;
        float right = 0;
        float friction = 0;
        float restitution = 0;
        float restitutionThreshold = 0;
    };
    void stepBox(Box& box, float dt) const;
    void forgetBox(const b2Body* body);

    // Clears the object's pointers to this world and to its body and fixture.
    static void unlink(WorldObj* obj);
    // Forgets every object (clearing its pointers) before the bodies go with the world.
    void detachAll();
    void forgetFixture(b2Fixture* fixture);

    FixtureGoodbye goodbye_{this};
    std::unique_ptr<b2World> world_;
    std::vector<WorldObj*> objects_;
    std::vector<Box> boxes_;
    GroundLine groundLine_;
    b2Body* ground_ = nullptr;
    // removeFromWorld is destroying a body it has already taken off the list.
    bool removing_ = false;
};
