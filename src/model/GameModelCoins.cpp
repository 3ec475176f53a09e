// The coins a payment throws and the hit effects of taps.
#include <box2d/box2d.h>

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "data/Settings.h"
#include "engine/Log.h"
#include "engine/Value.h"
#include "model/Coin.h"
#include "model/CoinKind.h"
#include "model/Finger.h"
#include "model/FingerEffect.h"
#include "model/GameListener.h"
#include "model/GameModel.h"
#include "model/ListenerFiring.h"
#include "sound/SoundModel.h"
#include "world/Face.h"
#include "world/PhysicsWorld.h"
#include "world/RectBody.h"
#include "world/WorldUtils.h"

namespace {

constexpr float COIN_FRICTION = 0.2f;
constexpr float COIN_RESTITUTION = 0.8f;
// A coin flying further left than this is gone; on the right, the screen's edge.
constexpr float COIN_LEFT_LIMIT = -100.0f;
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// Starts a face's blinking once, keeping the running blink as the face's user object.
void startBlinking(Face* face) {
    if (!face) return;
    face->setState("disappeared");
    face->setUserObject(face->getState("disappeared"));
}

}  // namespace

void GameModel::throwCoin(BigNumber* paid, int id) {
    engine::RefPtr<Coin> coin = Coin::create();
    if (!coin) {
        engine::log("GameModel: could not make a coin");
        return;
    }
    CoinKind kind = CoinKind::forAmount(paid);
    if (Face* main = coin->getFace("main")) main->setSpriteFrame(kind.frame);
    coin->setState(kind.state, "main");
    if (!kind.lightFrame.empty()) {
        if (Face* light = coin->getFace("light")) {
            light->setSpriteFrame(kind.lightFrame);
            // Past a dozen columns the light already washes over the whole play field; every
            // further one only costs a screen-high blend, so it stays off.
            const bool lit = litCoins() < MAX_LIGHT_COLUMNS;
            light->setVisible(lit);
            if (lit) lightedCoins_.push_back(coin);
        }
    }
    coin->setGravity(kind.gravity);

    float r1 = Utils::random();
    float r2 = Utils::random();
    coin->setPosition(coinStartPosition(r1, r2));
    auto* body = static_cast<RectBody*>(coin->getBody());
    // Box2D cannot weigh a box without area; a coin whose picture is missing gets a 1-point box.
    engine::Size size{std::max(1.0f, body->getWidth()), std::max(1.0f, body->getHeight())};
    // With reduced motion a coin lands and lies still.
    const float restitution = SettingsStore::current().reducedMotion ? 0.0f : COIN_RESTITUTION;
    addToWorld(body->getPosition(), size, coin->getGravity(), COIN_FRICTION, restitution, coin);
    // A coin never turns; a fixed-rotation body keeps its angle at 0 without being reset.
    if (b2Body* physics = coin->getB2Body()) physics->SetFixedRotation(true);
    coin->appear();
    coins_->addObject(coin);
    fireCoinsAppear(coin, paid, id);
}

int GameModel::litCoins() const {
    // Only the coins thrown with their column showing can show one, at most a dozen: no need to
    // look through every coin in flight on each throw.
    int lit = 0;
    for (Coin* coin : lightedCoins_) {
        Face* light = coin->getFace("light");
        if (light && light->isVisible()) ++lit;
    }
    return lit;
}

void GameModel::stepCoins(float dt) {
    std::vector<engine::RefPtr<Coin>> leaving;
    for (size_t i = 0; i < worldObjects_->count(); ++i) {
        // Every world object is a coin the model threw; the exact type is checked first.
        engine::Ref* object = worldObjects_->objectAtIndex(i);
        Coin* coin = object && typeid(*object) == typeid(Coin) ? static_cast<Coin*>(object)
                                                               : dynamic_cast<Coin*>(object);
        if (!coin) continue;
        coin->setExistingTime(coin->getExistingTime() - dt);
        Body* body = coin->getBody();
        b2Body* physics = coin->getB2Body();
        if (physics && body) {
            // The drawing follows the physics, and the physics never turns a coin. Coins are
            // fixed-rotation bodies, so the angle is reset only when something else turned one:
            // moving a body by hand would undo what the physics step just worked out.
            body->setPosition(PhysicsWorld::toPoints(physics->GetPosition()));
            const float angle = -body->getRotation() * DEGREES_TO_RADIANS;
            if (physics->GetAngle() != angle) physics->SetTransform(physics->GetPosition(), angle);
        }
        coin->update(dt);

        bool gone = false;
        if (physics) {
            float x = PhysicsWorld::toPoints(physics->GetPosition()).x;
            if (x < COIN_LEFT_LIMIT || x > displayResolutionSize_.width) gone = true;
        }
        if (coin->getExistingTime() < Coin::COIN_BLINK_TIME) {
            Face* main = coin->getFace("main");
            // With reduced motion a coin holds still to the end instead of blinking.
            if (main && !main->getUserObject() && !SettingsStore::current().reducedMotion) {
                startBlinking(main);
                startBlinking(coin->getFace("light"));
            }
        }
        if (coin->getExistingTime() < 0) gone = true;
        if (gone) leaving.emplace_back(coin);
    }
    for (Coin* coin : leaving) removeCoin(coin);
}

void GameModel::removeCoin(Coin* coin) {
    engine::RefPtr<Coin> keep = coin;
    lightedCoins_.erase(std::remove(lightedCoins_.begin(), lightedCoins_.end(), coin), lightedCoins_.end());
    fireCoinsOut(coin);
    worldObjects_->removeObject(coin);
    coins_->removeObject(coin);
    if (world_) world_->removeFromWorld(coin);
}

void GameModel::effectAppear(const engine::Vec2& point) {
    HitEffectLook look = HitEffectLook::forUpgradeLevel(finger_->getUpgradeLevel());
    if (!look.shown) return;
    FingerEffect* effect = FingerEffect::create();
    if (!effect) {
        engine::log("GameModel: could not make a hit effect");
        return;
    }
    if (Face* main = effect->getFace("main")) main->setSpriteFrame(look.frame);
    if (!look.state.empty()) effect->setState(look.state, "main");
    effect->setPosition(point);
    fireEffectAppear(effect);
}

void GameModel::addToWorld(const engine::Vec2& position, const engine::Size& size, float density,
                           float friction, float restitution, WorldObj* object) {
    if (!object) return;
    // Without a world the object still joins the list, so a coin still times out and leaves.
    if (world_) world_->addToWorld(position, size, density, friction, restitution, object);
    worldObjects_->addObject(object);
}

void GameModel::fireCoinsAppear(Coin* coin, BigNumber* amount, int id) {
    soundModel_->playEffect(SOUND_COIN_APPEAR, false, 0);
    engine::Dictionary* argument = engine::Dictionary::create();
    argument->setObject(coin, "coin");
    argument->setObject(amount, "amount");
    argument->setObject(engine::Integer::create(id), "id");
    fireListeners<GameListener>(
        listeners_, [](GameListener* l) { return l->getCoinAppear(); }, argument);
}

void GameModel::fireCoinsOut(Coin* coin) {
    engine::Dictionary* argument = engine::Dictionary::create();
    argument->setObject(coin, "coin");
    fireListeners<GameListener>(
        listeners_, [](GameListener* l) { return l->getCoinOut(); }, argument);
}

void GameModel::fireEffectAppear(FingerEffect* effect) {
    engine::Dictionary* argument = engine::Dictionary::create();
    argument->setObject(effect, "effect");
    fireListeners<GameListener>(
        listeners_, [](GameListener* l) { return l->getEffectAppear(); }, argument);
}
