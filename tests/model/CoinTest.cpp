/*
 * Follows coins through a running game model: a payment throws one, physics moves it, and it
 * leaves when its time runs out or it passes an edge. SetUp registers the pictures, builds the
 * model and attaches a recorder; the tests then pay the finger, move the physics body by hand
 * where needed, and step the model. What happened is read from the model's lists, the coin's faces
 * and body, and the recorder's news. The last test does the same for the hit effect shown at a
 * touch.
 */
#include <box2d/box2d.h>

#include <cmath>

#include "ModelFixture.h"
#include "model/Coin.h"
#include "model/FingerEffect.h"
#include "model/GameConstants.h"
#include "world/Face.h"
#include "world/PhysicsWorld.h"
#include "world/RectBody.h"

namespace modeltest {
namespace {

// The sheets' coin and hit-effect frames, so faces have pictures and sizes.
class CoinTest : public ModelTest {
protected:
    // Widths differ by kind, 21 to 28, so a body's width tells which picture it was sized from.
    // The pictures are registered before the model that will look them up, and listening starts
    // once the model exists.
    void SetUp() override {
        ModelTest::SetUp();
        for (int kind = 1; kind <= 8; ++kind) {
            for (int frame = 1; frame <= 7; ++frame) {
                addFrame("objects/coin" + std::to_string(kind) + "/" + std::to_string(frame) + ".png",
                         20 + kind, 20);
            }
        }
        addFrame("objects/coin7/lightColumn.png", 10, 400);
        addFrame("objects/coin8/lightColumn.png", 10, 400);
        for (int effect = 0; effect <= 5; ++effect) {
            for (int frame = 0; frame <= 7; ++frame) {
                addFrame("hitEffects/" + std::to_string(effect) + "/" + std::to_string(frame) + ".png", 64,
                         64);
            }
        }
        fixtureModel();
        heard_ = listen();
    }

    // Pays the finger an exact amount (no bonus, combo 1) and returns the coin it threw.
    Coin* pay(const char* amount) {
        // The new coin is taken from the end of the list, so this helper is for use while coins
        // are being thrown; with throwing switched off there would be no new coin to find.
        model()->createCoins(num(amount), FINGER_ID);
        return static_cast<Coin*>(model()->getCoins()->lastObject());
    }

    static bool hasFrame(Face* face, const std::string& name) {
        // Compares with the frame held in the cache, so the name must be one that SetUp
        // registered.
        return face->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    }

