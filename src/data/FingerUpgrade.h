/*
 * Carries one upgrade step as plain data behind getters and setters; the rules about levels and
 * waiting are applied by whoever reads it. Objects come from create, since the constructor is
 * protected, and hold defaults until the setters fill them, in whatever order suits the caller.
 */
#pragma once

#include <string>

#include "engine/Ref.h"
#include "numeric/BigNumber.h"

// One upgrade step of the player's finger.
class FingerUpgrade : public engine::Ref {
public:
    static FingerUpgrade* create();

    virtual std::string getName() const { return name_; }
    virtual void setName(std::string value) { name_ = std::move(value); }
    virtual std::string getUpgradeAvatar() const { return upgradeAvatar_; }
    virtual void setUpgradeAvatar(std::string value) { upgradeAvatar_ = std::move(value); }
    virtual std::string getDescription() const { return description_; }
    virtual void setDescription(std::string value) { description_ = std::move(value); }
    virtual std::string getEffect() const { return effect_; }
    virtual void setEffect(std::string value) { effect_ = std::move(value); }
    virtual std::string getRequiredString() const { return requiredString_; }
    virtual void setRequiredString(std::string value) { requiredString_ = std::move(value); }
    virtual BigNumber* getPrice() const { return price_; }
    virtual void setPrice(BigNumber* value) { price_ = value; }
    // Finger level needed before this step is offered.
    virtual int getRequiredLevel() const { return requiredLevel_; }
    virtual void setRequiredLevel(int value) { requiredLevel_ = value; }
    // Seconds to wait, once this step is reached, before the next one can be bought.
    virtual float getTimeWaiting() const { return timeWaiting_; }
    virtual void setTimeWaiting(float value) { timeWaiting_ = value; }
    virtual bool init();

protected:
    FingerUpgrade() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    std::string name_;
    std::string upgradeAvatar_;
    std::string description_;
    std::string effect_;
    std::string requiredString_;
    // Null until setPrice runs, and getPrice hands that null out.
    engine::RefPtr<BigNumber> price_;
    // Stays -1 until setRequiredLevel runs, so a level that was not set can be told from a level
    // set to 0.
    int requiredLevel_ = -1;
    // With no value set, the step asks for no wait.
    float timeWaiting_ = 0;
};
