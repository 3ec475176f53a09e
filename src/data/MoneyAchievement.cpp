#include "data/MoneyAchievement.h"

MoneyAchievement* MoneyAchievement::create() {
    return engine::createObject<MoneyAchievement>();
}

bool MoneyAchievement::init() {
    resetFields();
    return true;
}

bool MoneyAchievement::examine() {
    // An id the model has no measure for leaves comparedNumber unset: such a goal stays locked.
    if (!comparedNumber_ || !objective_ || comparedNumber_->compare(objective_) < 0) return false;
    setStatus(ACHIEVEMENT_STATUS_UNLOCKED);
    return true;
}