    Recorder* heard_ = nullptr;
};

TEST_F(CoinTest, APaymentThrowsOneCoinOfItsKindIntoTheWorld) {
    struct Case {
        const char* amount;
        const char* frame;
        float gravity;
        bool light;
    };
    const Case cases[] = {
        {"0", "objects/coin1/1.png", 5, false},           {"9999", "objects/coin1/1.png", 5, false},
        {"10000", "objects/coin2/1.png", 6, false},       {"5000000000", "objects/coin7/1.png", 11, true},
        {"10000000000", "objects/coin8/1.png", 12, true},
    };
    size_t thrown = 0;
    for (const Case& c : cases) {
        Coin* coin = pay(c.amount);
        ++thrown;
        ASSERT_EQ(model()->getCoins()->count(), thrown) << c.amount;
        EXPECT_TRUE(model()->getWorldObjects()->containsObject(coin));
        EXPECT_EQ(coin->getGravity(), c.gravity) << c.amount;
        EXPECT_TRUE(hasFrame(coin->getFace("main"), c.frame)) << c.amount;
        EXPECT_EQ(coin->getFace("light")->isVisible(), c.light) << c.amount;
        ASSERT_NE(coin->getB2Body(), nullptr);
        // Gravity reaches the physics world as the density of the coin's first fixture, so a
        // bigger payment throws a heavier coin.
        EXPECT_FLOAT_EQ(coin->getB2Body()->GetFixtureList()->GetDensity(), c.gravity);
        ASSERT_EQ(heard_->coins.size(), thrown);
        EXPECT_EQ(heard_->coins.back().amount, std::string(c.amount));
        EXPECT_EQ(heard_->coinObjects.back(), coin);
    }
    // The sound queue belongs to a shared instance, so it may hold other sounds too; hence at
    // least, not exactly.
    EXPECT_GE(SoundModel::getInstance()->getQueueLength(), thrown) << "every coin plays its sound";
}

// Every kind's spin and the blink are there when a coin of that kind asks for them, on both faces.
TEST_F(CoinTest, ACoinHasEveryKindsSpinAndTheBlink) {
    Coin* coin = pay("1");
    Face* main = coin->getFace("main");
    for (int kind = 1; kind <= 8; ++kind)
        EXPECT_NE(main->getState("coin" + std::to_string(kind)), nullptr) << kind;
    EXPECT_NE(main->getState("disappeared"), nullptr);
    EXPECT_NE(coin->getFace("light")->getState("disappeared"), nullptr);
    // The null checks above would also pass if one state were stored under every name.
    EXPECT_NE(main->getState("coin1"), main->getState("coin2"));
}

// Unwatched play pays every hit as the game does, without a coin or its news.
TEST_F(CoinTest, WithoutCoinsThrownAPaymentPaysTheSameAndThrowsNothing) {
    model()->setCoinsThrown(false);
    // The reference keeps the old score alive, so the gain can still be worked out after the
    // payment.
    const engine::RefPtr<BigNumber> before = model()->getScore();
    model()->createCoins(num("5000000000"), FINGER_ID);
    EXPECT_EQ(model()->getCoins()->count(), 0u);
    EXPECT_EQ(model()->getWorldObjects()->count(), 0u);
    EXPECT_TRUE(heard_->coins.empty());
    EXPECT_EQ(model()->getScore()->minus(before)->compare(num("5000000000")), 0);
    model()->setCoinsThrown(true);
}

// A dozen light columns already cover the play field: later big coins fly without one until a
// lit coin has gone.
TEST_F(CoinTest, AtMostADozenLightColumnsShowAtOnce) {
    // References keep the coins valid to look at even after the model has dropped them.
    std::vector<engine::RefPtr<Coin>> big;
    for (int i = 0; i < 14; ++i) big.emplace_back(pay("10000000000"));
    for (int i = 0; i < 14; ++i) EXPECT_EQ(big[size_t(i)]->getFace("light")->isVisible(), i < 12) << i;
    // Box2D works in metres, so the point is converted; x = -150 is past the left edge, and the
    // next update removes the coin.
    big[0]->getB2Body()->SetTransform(PhysicsWorld::toMetres({-150, 300}), 0);
    model()->update(0.016f);
    ASSERT_EQ(model()->getCoins()->count(), 13u);
    // Eleven lit coins remain, so this one becomes the twelfth and the next stays dark. The two
    // dark coins thrown earlier do not take the free place.
    EXPECT_TRUE(pay("10000000000")->getFace("light")->isVisible()) << "a lit coin left";
    EXPECT_FALSE(pay("10000000000")->getFace("light")->isVisible());
}

TEST_F(CoinTest, CoinsStartAboveTheMachineAndFlyUpwardToASide) {
    // Start and speed differ from coin to coin, so the limits are checked on a sample of twenty.
    for (int i = 0; i < 20; ++i) {
        Coin* coin = pay("1");
        engine::Vec2 start = coin->getPosition();
        EXPECT_GE(start.x, 430);
        EXPECT_LT(start.x, 530);
        EXPECT_GE(start.y, 90);
        EXPECT_LT(start.y, 190);
        b2Vec2 v = coin->getB2Body()->GetLinearVelocity();
        EXPECT_EQ(v.x, std::trunc(v.x));
        // The sideways speed may have either sign, so its size is checked; the upward speed must
        // itself be positive.
        EXPECT_GE(std::fabs(v.x), 10);
        EXPECT_LE(std::fabs(v.x), 21);
        EXPECT_GE(v.y, 10);
        EXPECT_LE(v.y, 21);
        auto* body = static_cast<RectBody*>(coin->getBody());
        // SetUp made the coin1 pictures 20 + 1 points wide.
        EXPECT_EQ(body->getWidth(), 21) << "the size of the coin's picture";
    }
}

TEST_F(CoinTest, ACoinPastTheLeftEdgeLeavesAtOnce) {
    Coin* coin = pay("1");
    // Leaving takes the coin out of both model lists; this reference lets the test still ask it
    // for its body.
    engine::RefPtr<Coin> keep = coin;
    coin->getB2Body()->SetTransform(PhysicsWorld::toMetres({-150, 300}), 0);
    // Without this the launch speed would still be moving the coin during the step.
    coin->getB2Body()->SetLinearVelocity(b2Vec2(0, 0));
    model()->update(0.016f);
    EXPECT_EQ(heard_->coinsOut, 1);
    EXPECT_EQ(model()->getCoins()->count(), 0u);
    EXPECT_EQ(model()->getWorldObjects()->count(), 0u);
    EXPECT_EQ(coin->getB2Body(), nullptr) << "its physics body is destroyed";
}

TEST_F(CoinTest, ACoinBlinksForItsLastTwoSecondsAndGoesAfterFive) {
    Coin* coin = pay("1");
    engine::RefPtr<Coin> keep = coin;
    coin->getB2Body()->SetLinearVelocity(b2Vec2(0, 0));  // lands and stays on screen
    run(11, 0.25f);
    // After 11 x 0.25 = 2.75 s, 2.25 s are left, more than the two seconds of blinking. The face's
    // user object is empty until the blink starts.
    EXPECT_EQ(coin->getFace("main")->getUserObject(), nullptr);
    run(2, 0.25f);  // 1.75 s left
    ASSERT_NE(coin->getFace("main")->getUserObject(), nullptr);
    EXPECT_EQ(coin->getFace("main")->getState(), coin->getFace("main")->getState("disappeared"));
    EXPECT_EQ(coin->getFace("light")->getState(), coin->getFace("light")->getState("disappeared"));
    // Steps of 0.25 are exact in binary, so 20 of them bring the 5 s to zero with no rounding
    // error. The coin goes only when its time is below zero.
    run(7, 0.25f);  // exactly 0 s left: not yet gone
    EXPECT_EQ(heard_->coinsOut, 0);
    run(1, 0.25f);
    EXPECT_EQ(heard_->coinsOut, 1);
    EXPECT_EQ(model()->getCoins()->count(), 0u);
}

TEST_F(CoinTest, ACoinOutOfTimeAndOffScreenLeavesOnce) {
    Coin* coin = pay("1");
    engine::RefPtr<Coin> keep = coin;
    // Both reasons to leave come true in the same update: 0.01 - 0.1 is below zero, and x = 2000
    // is off screen. The news must still come once, and not again in the next update.
    coin->setExistingTime(0.01f);
    coin->getB2Body()->SetTransform(PhysicsWorld::toMetres({2000, 300}), 0);
    model()->update(0.1f);
    EXPECT_EQ(heard_->coinsOut, 1);
    model()->update(0.1f);
    EXPECT_EQ(heard_->coinsOut, 1);
}

TEST_F(CoinTest, PhysicsNeverTurnsACoin) {
    Coin* coin = pay("1");
    EXPECT_TRUE(coin->getB2Body()->IsFixedRotation()) << "nothing the world does turns it";
    // Fixed rotation stops contacts and torques from turning the body; a spin set by hand checks
    // that the angle stays 0 even so.
    coin->getB2Body()->SetAngularVelocity(5);
    model()->update(0.1f);
    EXPECT_FLOAT_EQ(coin->getB2Body()->GetAngle(), 0);
    // The drawn position follows the physics body after a step, to within one point.
    EXPECT_TRUE(coin->getPosition().equals(PhysicsWorld::toPoints(coin->getB2Body()->GetPosition()), 1.0f));
}

TEST_F(CoinTest, HitEffectFollowsTheFingerUpgrade) {
    GameModel* m = model();
    m->effectAppear({100, 200});
    EXPECT_TRUE(heard_->effects.empty()) << "no effect before the first finger upgrade";

    m->getFinger()->setUpgradeLevel(3);
    m->effectAppear({100, 200});
    ASSERT_EQ(heard_->effects.size(), 1u);
    // The recorder holds effects under a more general type, so the cast and the check below prove
    // what was announced before it is used.
    auto* effect = dynamic_cast<FingerEffect*>(heard_->effects[0]);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), engine::Vec2(100, 200));
    Face* face = effect->getFace("main");
    EXPECT_TRUE(hasFrame(face, "hitEffects/1/0.png"));
    EXPECT_EQ(face->getState(), face->getState("effect1"));

    // Past the last effect the first picture is shown, but no state is set, so nothing animates.
    m->getFinger()->setUpgradeLevel(13);
    m->effectAppear({0, 0});
    ASSERT_EQ(heard_->effects.size(), 2u);
    Face* plain = static_cast<FingerEffect*>(heard_->effects[1])->getFace("main");
    EXPECT_TRUE(hasFrame(plain, "hitEffects/0/0.png"));
    EXPECT_EQ(plain->getState(), nullptr);
}

}  // namespace
}  // namespace modeltest
