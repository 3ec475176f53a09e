#pragma once

#include <string>

#include "engine/Array.h"
#include "engine/Ref.h"
#include "numeric/BigNumber.h"
#include "world/Obj.h"

class EntityCharacter;

// One of the nine staff characters who hit the machine on their own.
class Character : public Obj {
public:
    static Character* create();

    virtual int getCharacterId() const { return characterId_; }
    virtual void setCharacterId(int value) { characterId_ = value; }
    virtual std::string getName() const { return name_; }
    virtual void setName(std::string value) { name_ = std::move(value); }
    // Price of the next level.
    virtual BigNumber* getCost() const { return cost_; }
    virtual void setCost(BigNumber* value) { cost_ = value; }
    // Seconds between attacks.
    virtual double getAttackTime() const { return attackTime_; }
    virtual void setAttackTime(double value) { attackTime_ = value; }
    // Money per second before bonuses.
    virtual BigNumber* getDps() const { return dps_; }
    virtual void setDps(BigNumber* value) { dps_ = value; }
    virtual BigNumber* getCharacterMoney() const { return characterMoney_; }
    virtual void setCharacterMoney(BigNumber* value) { characterMoney_ = value; }
    // Income per second after bonuses.
    virtual BigNumber* getMoneyPerSec() const { return moneyPerSec_; }
    virtual void setMoneyPerSec(BigNumber* value) { moneyPerSec_ = value; }
    // What the last attack paid.
    virtual BigNumber* getMoneyPerAtt() const { return moneyPerAtt_; }
    virtual void setMoneyPerAtt(BigNumber* value) { moneyPerAtt_ = value; }
    // Money earned while at each upgrade level, one number per avatar.
    virtual engine::Array* getUpgradeLevelEarn() const { return upgradeLevelEarn_; }
    virtual void setUpgradeLevelEarn(engine::Array* value) { upgradeLevelEarn_ = value; }
    // 0 = not hired.
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    // The upgrade level + 1 last announced.
    virtual int getLastNoti() const { return lastNoti_; }
    virtual void setLastNoti(int value) { lastNoti_ = value; }
    virtual bool getHasNoti() const { return hasNoti_; }
    virtual void setHasNoti(bool value) { hasNoti_ = value; }
    virtual bool getUpgradeAvailable() const { return upgradeAvailable_; }
    virtual void setUpgradeAvailable(bool value) { upgradeAvailable_ = value; }
    virtual int getUpgradeLevel() const { return upgradeLevel_; }
    virtual void setUpgradeLevel(int value) { upgradeLevel_ = value; }
    // Seconds before the next upgrade may be bought; negative when no wait runs.
    virtual float getTimeToNextUpgrade() const { return timeToNextUpgrade_; }
    virtual void setTimeToNextUpgrade(float value) { timeToNextUpgrade_ = value; }
    virtual bool init();

    // The picture pattern of a character id ("grandma/grandma-%d.png"), empty for other ids.
    static std::string getAnimation(int characterId);

    // Builds the "main" face for the look of upgradeLevel and the body where the character stands.
    void initCharacter(int id, int upgradeLevel);
    // Appends count zero numbers to the upgrade-level earnings.
    void initUpgradeLevel(int count);
    // Shows the look of an upgrade level.
    void upgradeCharacter(int upgradeLevel);
    // The sprite frame the character shows now ("grandma/grandma-2.png").
    const std::string& getFrameName() const { return frameName_; }
    int getNextLevel() const { return level_ + 1; }
    // Recomputes the price of the next level and the damage for a level and upgrade level.
    void upLevel(EntityCharacter* entity, int level, int upgradeLevel);
    // One frame of the upgrade timer and availability. Returns true when the next upgrade has
    // just become available for the first time, so the model announces it.
    bool stepUpgrade(EntityCharacter* entity, float dt);

protected:
    Character() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    int characterId_ = -1;
    std::string name_;
    engine::RefPtr<BigNumber> cost_;
    double attackTime_ = -1.0;
    engine::RefPtr<BigNumber> dps_;
    engine::RefPtr<BigNumber> characterMoney_;
    engine::RefPtr<BigNumber> moneyPerSec_;
    engine::RefPtr<BigNumber> moneyPerAtt_;
    engine::RefPtr<engine::Array> upgradeLevelEarn_;
    int level_ = -1;
    int lastNoti_ = 0;
    bool hasNoti_ = false;
    bool upgradeAvailable_ = false;
    int upgradeLevel_ = 0;
    float timeToNextUpgrade_ = 0;
    std::string frameName_;
};
