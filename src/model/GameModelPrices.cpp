#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "model/Character.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "numeric/NumberFromInt.h"

namespace {

BigNumber* numberOf(const char* digits) {
    BigNumber* number = BigNumber::create();
    number->initialize(digits);
    return number;
}

}  // namespace

BigNumber* GameModel::getRevealPrice() {
    return numberOf(REVEAL_PRICE);
}

BigNumber* GameModel::getSkipPrice(int id) const {
    double minutes = 0;
    if (id == FINGER_ID) {
        engine::Array* steps = fingerInformation_ ? fingerInformation_->getUpgradeInfo() : nullptr;
        auto* step =
            steps ? steps->getObjectAtIndex<FingerUpgrade>(size_t(finger_->getUpgradeLevel())) : nullptr;
        if (!step) return nullptr;
        minutes = static_cast<int>(step->getTimeWaiting()) / 60;
    } else {
        Character* character = getCharacter(id);
        EntityCharacter* record = getEntityCharacter(id);
        if (!character || !record) return nullptr;
        auto* look = record->getAvatars()->getObjectAtIndex<EntityCharacterAvatar>(
            size_t(character->getUpgradeLevel()));
        if (!look) return nullptr;
        minutes = look->getTimeWaiting() / 60.0;
    }
    return numberOf(SKIP_PRICE_PER_MINUTE)->multiplyRationalNumber(minutes);
}

BigNumber* GameModel::getIncomeRise(int id, int levels) {
    Character* character = getCharacter(id);
    EntityCharacter* record = getEntityCharacter(id);
    if (!character || !record) return nullptr;
    // A stand-in at the higher level, leaving the real one be.
    engine::RefPtr<Character> raised = Character::create();
    raised->upLevel(record, character->getLevel() + levels, character->getUpgradeLevel());
    engine::RefPtr<BigNumber> after = staffEarning(raised->getDps(), id);
    engine::RefPtr<BigNumber> before =
        character->getLevel() > 0 ? staffEarning(character->getDps(), id) : numberFromInt(0);
    return after->compare(before) > 0 ? after->minus(before) : numberFromInt(0);
}
