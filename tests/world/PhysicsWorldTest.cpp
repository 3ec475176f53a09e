#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "support/TestEnv.h"
#include "world/PhysicsWorld.h"
#include "world/WorldObj.h"

namespace {

TEST(PhysicsWorldTest, WorldHasDownwardGravity) {
    PhysicsWorld world;
    EXPECT_EQ(world.getB2World(), nullptr);
    world.createWorld();
    ASSERT_NE(world.getB2World(), nullptr);
    EXPECT_EQ(world.getB2World()->GetGravity(), b2Vec2(0, -50));
}

TEST(PhysicsWorldTest, GroundIsOneStaticEdgeFromMinus100ToTheVisibleWidthAt30Points) {
    PhysicsWorld world;
    world.createWorld();
    b2Body* ground = world.createLand(1136);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground, world.getGround());
    EXPECT_EQ(ground->GetType(), b2_staticBody);
    EXPECT_EQ(ground->GetPosition(), b2Vec2(0, 0));
    b2Fixture* fixture = ground->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetNext(), nullptr);
    ASSERT_EQ(fixture->GetType(), b2Shape::e_edge);
    auto* edge = static_cast<b2EdgeShape*>(fixture->GetShape());
    EXPECT_FLOAT_EQ(edge->m_vertex1.x, -3.125f);
    EXPECT_FLOAT_EQ(edge->m_vertex1.y, 0.9375f);
    EXPECT_FLOAT_EQ(edge->m_vertex2.x, 1136 / 32.0f);
    EXPECT_FLOAT_EQ(edge->m_vertex2.y, 0.9375f);
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0002);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0001);
    EXPECT_EQ(fixture->GetFilterData().groupIndex, 0);
}

TEST(PhysicsWorldTest, BoxIsADynamicBodyInMetresWithTheGivenMaterial) {
    PhysicsWorld world;
    world.createWorld();
    b2Body* body = world.createBox({480, 160}, {64, 32}, 5, 0.2f, 0.8f);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_EQ(body->GetPosition(), b2Vec2(15, 5));
    EXPECT_EQ(body->GetAngle(), 0);
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_TRUE(body->IsAwake());
    EXPECT_TRUE(body->IsSleepingAllowed());
    EXPECT_FALSE(body->IsBullet());
    EXPECT_FALSE(body->IsFixedRotation());
    EXPECT_EQ(body->GetGravityScale(), 1);

    b2Fixture* fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
    auto* box = static_cast<b2PolygonShape*>(fixture->GetShape());
    ASSERT_EQ(box->m_count, 4);
    EXPECT_FLOAT_EQ(box->m_vertices[2].x, 1.0f);  // half of 64 points
    EXPECT_FLOAT_EQ(box->m_vertices[2].y, 0.5f);  // half of 32 points
    EXPECT_FLOAT_EQ(box->m_radius, 0.01f);
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 5);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.8f);
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0001);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0002);
}

class WorldObjTest : public testenv::EngineTest {};

TEST_F(WorldObjTest, ObjectsDroppedOnEachOtherPassThroughAndRestOnTheGround) {
    PhysicsWorld world;
    world.createWorld();
    world.createLand(960);
    // The upper box starts right on top of the lower one.
    WorldObj* lowerObj = WorldObj::create();
    WorldObj* upperObj = WorldObj::create();
    ASSERT_TRUE(world.addToWorld({480, 200}, {40, 40}, 5, 0.2f, 0.8f, lowerObj));
    ASSERT_TRUE(world.addToWorld({480, 240}, {40, 40}, 5, 0.2f, 0.8f, upperObj));
    b2Body* lower = lowerObj->getB2Body();
    b2Body* upper = upperObj->getB2Body();
    bool overlapped = false;
    for (int i = 0; i < 600; ++i) {
        world.step(1.0f / 60);
        overlapped = overlapped || std::abs(lower->GetPosition().y - upper->GetPosition().y) < 0.5f;
    }
    EXPECT_TRUE(overlapped);
    // By then the bounces have died down to a hop of under a point (Box2D keeps a box hopping
    // slightly under this strong gravity); the centres stay half a box above the ground line.
    const float restY = (30 + 20) / 32.0f;
    const float tolerance = 2 / 32.0f;
    for (int i = 0; i < 120; ++i) {
        world.step(1.0f / 60);
        ASSERT_NEAR(lower->GetPosition().y, restY, tolerance) << "frame " << i;
        ASSERT_NEAR(upper->GetPosition().y, restY, tolerance) << "frame " << i;
    }
    EXPECT_NEAR(lower->GetPosition().x, 15, 0.01f);
    EXPECT_NEAR(upper->GetPosition().x, 15, 0.01f);
}

