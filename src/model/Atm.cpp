/*
 * Checks on each step whether the bonus entry after the current level is within reach of the total
 * money earned, and reports it once. It spends nothing and does not raise the level; callers do
 * that through the setter.
 */
#include "model/Atm.h"

#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "model/Counter.h"

Atm* Atm::create() {
    return engine::createObject<Atm>();
}

bool Atm::init() {
    bonusLevel_ = 0;
    atmFace_ = Face::create();
    lastNotiBonus_ = 0;
    hasNotiBonus_ = false;
    bonusAvailable_ = false;
    return true;
}

bool Atm::step(AtmInformation* info, Counter* counter) {
    AtmBonus* next = nullptr;
    if (info && info->getBonusInfo() && bonusLevel_ + 1 >= 0) {
        next = info->getBonusInfo()->getObjectAtIndex<AtmBonus>(static_cast<size_t>(bonusLevel_ + 1));
    }
    BigNumber* required = next ? next->getMoneyRequired() : nullptr;
    BigNumber* total = counter ? counter->getTotalMoney() : nullptr;
    // A missing requirement reads as zero: the entry is there to be bought.
    bonusAvailable_ = next && (!required || (total && required->compare(total) <= 0));
    // At level 0 entry 1 is reported once; entry 2 can follow only when the level is 1.
    if (lastNotiBonus_ != bonusLevel_ + 1 && bonusAvailable_) {
        lastNotiBonus_ = bonusLevel_ + 1;
        return true;
    }
    return false;
}
