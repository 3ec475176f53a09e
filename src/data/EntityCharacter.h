#pragma once

#include <string>

#include "engine/Array.h"
#include "engine/Ref.h"
#include "numeric/BigNumber.h"

// One staff character as the design table describes it.
class EntityCharacter : public engine::Ref {
public:
    static EntityCharacter* create();

    virtual int getCharacterId() const { return characterId_; }
    virtual void setCharacterId(int value) { characterId_ = value; }
    virtual int getMaxLevel() const { return maxLevel_; }
    virtual void setMaxLevel(int value) { maxLevel_ = value; }
    virtual std::string getName() const { return name_; }
    virtual void setName(std::string value) { name_ = std::move(value); }
    virtual std::string getAvatarImage() const { return avatarImage_; }
    virtual void setAvatarImage(std::string value) { avatarImage_ = std::move(value); }
    // Price of the first level.
    virtual BigNumber* getCost() const { return cost_; }
    virtual void setCost(BigNumber* value) { cost_ = value; }
    // Seconds between two hits.
    virtual double getAttackTime() const { return attackTime_; }
    virtual void setAttackTime(double value) { attackTime_ = value; }
    // Damage per second at level 1.
    virtual BigNumber* getDps() const { return dps_; }
    virtual void setDps(BigNumber* value) { dps_ = value; }
    // EntityCharacterAvatar steps in table order; element 0 is the starting look.
    virtual engine::Array* getAvatars() const { return avatars_; }
    virtual bool init();

protected:
    EntityCharacter() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    int characterId_ = -1;
    int maxLevel_ = -1;
    std::string name_;
    std::string avatarImage_;
    engine::RefPtr<BigNumber> cost_;
    double attackTime_ = -1.0;
    engine::RefPtr<BigNumber> dps_;
    engine::RefPtr<engine::Array> avatars_;
};
