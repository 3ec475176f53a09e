/*
 * Creates upgrade steps; init has nothing to allocate or check.
 */
#include "data/EntityCharacterAvatar.h"

EntityCharacterAvatar* EntityCharacterAvatar::create() {
    return engine::createObject<EntityCharacterAvatar>();
}

bool EntityCharacterAvatar::init() {
    return true;
}
