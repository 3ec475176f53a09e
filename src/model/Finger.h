#pragma once

#include "engine/Ref.h"
#include "numeric/BigNumber.h"

class FingerInformation;

// The player's own hitting power: money per tap and the price of the next level.
class Finger : public engine::Ref {
public:
    static Finger* create();

    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual int getUpgradeLevel() const { return upgradeLevel_; }
    virtual void setUpgradeLevel(int value) { upgradeLevel_ = value; }
    // Only ever restored from the save; nothing in play buys a finger bonus.
    virtual int getBonusLevel() const { return bonusLevel_; }
    virtual void setBonusLevel(int value) { bonusLevel_ = value; }
    virtual BigNumber* getCost() const { return cost_; }
    virtual void setCost(BigNumber* value) { cost_ = value; }
    // Money per tap before the finger bonus and the combo.
    virtual BigNumber* getDpt() const { return dpt_; }
    virtual void setDpt(BigNumber* value) { dpt_ = value; }
    virtual int getLastNoti() const { return lastNoti_; }
    virtual void setLastNoti(int value) { lastNoti_ = value; }
    virtual bool getHasNoti() const { return hasNoti_; }
    virtual void setHasNoti(bool value) { hasNoti_ = value; }
    virtual bool getUpgradeAvailable() const { return upgradeAvailable_; }
    virtual void setUpgradeAvailable(bool value) { upgradeAvailable_ = value; }
    // Seconds before the next upgrade may be bought; negative when no wait runs.
    virtual float getTimeToNextUpgrade() const { return timeToNextUpgrade_; }
    virtual void setTimeToNextUpgrade(float value) { timeToNextUpgrade_ = value; }
    virtual bool init();

    // floor(x + 0.5).
    static int round(float x);
    // The upgrade multiplier M(upgradeLevel, totalLevel), a new number.
    BigNumber* upgrade(FingerInformation* info, int totalLevel, int upgradeLevel) const;
    // Recomputes dpt and cost; totalLevel is the staff's total level.
    void upLevel(FingerInformation* info, int level, int upgradeLevel, int totalLevel);
    // One frame: the waiting timer and the availability of the next upgrade. Returns true when
    // that upgrade has just become available for the first time, so the model announces it.
    bool step(FingerInformation* info, float dt);

protected:
    Finger() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    int level_ = 0;
    int upgradeLevel_ = 0;
    int bonusLevel_ = 0;
    engine::RefPtr<BigNumber> cost_;
    engine::RefPtr<BigNumber> dpt_;
    int lastNoti_ = 0;
    bool hasNoti_ = false;
    bool upgradeAvailable_ = false;
    float timeToNextUpgrade_ = 0;
};
