#pragma once

#include <string>

#include "engine/Ref.h"
#include "numeric/BigNumber.h"

// One bonus step of the cash machine: a raise of the staff's income and a new machine face.
class AtmBonus : public engine::Ref {
public:
    static AtmBonus* create();

    virtual int getBonusId() const { return bonusId_; }
    virtual void setBonusId(int value) { bonusId_ = value; }
    virtual std::string getBonusAvatar() const { return bonusAvatar_; }
    virtual void setBonusAvatar(std::string value) { bonusAvatar_ = std::move(value); }
    // Picture of the machine once bought.
    virtual std::string getBonusFace() const { return bonusFace_; }
    virtual void setBonusFace(std::string value) { bonusFace_ = std::move(value); }
    virtual std::string getName() const { return name_; }
    virtual void setName(std::string value) { name_ = std::move(value); }
    virtual std::string getEffect() const { return effect_; }
    virtual void setEffect(std::string value) { effect_ = std::move(value); }
    virtual std::string getDescription() const { return description_; }
    virtual void setDescription(std::string value) { description_ = std::move(value); }
    // Total money needed before the step is offered.
    virtual BigNumber* getMoneyRequired() const { return moneyRequired_; }
    virtual void setMoneyRequired(BigNumber* value) { moneyRequired_ = value; }
    virtual BigNumber* getPrice() const { return price_; }
    virtual void setPrice(BigNumber* value) { price_ = value; }
    // Percent added to everything the staff earn.
    virtual int getMultiplierPercent() const { return multiplierPercent_; }
    virtual void setMultiplierPercent(int value) { multiplierPercent_ = value; }
    virtual bool init();

protected:
    AtmBonus() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    int bonusId_ = -1;
    std::string bonusAvatar_;
    std::string bonusFace_;
    std::string name_;
    std::string effect_;
    std::string description_;
    engine::RefPtr<BigNumber> moneyRequired_;
    engine::RefPtr<BigNumber> price_;
    int multiplierPercent_ = 0;
};
