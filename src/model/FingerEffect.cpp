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
    // The effects' state names and frame patterns, formatted once: every tap makes an effect.
    struct EffectNames {
        std::string state;
        std::string pattern;
        int last;
    };
    static const std::vector<EffectNames> effects = [] {
        std::vector<EffectNames> names;
        int effect = 0;
        for (int last : EFFECT_LAST_FRAMES) {
            char state[16];
            char pattern[32];
            std::snprintf(state, sizeof state, "effect%d", effect);
            std::snprintf(pattern, sizeof pattern, "hitEffects/%d/%%d.png", effect);
            names.push_back({state, pattern, last});
            ++effect;
        }
        return names;
    }();
    for (const EffectNames& effect : effects)
        main->registerState(effect.state, Face::createState(effect.pattern.c_str(), 0, effect.last,
                                                            EFFECT_TIME, false, false));
    addFace(main);
    const engine::Size& size = main->getContentSize();
    setBody(RectBody::create(size.width, size.height));
    return true;
}
