/*
 * Unlocks a goal once an integer level reaches its objective; examine compares the two and records
 * the status.
 */
#include "data/LevelAchievement.h"

LevelAchievement* LevelAchievement::create() {
    return engine::createObject<LevelAchievement>();
}

bool LevelAchievement::init() {
    resetFields();
    return true;
}

bool LevelAchievement::examine() {
    if (comparedLevel_ < objective_) return false;
    setStatus(ACHIEVEMENT_STATUS_UNLOCKED);
    return true;
}
