/*
 * Carries one bonus as plain data behind getters and setters and does no work of its own. Objects
 * come from create, since the constructor is protected, and start with id 0, empty texts and no
 * numbers until the setters fill them. Texts are taken by value and moved into place.
 */
#pragma once

#include <string>

#include "engine/Ref.h"
#include "numeric/BigNumber.h"

// One bonus of the player's finger.
class FingerBonus : public engine::Ref {
public:
    static FingerBonus* create();

    virtual int getBonusId() const { return bonusId_; }
    virtual void setBonusId(int value) { bonusId_ = value; }
    virtual std::string getName() const { return name_; }
    virtual void setName(std::string value) { name_ = std::move(value); }
    virtual std::string getBonusAvatar() const { return bonusAvatar_; }
    virtual void setBonusAvatar(std::string value) { bonusAvatar_ = std::move(value); }
    virtual std::string getEffect() const { return effect_; }
    virtual void setEffect(std::string value) { effect_ = std::move(value); }
    virtual std::string getDescription() const { return description_; }
    virtual void setDescription(std::string value) { description_ = std::move(value); }
    virtual BigNumber* getCondition() const { return condition_; }
    virtual void setCondition(BigNumber* value) { condition_ = value; }
    virtual BigNumber* getPrice() const { return price_; }
    virtual void setPrice(BigNumber* value) { price_ = value; }
    virtual float getPercent() const { return percent_; }
    virtual void setPercent(float value) { percent_ = value; }
    virtual bool init();

protected:
    FingerBonus() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    int bonusId_ = 0;
    std::string name_;
    std::string bonusAvatar_;
    std::string effect_;
    std::string description_;
    // Both numbers are null until their setters run, and the getters hand that null out, so a
    // caller must check before using them.
    engine::RefPtr<BigNumber> condition_;
    engine::RefPtr<BigNumber> price_;
    float percent_ = 0;
};
