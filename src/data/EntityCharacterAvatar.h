#pragma once

#include <string>

#include "engine/Ref.h"
#include "numeric/BigNumber.h"

// One upgrade step of a staff character: the look it gives, what it costs, how long the wait
// before it is, and how it changes the character's earnings.
class EntityCharacterAvatar : public engine::Ref {
public:
    static EntityCharacterAvatar* create();

    virtual std::string getCaption() const { return caption_; }
    virtual void setCaption(std::string value) { caption_ = std::move(value); }
    virtual std::string getUpgradeAvatar() const { return upgradeAvatar_; }
    virtual void setUpgradeAvatar(std::string value) { upgradeAvatar_ = std::move(value); }
    virtual std::string getDescription() const { return description_; }
    virtual void setDescription(std::string value) { description_ = std::move(value); }
    virtual std::string getEffect() const { return effect_; }
    virtual void setEffect(std::string value) { effect_ = std::move(value); }
    // Seconds to wait, once this step is reached, before the next one can be bought.
    virtual float getTimeWaiting() const { return timeWaiting_; }
    virtual void setTimeWaiting(float value) { timeWaiting_ = value; }
    virtual std::string getRequiredString() const { return requiredString_; }
    virtual void setRequiredString(std::string value) { requiredString_ = std::move(value); }
    virtual BigNumber* getPrice() const { return price_; }
    virtual void setPrice(BigNumber* value) { price_ = value; }
    // Damage added by this step.
    virtual BigNumber* getAddingUnit() const { return addingUnit_; }
    virtual void setAddingUnit(BigNumber* value) { addingUnit_ = value; }
    // Factor this step multiplies the damage by.
    virtual int getMulUnit() const { return mulUnit_; }
    virtual void setMulUnit(int value) { mulUnit_ = value; }
    // Character level needed before this step is offered.
    virtual int getRequiredLevel() const { return requiredLevel_; }
    virtual void setRequiredLevel(int value) { requiredLevel_ = value; }
    virtual bool init();

protected:
    EntityCharacterAvatar() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    std::string caption_;
    std::string upgradeAvatar_;
    std::string description_;
    std::string effect_;
    float timeWaiting_ = 0;
    std::string requiredString_;
    engine::RefPtr<BigNumber> price_;
    engine::RefPtr<BigNumber> addingUnit_;
    int mulUnit_ = 1;
    int requiredLevel_ = -1;
};
