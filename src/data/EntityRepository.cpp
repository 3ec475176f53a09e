/*
 * Creates the character table; init makes the dictionary that loadCharacterTable later fills.
 */
#include "data/EntityRepository.h"

EntityRepository* EntityRepository::create() {
    return engine::createObject<EntityRepository>();
}

bool EntityRepository::init() {
    characterList_ = engine::Dictionary::create();
    return characterList_ != nullptr;
}
