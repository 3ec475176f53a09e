/*
 * Creates staff character records; init gives each its list of steps.
 */
#include "data/EntityCharacter.h"

EntityCharacter* EntityCharacter::create() {
    return engine::createObject<EntityCharacter>();
}

bool EntityCharacter::init() {
    avatars_ = engine::Array::create();
    return avatars_ != nullptr;
}
