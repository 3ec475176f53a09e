#pragma once

#include "engine/Ref.h"
#include "world/Face.h"

class AtmInformation;
class Counter;

// The machine's bonus level: every owned bonus entry adds its percent to the staff's income.
class Atm : public engine::Ref {
public:
    static Atm* create();

    // Index of the newest owned bonus entry; entry 0 is the machine a new game starts with.
    virtual int getBonusLevel() const { return bonusLevel_; }
    virtual void setBonusLevel(int value) { bonusLevel_ = value; }
    // Kept for callers; the game scene draws the machine with its own face.
    virtual Face* getAtmFace() const { return atmFace_; }
    virtual void setAtmFace(Face* face) { atmFace_ = face; }
    virtual int getLastNotiBonus() const { return lastNotiBonus_; }
    virtual void setLastNotiBonus(int value) { lastNotiBonus_ = value; }
    virtual bool getHasNotiBonus() const { return hasNotiBonus_; }
    virtual void setHasNotiBonus(bool value) { hasNotiBonus_ = value; }
    virtual bool getBonusAvailable() const { return bonusAvailable_; }
    virtual void setBonusAvailable(bool value) { bonusAvailable_ = value; }
    virtual bool init();

    // One frame: whether the next entry's money requirement is met by the total money earned.
    // Returns true when that entry has just become available for the first time, so the model
    // announces it.
    bool step(AtmInformation* info, Counter* counter);

protected:
    Atm() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    int bonusLevel_ = 0;
    engine::RefPtr<Face> atmFace_;
    int lastNotiBonus_ = 0;
    bool hasNotiBonus_ = false;
    bool bonusAvailable_ = false;
};
