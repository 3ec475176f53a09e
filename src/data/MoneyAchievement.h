#pragma once

#include "data/AbstractAchievement.h"
#include "numeric/BigNumber.h"

// Reach an amount of money (total, speed, touch money or one character's earnings).
class MoneyAchievement : public AbstractAchievement {
public:
    static MoneyAchievement* create();

    // Met when comparedNumber >= objective; never met while either is unset.
    bool examine() override;

    // The current measure; the model sets it every frame.
    virtual BigNumber* getComparedNumber() const { return comparedNumber_; }
    virtual void setComparedNumber(BigNumber* value) { comparedNumber_ = value; }
    virtual BigNumber* getObjective() const { return objective_; }
    virtual void setObjective(BigNumber* value) { objective_ = value; }
    virtual bool init();

protected:
    MoneyAchievement() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    engine::RefPtr<BigNumber> comparedNumber_;
    engine::RefPtr<BigNumber> objective_;
};
