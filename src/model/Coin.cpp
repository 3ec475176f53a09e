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
    // The kinds' state names and frame patterns, formatted once: coins are made by the hundred.
    struct KindNames {
        std::string state;
        std::string pattern;
    };
    static const std::vector<KindNames> kinds = [] {
        std::vector<KindNames> names;
        for (int kind = 1; kind <= CoinKind::COUNT; ++kind) {
            char state[16];
            char pattern[32];
            std::snprintf(state, sizeof state, "coin%d", kind);
            std::snprintf(pattern, sizeof pattern, "objects/coin%d/%%d.png", kind);
            names.push_back({state, pattern});
        }
        return names;
    }();
    for (const KindNames& kind : kinds)
        main->registerState(
            kind.state, Face::createState(kind.pattern.c_str(), 1, COIN_FRAMES, COIN_SPIN_TIME, true, false));
    main->registerState("disappeared", blink());
    addFace(main);

    Face* light = Face::createWithSpriteFrameName("objects/coin7/lightColumn.png");
    if (!light) return false;
    light->setName("light");
    light->setOOVector(LIGHT_OFFSET);
    light->setVisible(false);
    light->registerState("disappeared", blink());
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
    long n = lrand48();
    float r1 = Utils::random();
    float r2 = Utils::random();
    b2Body* body = getB2Body();
    if (!body || body->GetType() == b2_staticBody) return;
    engine::Vec2 velocity = coinLaunchVelocity(n, r1, r2);
    body->SetAwake(true);
    body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}
