#pragma once

#include <string>

#include "engine/Types.h"

class BigNumber;

// The look and weight of the coin a payment throws: bigger payments throw heavier coins, and the
// two largest kinds carry a column of light.
struct CoinKind {
    // Kinds run from 1 to COUNT; a coin knows the spin of every one of them.
    static constexpr int COUNT = 8;

    std::string state;       // "coin1" ... "coin8"
    std::string frame;       // first frame of the main face
    float gravity = 0;       // the body's density
    std::string lightFrame;  // the light column's frame; empty when the kind has none

    // coin1 below 10,000, one kind more for every power of ten, coin8 from 10,000,000,000 up.
    static CoinKind forAmount(const BigNumber* paid);
};

// Where coins come out of the machine: x in [430, 530), y in [90, 190) for r1, r2 in [0, 1).
engine::Vec2 coinStartPosition(float r1, float r2);

// The launch speed of a coin in physics units per second: upward, to the left for an odd n and to
// the right for an even one, whole numbers from 10 to 21.
engine::Vec2 coinLaunchVelocity(long n, float r1, float r2);

// The hit effect a tap shows at a finger upgrade level: its state name ("effect0" ... "effect5",
// empty when it keeps its first frame) and first frame. Levels 0 and below show none.
struct HitEffectLook {
    bool shown = false;
    std::string state;
    std::string frame;

    static HitEffectLook forUpgradeLevel(int upgradeLevel);
};
