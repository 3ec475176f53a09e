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
    // Our own removal has already let go of the object and its box; no need to look for them.
    if (removing_) return;
    forgetBox(fixture->GetBody());
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [fixture](const WorldObj* obj) { return obj->b2Fixture_ == fixture; });
    if (it == objects_.end()) return;
    WorldObj* obj = *it;
    objects_.erase(it);
    unlink(obj);
}

void PhysicsWorld::createWorld() {
    detachAll();
    boxes_.clear();
    groundLine_ = GroundLine();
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
    groundLine_.present = true;
    groundLine_.y = y;
    groundLine_.left = PHYSICS_GROUND_LEFT * PHYSICS_METRES_PER_POINT;
    groundLine_.right = visibleWidth * PHYSICS_METRES_PER_POINT;
    groundLine_.friction = fixtureDef.friction;
    groundLine_.restitution = fixtureDef.restitution;
    groundLine_.restitutionThreshold = fixtureDef.restitutionThreshold;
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
    // Out of the broad phase and Box2D's solver: step() moves the box.
    bodyDef.enabled = false;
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
    Box moved;
    moved.body = body;
    moved.halfWidth = size.width * 0.5f * PHYSICS_METRES_PER_POINT;
    moved.halfHeight = size.height * 0.5f * PHYSICS_METRES_PER_POINT;
    moved.friction = fixtureDef.friction;
    moved.restitution = fixtureDef.restitution;
    moved.restitutionThreshold = fixtureDef.restitutionThreshold;
    boxes_.push_back(moved);
    return body;
}

void PhysicsWorld::forgetBox(const b2Body* body) {
    auto it = std::find_if(boxes_.begin(), boxes_.end(), [body](const Box& box) { return box.body == body; });
    if (it == boxes_.end()) return;
    // Boxes move independently, so their order does not matter.
    *it = boxes_.back();
    boxes_.pop_back();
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
        forgetBox(obj->b2Body_);
        removing_ = true;
        world_->DestroyBody(obj->b2Body_);
        removing_ = false;
    }
    unlink(obj);
}

namespace {

// Box2D's contact between a box and the ground edge: shapes carry a skin of one polygon radius
// each, a contact exists while the skins are closer than this, and a resting box sinks a linear
// slop into them.
constexpr float CONTACT_DISTANCE = 2.0f * b2_polygonRadius;
// The time of impact stops a falling box this far above the ground, give or take the tolerance.
constexpr float TOI_TARGET = std::max(b2_linearSlop, CONTACT_DISTANCE - 3.0f * b2_linearSlop);
constexpr float TOI_TOLERANCE = 0.25f * b2_linearSlop;
constexpr int TOI_POSITION_ITERATIONS = 20;

struct Material {
    float friction;
    float restitution;
    float threshold;
};

// The velocity constraint of the box's two contact points on a flat ground: a box coming down
// faster than the threshold bounces back at the restitution, a slower one stops; friction takes
// off at most friction times the normal change from the sliding, never turning it round.
void meetGround(b2Vec2& velocity, const Material& material) {
    if (velocity.y >= 0) return;
    const float approach = -velocity.y;
    const float normal = approach > material.threshold ? (1 + material.restitution) * approach : approach;
    velocity.y += normal;
    const float slide = std::min(std::fabs(velocity.x), material.friction * normal);
    velocity.x -= std::copysign(slide, velocity.x);
}

// Box2D's position constraint on both contact points: each pushes the box out by a share of its
// depth past the slop, until no point is deeper than `deepestAllowed`.
void pushOut(b2Vec2& position, float bottomGap, float share, float deepestAllowed, int iterations) {
    for (int i = 0; i < iterations; ++i) {
        float deepest = 0;
        for (int point = 0; point < 2; ++point) {
            const float separation = position.y + bottomGap - CONTACT_DISTANCE;
            deepest = std::min(deepest, separation);
            position.y -= b2Clamp(share * (separation + b2_linearSlop), -b2_maxLinearCorrection, 0.0f);
        }
        if (deepest >= deepestAllowed) break;
    }
}

}  // namespace