TEST_F(WorldObjTest, AddingGivesTheObjectItsBoxAndFixture) {
    PhysicsWorld world;
    world.createWorld();
    WorldObj* obj = WorldObj::create();
    ASSERT_TRUE(world.addToWorld({480, 160}, {64, 32}, 7, 0.2f, 0.8f, obj));
    ASSERT_NE(obj->getB2Body(), nullptr);
    EXPECT_EQ(obj->getB2Body()->GetPosition(), b2Vec2(15, 5));
    EXPECT_EQ(obj->getB2Body()->GetType(), b2_dynamicBody);
    EXPECT_EQ(obj->getB2Fixture(), obj->getB2Body()->GetFixtureList());
    EXPECT_FLOAT_EQ(obj->getB2Fixture()->GetDensity(), 7);
    EXPECT_EQ(obj->getPhysicsWorld(), &world);
    EXPECT_EQ(world.getObjects(), std::vector<WorldObj*>{obj});
}

TEST_F(WorldObjTest, RemovingDestroysTheBodyAndClearsTheObject) {
    PhysicsWorld world;
    world.createWorld();
    WorldObj* obj = WorldObj::create();
    world.addToWorld({100, 100}, {10, 10}, 1, 0, 0, obj);
    world.removeFromWorld(obj);
    EXPECT_EQ(world.getB2World()->GetBodyCount(), 0);
    EXPECT_EQ(obj->getB2Body(), nullptr);
    EXPECT_EQ(obj->getB2Fixture(), nullptr);
    EXPECT_EQ(obj->getPhysicsWorld(), nullptr);
    EXPECT_TRUE(world.getObjects().empty());
    // A second removal, or one of an object never added, is harmless.
    world.removeFromWorld(obj);
    world.removeFromWorld(WorldObj::create());
}

TEST_F(WorldObjTest, ABodyDestroyedThroughBox2DItselfIsForgottenByItsObject) {
    PhysicsWorld world;
    world.createWorld();
    WorldObj* kept = WorldObj::create();
    WorldObj* doomed = new WorldObj();
    world.addToWorld({100, 100}, {10, 10}, 1, 0, 0, kept);
    world.addToWorld({200, 100}, {10, 10}, 1, 0, 0, doomed);
    world.getB2World()->DestroyBody(doomed->getB2Body());
    EXPECT_EQ(doomed->getB2Body(), nullptr);
    EXPECT_EQ(doomed->getPhysicsWorld(), nullptr);
    EXPECT_EQ(world.getObjects(), std::vector<WorldObj*>{kept});
    // Its end must not destroy the body a second time.
    doomed->release();
    EXPECT_EQ(world.getB2World()->GetBodyCount(), 1);
    EXPECT_NE(kept->getB2Body(), nullptr);
}

