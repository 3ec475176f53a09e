/*
 * Unlocks a goal only when no character's level is below the objective; examine stops at the first
 * one that is.
 */
#include "data/OtherAchievement.h"

#include "engine/Value.h"

OtherAchievement* OtherAchievement::create() {
    return engine::createObject<OtherAchievement>();
}

bool OtherAchievement::init() {
    resetFields();
    comparedObjects_ = engine::Dictionary::create();
    return comparedObjects_ != nullptr;
}

bool OtherAchievement::examine() {
    if (comparedObjects_) {
        for (const auto& entry : comparedObjects_->entries()) {
            // Anything but a boxed integer is no level and cannot meet the goal.
            auto* level = dynamic_cast<engine::Integer*>(entry.object);
            // With objective 10, levels 12, 10 and 9 fail at the 9; 12 and 10 alone pass.
            if (level == nullptr || level->getValue() < objective_) return false;
        }
    }
    setStatus(ACHIEVEMENT_STATUS_UNLOCKED);
    return true;
}