void PhysicsWorld::stepBox(Box& box, float dt) const {
    b2Body* body = box.body;
    if (body->GetType() != b2_dynamicBody || !body->IsAwake()) return;
    b2Vec2 position = body->GetPosition();
    b2Vec2 velocity = body->GetLinearVelocity();
    float angle = body->GetAngle();
    float spin = body->GetAngularVelocity();

    // Extents of the box about its centre as it is turned now (coins never are).
    float halfWidth = box.halfWidth;
    float halfHeight = box.halfHeight;
    if (angle != 0) {
        const float c = std::fabs(std::cos(angle));
        const float s = std::fabs(std::sin(angle));
        halfWidth = c * box.halfWidth + s * box.halfHeight;
        halfHeight = s * box.halfWidth + c * box.halfHeight;
    }
    const GroundLine& ground = groundLine_;
    // Added to the centre height, how far the box's lowest point is above the ground line.
    const float bottomGap = -halfHeight - ground.y;
    const bool overGround = ground.present && position.y > ground.y &&
                            position.x + halfWidth >= ground.left && position.x - halfWidth <= ground.right;
    const Material material{b2MixFriction(box.friction, ground.friction),
                            b2MixRestitution(box.restitution, ground.restitution),
                            b2MixRestitutionThreshold(box.restitutionThreshold, ground.restitutionThreshold)};

    const b2Vec2 start = position;
    const float gapAtStart = position.y + bottomGap;
    velocity += dt * body->GetGravityScale() * world_->GetGravity();
    velocity *= 1.0f / (1.0f + dt * body->GetLinearDamping());
    spin *= 1.0f / (1.0f + dt * body->GetAngularDamping());
    const bool touching = overGround && gapAtStart < CONTACT_DISTANCE;
    if (touching) meetGround(velocity, material);

    b2Vec2 translation = dt * velocity;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
        velocity *= b2_maxTranslation / translation.Length();
        translation = dt * velocity;
    }
    position += translation;
    angle += dt * spin;
    if (touching)
        pushOut(position, bottomGap, b2_baumgarte, -3.0f * b2_linearSlop, PHYSICS_POSITION_ITERATIONS);

    // The time of impact: a box that went through the ground during the step is taken back to
    // where it met it, bounces there and spends the rest of the step on the way back up. One that
    // started the step within the tolerance of the impact distance counts as meeting it at once.
    const float gapAtEnd = position.y + bottomGap;
    float reached = -1;
    if (overGround && gapAtStart < TOI_TARGET + TOI_TOLERANCE) {
        reached = 0;
    } else if (overGround && gapAtEnd < TOI_TARGET - TOI_TOLERANCE) {
        reached = (gapAtStart - TOI_TARGET) / (gapAtStart - gapAtEnd);
    }
    if (reached >= 0) {
        position = start + reached * (position - start);
        pushOut(position, bottomGap, b2_toiBaumgarte, -1.5f * b2_linearSlop, TOI_POSITION_ITERATIONS);
        meetGround(velocity, material);
        position += ((1 - reached) * dt) * velocity;
    }

    // A box lying still keeps its transform: setting it again would cost a turn worked out anew.
    if (position.x != start.x || position.y != start.y || angle != body->GetAngle())
        body->SetTransform(position, angle);
    body->SetLinearVelocity(velocity);
    body->SetAngularVelocity(spin);
}

void PhysicsWorld::step(float dt) {
    if (!world_) return;
    for (Box& box : boxes_) stepBox(box, dt);
    // Anything made straight through the Box2D world still moves by it; with only the ground and
    // the world's own boxes there is nothing for Box2D to do.
    const size_t own = boxes_.size() + (ground_ ? 1 : 0);
    if (size_t(world_->GetBodyCount()) != own)
        world_->Step(dt, PHYSICS_VELOCITY_ITERATIONS, PHYSICS_POSITION_ITERATIONS);
}
