#pragma once

#include "data/AbstractAchievement.h"

// Reach a level: one character's, the staff's total, or the total of upgrades.
class LevelAchievement : public AbstractAchievement {
public:
    static LevelAchievement* create();

    // Met when comparedLevel >= objective.
    bool examine() override;

    // The current measure; the model sets it every frame.
    virtual int getComparedLevel() const { return comparedLevel_; }
    virtual void setComparedLevel(int value) { comparedLevel_ = value; }
    virtual int getObjective() const { return objective_; }
    virtual void setObjective(int value) { objective_ = value; }
    virtual bool init();

protected:
    LevelAchievement() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    int comparedLevel_ = 0;
    int objective_ = 0;
};
