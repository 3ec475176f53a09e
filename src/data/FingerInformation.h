#pragma once

#include <string>

#include "engine/Array.h"
#include "engine/Ref.h"
#include "numeric/BigNumber.h"

// The player's finger as the design table describes it (money per tap).
class FingerInformation : public engine::Ref {
public:
    static FingerInformation* create();

    // Price of the first level.
    virtual BigNumber* getBaseCost() const { return baseCost_; }
    virtual void setBaseCost(BigNumber* value) { baseCost_ = value; }
    // Damage per tap at level 1.
    virtual BigNumber* getBaseDpt() const { return baseDpt_; }
    virtual void setBaseDpt(BigNumber* value) { baseDpt_ = value; }
    virtual std::string getAvatarImage() const { return avatarImage_; }
    virtual void setAvatarImage(std::string value) { avatarImage_ = std::move(value); }
    // FingerUpgrade steps by position; element 0 is the first step.
    virtual engine::Array* getUpgradeInfo() const { return upgradeInfo_; }
    // FingerBonus entries in table order.
    virtual engine::Array* getBonusInfo() const { return bonusInfo_; }
    virtual bool init();

protected:
    FingerInformation() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    engine::RefPtr<BigNumber> baseCost_;
    engine::RefPtr<BigNumber> baseDpt_;
    std::string avatarImage_;
    engine::RefPtr<engine::Array> upgradeInfo_;
    engine::RefPtr<engine::Array> bonusInfo_;
};
