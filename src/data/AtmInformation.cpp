/*
 * Gives each record its own step array; init() fails without one.
 */
#include "data/AtmInformation.h"

AtmInformation* AtmInformation::create() {
    return engine::createObject<AtmInformation>();
}

bool AtmInformation::init() {
    bonusInfo_ = engine::Array::create();
    return bonusInfo_ != nullptr;
}
