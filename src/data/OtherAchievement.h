#pragma once

#include "data/AbstractAchievement.h"
#include "engine/Dictionary.h"

// Reach a level with every character at once.
class OtherAchievement : public AbstractAchievement {
public:
    static OtherAchievement* create();

    // Met when every value in comparedObjects is >= objective, so at once when it is empty.
    bool examine() override;

    // Character id to engine::Integer level; the model fills it every frame.
    virtual engine::Dictionary* getComparedObjects() const { return comparedObjects_; }
    virtual void setComparedObjects(engine::Dictionary* value) { comparedObjects_ = value; }
    virtual int getObjective() const { return objective_; }
    virtual void setObjective(int value) { objective_ = value; }
    virtual bool init();

protected:
    OtherAchievement() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    engine::RefPtr<engine::Dictionary> comparedObjects_;
    int objective_ = 0;
};
