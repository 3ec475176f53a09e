/*
 * Builds the coin a payment throws: a spinning main face, a hidden light column above it and a
 * rectangular physics body sized to the main face. init() must succeed before appear() can launch
 * the coin, since the launch goes through the body made there. Recipes for the faces' states sit
 * in two static lists shared by the coins.
 */
#include "model/Coin.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/FadeTo.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "model/CoinKind.h"
#include "world/Face.h"
#include "world/RectBody.h"
#include "world/WorldUtils.h"

namespace {

constexpr int COIN_FRAMES = 7;
constexpr float COIN_SPIN_TIME = 0.3f;
constexpr float BLINK_HALF_TIME = 0.1f;
// The light column stands this far above the coin.
const engine::Vec2 LIGHT_OFFSET{0, 580};

// Fades in and out for as long as it runs.
engine::Action* blink() {
    // One blink takes 0.1 s in and 0.1 s out, so five fit into a second.
    return engine::RepeatForever::create(engine::Sequence::create(engine::FadeIn::create(BLINK_HALF_TIME),
                                                                  engine::FadeOut::create(BLINK_HALF_TIME)));
}

}  // namespace

Coin* Coin::create() {
    return engine::createObject<Coin>();
}

bool Coin::init() {
    if (!Obj::init()) return false;
    existingTime_ = COIN_LIFETIME;
    gravity_ = 0;

    Face* main = Face::createWithSpriteFrameName("objects/coin1/1.png");
    if (!main) return false;
    main->setName("main");
    // The nine kinds' spins and the blink, made when the coin first shows them: a coin shows one
    // kind, and coins are made by the hundred.
    static const std::vector<Face::StateRecipe> mainStates = [] {
        std::vector<Face::StateRecipe> states;
        for (int kind = 1; kind <= CoinKind::COUNT; ++kind) {
            char state[16];
            char pattern[32];
            std::snprintf(state, sizeof state, "coin%d", kind);
            // The doubled percent sign leaves a placeholder for the frame number: kind 3 gives
            // "objects/coin3/%d.png", filled with 1 to 7.
            std::snprintf(pattern, sizeof pattern, "objects/coin%d/%%d.png", kind);
            states.push_back(Face::StateRecipe::frames(state, pattern, 1, COIN_FRAMES, COIN_SPIN_TIME, true));
        }
        states.push_back(Face::StateRecipe::madeBy("disappeared", blink));
        return states;
    }();
    static const std::vector<Face::StateRecipe> lightStates{Face::StateRecipe::madeBy("disappeared", blink)};
    // The face is given the list's address, so the list has to outlive it; a static one does.
    main->offerStates(&mainStates);
    addFace(main);

    Face* light = Face::createWithSpriteFrameName("objects/coin7/lightColumn.png");
    if (!light) return false;
    light->setName("light");
    light->setOOVector(LIGHT_OFFSET);
    // Hidden from the start, since a new coin shows kind 1, which has no light column.
    light->setVisible(false);
    light->offerStates(&lightStates);
    addFace(light);

    setState("coin1", "main");
    const engine::Size& size = main->getContentSize();
    setBody(RectBody::create(size.width, size.height));
    return true;
}

void Coin::update(float dt) {
    Obj::update(dt);
}

void Coin::appear() {
    // The three random values are drawn before the body is looked at, so a coin that cannot be
    // launched uses them up too.
    long n = lrand48();
    float r1 = Utils::random();
    float r2 = Utils::random();
    b2Body* body = getB2Body();
    if (!body || body->GetType() == b2_staticBody) return;
    engine::Vec2 velocity = coinLaunchVelocity(n, r1, r2);
    body->SetAwake(true);
    body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}
