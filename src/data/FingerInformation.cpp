/*
 * Builds a finger with a base damage of 1 and two arrays for its steps and bonuses, failing if one
 * cannot be made.
 */
#include "data/FingerInformation.h"

FingerInformation* FingerInformation::create() {
    return engine::createObject<FingerInformation>();
}

bool FingerInformation::init() {
    baseDpt_ = BigNumber::create();
    if (baseDpt_ == nullptr) return false;
    baseDpt_->initialize(1);
    upgradeInfo_ = engine::Array::create();
    bonusInfo_ = engine::Array::create();
    return upgradeInfo_ != nullptr && bonusInfo_ != nullptr;
}
