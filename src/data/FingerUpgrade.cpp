/*
 * Upgrade steps are made through engine::createObject; init only reports success.
 */
#include "data/FingerUpgrade.h"

FingerUpgrade* FingerUpgrade::create() {
    return engine::createObject<FingerUpgrade>();
}

bool FingerUpgrade::init() {
    return true;
}
