// A new game every start, until the save-game code (GameModelSave.cpp) takes over these members:
// the build picks that file's definitions as soon as it is there.
#if !__has_include("model/GameModelSave.cpp")
#include "data/EntityCharacter.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "engine/Log.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameModel.h"

namespace {

BigNumber* zero() {
    BigNumber* number = BigNumber::create();
    number->initialize(0);
    return number;
}

}  // namespace

void GameModel::loadGame() {
    setScore(zero());
    finger_->setLevel(1);
    finger_->setUpgradeLevel(0);
    finger_->setBonusLevel(0);
    finger_->upLevel(fingerInformation_, 1, 0, getTotalCharactersLevel());
    FingerUpgrade* first = fingerInformation_->getUpgradeInfo()
                               ? fingerInformation_->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(0)
                               : nullptr;
    finger_->setTimeToNextUpgrade(first ? first->getTimeWaiting() : 0);
    atm_->setBonusLevel(0);
}

void GameModel::loadDefault() {
    // The order a new game lists its staff in; the save keeps it from then on.
    static const int order[] = {2, 6, 7, 3, 0, 4, 1, 5, 8};
    for (int id : order) {
        if (characters_->containsKey(id)) continue;
        EntityCharacter* entity = getEntityCharacter(id);
        if (!entity) {
            engine::log("GameModel: the character table has no character %d", id);
            continue;
        }
        Character* character = Character::create();
        character->initCharacter(id, 0);
        character->initUpgradeLevel(entity->getAvatars() ? static_cast<int>(entity->getAvatars()->count())
                                                         : 0);
        character->setName(entity->getName());
        character->setCharacterMoney(zero());
        character->setMoneyPerSec(zero());
        character->setMoneyPerAtt(zero());
        character->upLevel(entity, 0, 0);
        characters_->setObject(character, id);
    }
}

void GameModel::loadCounter() {
    counter_->setTotalMoney(zero());
    counter_->setTouchNumbers(zero());
    counter_->setTouchMoney(zero());
    counter_->setTimePlay(0);
    counter_->setTimeSession(0);
}

// Achievements keep the statuses of the design table.
void GameModel::loadStatusAchievement() {}

// Nothing is kept between runs yet.
void GameModel::saveGame() {}
void GameModel::saveCounter() {}
void GameModel::saveStatusAchievement() {}

#endif
