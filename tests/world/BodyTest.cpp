/*
 * These tests pin down how bodies move, which points count as inside them, and the distance and
 * random helpers that the world code builds on. A body advances by its velocities on update(), and
 * a RectBody is hit-tested as an upright rectangle centred on its position. The same table of
 * points is run through both the helper and the body's own method, so the two must agree. The
 * random tests seed the C library's shared generator themselves, so their results repeat from run
 * to run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "support/TestEnv.h"
#include "world/Body.h"
#include "world/RectBody.h"
#include "world/WorldUtils.h"

using engine::Vec2;

namespace {

class BodyTest : public testenv::EngineTest {};

TEST_F(BodyTest, UpdateMovesByVelocityAndTurnsByRotationVelocity) {
    Body* body = Body::create();
    body->setPosition({100, 50});
    body->setVelocity({10, 0});
    body->setRotationVelocity(90);
    // Half a second at 10 units a second moves x from 100 to 105, and 90 degrees a second turns
    // the body by 45.
    body->update(0.5f);
    EXPECT_EQ(body->getPosition(), Vec2(105, 50));
    EXPECT_FLOAT_EQ(body->getRotation(), 45);
    // The look-ahead starts from the updated state, 105 + 10 and 45 + 90, and leaves the body
    // where it is.
    EXPECT_EQ(body->getNextPosition(1.0f), Vec2(115, 50));
    EXPECT_FLOAT_EQ(body->getNextRotation(1.0f), 135);
}

TEST_F(BodyTest, InitializeRestoresDefaults) {
    RectBody* body = RectBody::create(10, 20);
    body->setPosition({3, 4});
    body->setVisible(false);
    body->setScale(2);
    body->setAnchorPoint({0, 0});
    body->setFlipX(true);
    // Everything set above differs from its default, so a value that initialize() skipped would
    // show up below.
    body->initialize();
    EXPECT_EQ(body->getPosition(), Vec2::ZERO);
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(body->isPhysical());
    EXPECT_EQ(body->getScaleX(), 1);
    EXPECT_EQ(body->getScaleY(), 1);
    EXPECT_EQ(body->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(body->isFlipX());
    EXPECT_TRUE(body->isRect());
    EXPECT_FALSE(Body::create()->isRect());
}

TEST_F(BodyTest, CreatedBodiesAreAutoreleased) {
    RectBody* body = RectBody::create(1, 1);
    EXPECT_TRUE(engine::AutoreleasePool::current()->contains(body));
    // The one reference belongs to the pool, so a body that must outlive the pool's next drain has
    // to be retained.
    EXPECT_EQ(body->getReferenceCount(), 1u);
}

struct HitCase {
    const char* name;
    Vec2 point;
    bool inside;
};

// A 100 x 40 rectangle centred on (200, 100): x from 150 to 250, y from 80 to 120.
const HitCase HIT_CASES[] = {
    {"centre", {200, 100}, true},         {"left edge", {150, 100}, true},
    {"right edge", {250, 100}, true},     {"bottom edge", {200, 80}, true},
    {"top edge", {200, 120}, true},       {"corner", {250, 120}, true},
    {"just left", {149.99f, 100}, false}, {"just right", {250.01f, 100}, false},
    {"just below", {200, 79.99f}, false}, {"just above", {200, 120.01f}, false},
};

// Points on the border are inside, and a hundredth of a unit beyond it they are not.
TEST_F(BodyTest, PointInRectIncludesAllFourEdges) {
    RectBody* body = RectBody::create(100, 40);
    body->setPosition({200, 100});
    for (const HitCase& c : HIT_CASES) {
        EXPECT_EQ(Utils::checkPointInRect(body, c.point), c.inside) << c.name;
        EXPECT_EQ(body->contains(c.point), c.inside) << c.name;
    }
}

TEST_F(BodyTest, RotationScaleAndAnchorDoNotChangeTheHitArea) {
    RectBody* body = RectBody::create(100, 40);
    body->setPosition({200, 100});
    // If the scale counted, x would reach from 50 to 350 and the point just left of the edge would
    // turn into a hit.
    body->setRotation(90);
    body->setScale(3);
    body->setAnchorPoint({0, 0});
    for (const HitCase& c : HIT_CASES) EXPECT_EQ(Utils::checkPointInRect(body, c.point), c.inside) << c.name;
}

TEST_F(BodyTest, HitTestReadsTheBodyThroughItsAccessors) {
    // Screens subclass bodies whose size follows a sprite; the test must see the overridden size.
    struct GrowingBody : RectBody {
        float getWidth() const override { return 1000; }
    } body;
    // The body sits at the origin. The overridden width reaches 500 to each side, so x = 400 is a
    // hit that the stored width of 10 would miss. The height is still 10, so y = 6 lies above the
    // top edge at 5.
    body.init(10, 10);
    EXPECT_TRUE(Utils::checkPointInRect(&body, {400, 0}));
    EXPECT_FALSE(Utils::checkPointInRect(&body, {0, 6}));
}

TEST_F(BodyTest, ContainsInDistanceScalesTheRectangleAroundItsCentre) {
    RectBody* body = RectBody::create(100, 40);
    body->setPosition({200, 100});
    // The second argument multiplies the half sizes of 50 and 20. At 1, a point 90 to the right is
    // outside; at 2 the limits are 100 and 40, so the corner (300, 140) just counts. At 0 the
    // rectangle shrinks to its centre.
    EXPECT_FALSE(body->containsInDistance({290, 100}, 1));
    EXPECT_TRUE(body->containsInDistance({300, 140}, 2));
    EXPECT_FALSE(body->containsInDistance({300.1f, 100}, 2));
    EXPECT_TRUE(body->containsInDistance({200, 100}, 0));
    EXPECT_FALSE(body->containsInDistance({201, 100}, 0));
}

// A body without a shape has no inside, not even at its own position, and a null body is answered
// with false.
TEST_F(BodyTest, PlainOrMissingBodyContainsNothing) {
    Body* body = Body::create();
    EXPECT_FALSE(body->contains(Vec2::ZERO));
    EXPECT_FALSE(body->nearby(Vec2::ZERO));
    EXPECT_FALSE(Utils::checkPointInRect(nullptr, Vec2::ZERO));
}

TEST(WorldUtilsTest, DistanceIsEuclidean) {
    EXPECT_FLOAT_EQ(Utils::distance({1, 2}, {4, 6}), 5);
    EXPECT_FLOAT_EQ(Utils::distance({-3, 0}, {0, -4}), 5);
    EXPECT_EQ(Utils::distance({7, 7}, {7, 7}), 0);
}

TEST(WorldUtilsTest, RandomFollowsTheSeededLrand48Stream) {
    srand48(1234);
    const long first = lrand48();
    const long second = lrand48();
    // Seeding again replays the same stream, so each random() must use up exactly one lrand48().
    // The divisor is 2^31, one more than the largest value drawn.
    srand48(1234);
    EXPECT_FLOAT_EQ(Utils::random(), static_cast<float>(first / 2147483648.0));
    EXPECT_FLOAT_EQ(Utils::random(), static_cast<float>(second / 2147483648.0));
}

TEST(WorldUtilsTest, RandomStaysBelowOneAtTheGeneratorsLargestValue) {
    // This state makes the next lrand48() its largest value, 2^31 - 1; a float of that over 2^31
    // (or over 2^31 - 1) is 1.0f, which would put an object id at 1e9 and a coin off its range.
    unsigned short state[3] = {0x1744, 0xb27b, 0x817b};
    // seed48() sets all 48 bits of the state, which srand48() cannot. It is called twice because
    // the draw in between moves the state on.
    seed48(state);
    EXPECT_EQ(lrand48(), 2147483647L);
    seed48(state);
    const float r = Utils::random();
    EXPECT_LT(r, 1.0f);
    // The result must stay close to 1, so wrapping the largest value round to 0 would fail here.
    EXPECT_GT(r, 0.9999f);
}

TEST(WorldUtilsTest, RandomStaysBelowOneAndSpreadsOverTheRange) {
    srand48(42);
    float low = 1, high = 0;
    // Multiplying by 10 and cutting off the fraction sorts the draws into tenths: 0.37 goes to 3.
    // Ten different values mean that no part of the range was left out.
    std::set<int> tenths;
    for (int i = 0; i < 20000; ++i) {
        const float r = Utils::random();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        low = std::min(low, r);
        high = std::max(high, r);
        tenths.insert(static_cast<int>(r * 10));
    }
    // Of 20000 even draws about 20 are expected below 0.001 and as many above 0.999, which leaves
    // ample room for chance.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(tenths.size(), 10u);
}

}  // namespace
