/*
 * Turns numbers into looks and motion without keeping any state: a paid amount becomes a coin
 * kind, random values become a start position and a launch velocity, and an upgrade level becomes
 * a hit effect.
 */
#include "model/CoinKind.h"

#include <cmath>
#include <cstdio>

#include "numeric/BigNumber.h"

namespace {

std::string formatted(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

CoinKind CoinKind::forAmount(const BigNumber* paid) {
    int kind = 1;
    if (paid) {
        // Kind k holds the amounts below 10^(k + 3): up to four digits is kind 1, five is kind 2...
        int digits = paid->add(0)->checkNDigits()->getNDigits();
        // Seven digits give kind 4 and so a density of 8; one digit gives -2, which is raised to
        // 1.
        kind = digits - 3;
        if (kind < 1) kind = 1;
        if (kind > COUNT) kind = COUNT;
    }
    CoinKind result;
    result.state = formatted("coin%d", kind);
    result.frame = formatted("objects/coin%d/1.png", kind);
    result.gravity = static_cast<float>(4 + kind);
    if (kind >= 7) result.lightFrame = formatted("objects/coin%d/lightColumn.png", kind);
    return result;
}

engine::Vec2 coinStartPosition(float r1, float r2) {
    return {430 + 100 * r1, 90 + 100 * r2};
}

engine::Vec2 coinLaunchVelocity(long n, float r1, float r2) {
    // trunc() makes the speeds whole: r1 = 0.5 gives 16, and r1 = 0.99 gives 21.
    float across = std::trunc(10 + 12 * r1);
    float up = std::trunc(10 + 12 * r2);
    return {n % 2 != 0 ? -across : across, up};
}

HitEffectLook HitEffectLook::forUpgradeLevel(int upgradeLevel) {
    HitEffectLook look;
    if (upgradeLevel <= 0) return look;
    look.shown = true;
    if (upgradeLevel >= 13) {
        look.frame = "hitEffects/0/0.png";
        return look;
    }
    // Two levels share an effect: 1 and 2 give effect 0, 11 and 12 give effect 5.
    int effect = (upgradeLevel - 1) / 2;
    look.state = formatted("effect%d", effect);
    look.frame = formatted("hitEffects/%d/0.png", effect);
    return look;
}
