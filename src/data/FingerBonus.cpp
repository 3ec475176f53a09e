/*
 * Bonuses are made through engine::createObject; init only reports success.
 */
#include "data/FingerBonus.h"

FingerBonus* FingerBonus::create() {
    return engine::createObject<FingerBonus>();
}

bool FingerBonus::init() {
    return true;
}