TEST_F(WorldObjTest, NeitherSideIsLeftWithADanglingPointer) {
    // An object that dies in the world takes its body out.
    PhysicsWorld world;
    world.createWorld();
    WorldObj* doomed = new WorldObj();
    world.addToWorld({100, 100}, {10, 10}, 1, 0, 0, doomed);
    doomed->release();
    EXPECT_EQ(world.getB2World()->GetBodyCount(), 0);
    EXPECT_TRUE(world.getObjects().empty());

    // A world that is remade or goes away lets go of its objects.
    WorldObj* survivor = WorldObj::create();
    world.addToWorld({100, 100}, {10, 10}, 1, 0, 0, survivor);
    world.createWorld();
    EXPECT_EQ(survivor->getB2Body(), nullptr);
    EXPECT_EQ(survivor->getPhysicsWorld(), nullptr);
    {
        PhysicsWorld shortLived;
        shortLived.createWorld();
        shortLived.addToWorld({100, 100}, {10, 10}, 1, 0, 0, survivor);
    }
    EXPECT_EQ(survivor->getB2Body(), nullptr);

    // Moving to another world leaves the first.
    PhysicsWorld other;
    other.createWorld();
    world.addToWorld({100, 100}, {10, 10}, 1, 0, 0, survivor);
    other.addToWorld({100, 100}, {10, 10}, 1, 0, 0, survivor);
    EXPECT_EQ(world.getB2World()->GetBodyCount(), 0);
    EXPECT_EQ(other.getB2World()->GetBodyCount(), 1);
    EXPECT_EQ(survivor->getPhysicsWorld(), &other);
}

TEST(PhysicsWorldTest, ABoxBouncesOffTheGround) {
    PhysicsWorld world;
    world.createWorld();
    world.createLand(960);
    b2Body* box = world.createBox({480, 300}, {40, 40}, 5, 0.2f, 0.8f);
    bool roseAgain = false;
    float lowest = box->GetPosition().y;
    for (int i = 0; i < 120 && !roseAgain; ++i) {
        world.step(1.0f / 60);
        roseAgain = box->GetLinearVelocity().y > 0;
        lowest = std::min(lowest, box->GetPosition().y);
    }
    EXPECT_TRUE(roseAgain);
    EXPECT_GT(lowest, 30 / 32.0f);
}

TEST_F(WorldObjTest, WithoutAWorldOrAnObjectNothingIsCreatedAndTheReasonIsLogged) {
    PhysicsWorld world;
    engine::LogCapture log;
    WorldObj* obj = WorldObj::create();
    EXPECT_EQ(world.createLand(960), nullptr);
    EXPECT_EQ(world.createBox({0, 0}, {10, 10}, 1, 0, 0), nullptr);
    EXPECT_FALSE(world.addToWorld({0, 0}, {10, 10}, 1, 0, 0, obj));
    EXPECT_EQ(obj->getB2Body(), nullptr);
    world.step(1.0f / 60);
    world.createWorld();
    EXPECT_FALSE(world.addToWorld({0, 0}, {10, 10}, 1, 0, 0, nullptr));
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(WorldObjTest, ABoxBox2DCannotTakeIsRefusedAndLoggedRatherThanAbortingTheGame) {
    // Box2D asserts (and so ends the process) on a box without area and on a position that is
    // not a number; a coin whose picture went missing must not take the game down.
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case {
        const char* name;
        engine::Vec2 position;
        engine::Size size;
    };
    const Case cases[] = {
        {"no width", {100, 100}, {0, 10}},          {"no height", {100, 100}, {10, 0}},
        {"negative width", {100, 100}, {-10, 10}},  {"both negative", {100, 100}, {-10, -10}},
        {"a speck", {100, 100}, {0.01f, 0.01f}},    {"width not a number", {100, 100}, {nan, 10}},
        {"infinite height", {100, 100}, {10, inf}}, {"x not a number", {nan, 100}, {10, 10}},
        {"infinite y", {100, -inf}, {10, 10}},
    };
    PhysicsWorld world;
    world.createWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_EQ(world.createBox(c.position, c.size, 5, 0.2f, 0.8f), nullptr);
        WorldObj* obj = WorldObj::create();
        EXPECT_FALSE(world.addToWorld(c.position, c.size, 5, 0.2f, 0.8f, obj));
        EXPECT_EQ(obj->getB2Body(), nullptr);
        EXPECT_EQ(log.lines().size(), 2u);
    }
    EXPECT_EQ(world.getB2World()->GetBodyCount(), 0);
    EXPECT_TRUE(world.getObjects().empty());
    // The smallest box the model makes, one point square, is fine.
    EXPECT_NE(world.createBox({100, 100}, {1, 1}, 5, 0.2f, 0.8f), nullptr);
}

