#include "model/Finger.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "numeric/NumberFromInt.h"

namespace {

// The steps of the upgrade multiplier, applied in order from 1 up to the upgrade level.
// Every term is worked out in 64 bits: a million times any 32-bit staff level still fits,
// where 32-bit arithmetic would wrap once the staff's total level passed 2147.
int64_t applyUpgradeStep(int step, int64_t m, int64_t t) {
    switch (step) {
        case 1:
            return m + 1;
        case 2:
            return m * 2;
        case 3:
            return m * 2;
        case 4:
            return m + t;
        case 5:
            return m + 5 * t;
        case 6:
            return m + 10 * t;
        case 7:
            return m + 100 * t;
        case 8:
            return m + 500 * t;
        case 9:
            return m + 2000 * t;
        case 10:
            return m + 10000 * t;
        case 11:
            return m + 100000 * t;
        case 12:
            return m + 1000000 * t;
        default:
            return m;
    }
}

BigNumber* numberFrom(int64_t value) {
    BigNumber* number = BigNumber::create();
    if (value < 0) value = 0;
    number->initialize(std::to_string(value).c_str());
    return number->checkNDigits();
}

}  // namespace

Finger* Finger::create() {
    return engine::createObject<Finger>();
}

bool Finger::init() {
    level_ = 0;
    upgradeLevel_ = 0;
    bonusLevel_ = 0;
    cost_ = nullptr;
    dpt_ = nullptr;
    lastNoti_ = 0;
    hasNoti_ = false;
    upgradeAvailable_ = false;
    timeToNextUpgrade_ = 0;
    return true;
}

int Finger::round(float x) {
    return static_cast<int>(std::floor(x + 0.5f));
}

BigNumber* Finger::upgrade(FingerInformation*, int totalLevel, int upgradeLevel) const {
    // The staff's total level is a whole number, so the rounded terms are exact multiples of it.
    int64_t m = 1;
    for (int step = 1; step <= upgradeLevel && step <= 12; ++step) {
        m = applyUpgradeStep(step, m, totalLevel);
    }
    return numberFrom(m);
}

void Finger::upLevel(FingerInformation* info, int level, int upgradeLevel, int totalLevel) {
    engine::RefPtr<BigNumber> multiplier = upgrade(info, totalLevel, upgradeLevel);
    dpt_ = multiplier->complexMultiply(numberFromInt(level));
    BigNumber* baseCost = info ? info->getBaseCost() : nullptr;
    if (baseCost) {
        cost_ = baseCost->multiplyRationalNumber(std::pow(1.1, level));
    } else {
        cost_ = numberFromInt(0);
    }
    level_ = level;
    upgradeLevel_ = upgradeLevel;
}

bool Finger::step(FingerInformation* info, float dt) {
    if (timeToNextUpgrade_ >= 0) timeToNextUpgrade_ -= dt;
    FingerUpgrade* next = nullptr;
    if (info && info->getUpgradeInfo() && upgradeLevel_ + 1 >= 0) {
        next =
            info->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(static_cast<size_t>(upgradeLevel_ + 1));
    }
    upgradeAvailable_ = next && next->getRequiredLevel() <= level_ && timeToNextUpgrade_ <= 0;
    if (lastNoti_ != upgradeLevel_ + 1 && upgradeAvailable_) {
        lastNoti_ = upgradeLevel_ + 1;
        return true;
    }
    return false;
}
