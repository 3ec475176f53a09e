/*
 * Clears the table fields but leaves status, face and face frame as they were.
 */
#include "data/AbstractAchievement.h"

void AbstractAchievement::resetFields() {
    achievementID_ = -1;
    ++idChanges_;
    name_.clear();
    description_.clear();
    type_ = -1;
    effectType_ = -1;
    effectPercent_ = 0;
    ++effectChanges_;
}