// The world moves its boxes itself; they must fly, bounce, slide and come to rest as Box2D's own
// step moves the same box over the same ground. Each case is a coin's launch (points, metres per
// second) followed for five seconds, or until it passes an end of the ground as a coin then
// leaves, beside a Box2D box in a world of its own.
TEST(PhysicsWorldTest, BoxesMoveAsBox2DWouldMoveThem) {
    struct Case {
        const char* name;
        engine::Vec2 start;
        engine::Size size;
        b2Vec2 launch;
    };
    const Case cases[] = {
        {"a small coin to the right", {480, 130}, {21, 20}, {16, 10}},
        {"a big coin to the left", {520, 180}, {64, 64}, {-21, 21}},
        {"a slow one that slides to rest", {440, 100}, {40, 40}, {10, 10}},
        {"straight up", {500, 150}, {40, 40}, {0, 21}},
        {"dropped", {480, 240}, {40, 40}, {0, 0}},
        {"thrown down", {470, 300}, {30, 30}, {3, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b2World reference(b2Vec2(0, -50));
        b2BodyDef groundDef;
        b2Body* ground = reference.CreateBody(&groundDef);
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(-100 / 32.0f, 30 / 32.0f), b2Vec2(960 / 32.0f, 30 / 32.0f));
        ground->CreateFixture(&edge, 0);
        b2BodyDef boxDef;
        boxDef.type = b2_dynamicBody;
        boxDef.position = PhysicsWorld::toMetres(c.start);
        boxDef.fixedRotation = true;
        b2Body* expected = reference.CreateBody(&boxDef);
        b2PolygonShape shape;
        shape.SetAsBox(c.size.width / 64, c.size.height / 64);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 12;
        fixture.friction = 0.2f;
        fixture.restitution = 0.8f;
        expected->CreateFixture(&fixture);
        expected->SetLinearVelocity(c.launch);

        PhysicsWorld world;
        world.createWorld();
        world.createLand(960);
        b2Body* moved = world.createBox(c.start, c.size, 12, 0.2f, 0.8f);
        moved->SetFixedRotation(true);
        moved->SetLinearVelocity(c.launch);

        // At most a point or so apart in the last low hops, and on average a small fraction of one.
        float total = 0;
        int frames = 0;
        for (int frame = 0; frame < 300; ++frame, ++frames) {
            reference.Step(1.0f / 60, 10, 10);
            world.step(1.0f / 60);
            const float off = (expected->GetPosition() - moved->GetPosition()).Length() * 32;
            total += off;
            ASSERT_LT(off, 2.0f) << "frame " << frame;
            const float x = PhysicsWorld::toPoints(expected->GetPosition()).x;
            if (x < -100 || x > 960) break;
        }
        EXPECT_LT(total / float(frames), 0.1f);
        EXPECT_EQ(moved->GetAngle(), 0);
    }
}

TEST(PhysicsWorldTest, PointsAndMetresConvertAt32PointsPerMetre) {
    EXPECT_EQ(PhysicsWorld::toMetres({64, -16}), b2Vec2(2, -0.5f));
    EXPECT_EQ(PhysicsWorld::toPoints(b2Vec2(2, -0.5f)), engine::Vec2(64, -16));
}

}  // namespace
