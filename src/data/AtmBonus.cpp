/*
 * Creates bonus records; the field defaults suffice, so init() has nothing to do.
 */
#include "data/AtmBonus.h"

AtmBonus* AtmBonus::create() {
    return engine::createObject<AtmBonus>();
}

bool AtmBonus::init() {
    return true;
}
