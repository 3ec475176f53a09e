#include "model/FingerEffect.h"

#include <cstdio>
#include <string>
#include <vector>

#include "world/Face.h"
#include "world/RectBody.h"

namespace {

// The last frame of each effect's pictures "hitEffects/<n>/0.png" onwards.
constexpr int EFFECT_LAST_FRAMES[] = {5, 4, 5, 5, 6, 7};
constexpr float EFFECT_TIME = 0.3f;

}  // namespace

FingerEffect* FingerEffect::create() {
    return engine::createObject<FingerEffect>();
}

bool FingerEffect::init() {
    if (!Obj::init()) return false;
    Face* main = Face::createWithSpriteFrameName("hitEffects/0/0.png");
    if (!main) return false;
    main->setName("main");
    // The effects' animations, made when the effect first shows one: every tap makes an effect,
    // and it shows one of them.
    static const std::vector<Face::StateRecipe> effects = [] {
        std::vector<Face::StateRecipe> states;
        int effect = 0;
        for (int last : EFFECT_LAST_FRAMES) {
            char state[16];
            char pattern[32];
            std::snprintf(state, sizeof state, "effect%d", effect);
            std::snprintf(pattern, sizeof pattern, "hitEffects/%d/%%d.png", effect);
            states.push_back(Face::StateRecipe::frames(state, pattern, 0, last, EFFECT_TIME, false));
            ++effect;
        }
        return states;
    }();
    main->offerStates(&effects);
    addFace(main);
    const engine::Size& size = main->getContentSize();
    setBody(RectBody::create(size.width, size.height));
    return true;
}
