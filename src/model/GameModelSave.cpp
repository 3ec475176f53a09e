// The model's side of the save game: live objects to the plain save records and back. The texts
// themselves are built and parsed in data/SaveCodec; this file adds what only the design tables
// can tell (which character ids exist, how long each list is) and keeps a damaged save from
// pointing past them.
#include <algorithm>
#include <string>
#include <vector>

#include "data/AbstractAchievement.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/FileStore.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "data/SaveCodec.h"
#include "data/Snapshots.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameModel.h"
#include "model/OfflineEarnings.h"
#include "model/StaffRegistry.h"
#include "numeric/BigNumber.h"
#include "numeric/NumberFromInt.h"
#include "numeric/NumberText.h"

namespace {

// The staff a new game gets, in the order they are put in; a save keeps this order from then on.
constexpr StaffOrder DEFAULT_CHARACTER_ORDER = newGameOrder();

// Levels have no ceiling in play, but the model sums them in an int; a hand-edited save may not
// push that sum past the range.
constexpr int MAX_LOADED_LEVEL = 100000000;

// The way back from textOf: saved amounts travel as text and are read in by BigNumber itself, so
// they need not fit an int.
BigNumber* numberOf(const std::string& text) {
    BigNumber* number = BigNumber::create();
    number->initialize(text.c_str());
    return number;
}

// Brings a saved value into [low, high], saying so once when it had to.
int clampLoaded(int value, int low, int high, const std::string& what) {
    // std::clamp is undefined when its upper bound is below its lower one, and a missing or empty
    // list gives high = -1. Raising high to low then leaves only one legal value: with low 0, a
    // saved 7 becomes 0. With five steps high is 4, so the same 7 becomes 4 and is logged.
    const int clamped = std::clamp(value, low, std::max(low, high));
    if (clamped != value) engine::log("Save: %s %d is out of range, using %d", what.c_str(), value, clamped);
    return clamped;
}

// The count is made an int before the subtraction, so an empty list gives -1 rather than wrapping
// round as an unsigned value would. A null list gives -1 too, and clampLoaded turns that into 0.
int lastIndexOf(const engine::Array* list) {
    return list ? int(list->count()) - 1 : -1;
}

}  // namespace

void GameModel::saveGame() {
    SavedGame game;
    for (const auto& entry : characters_->entries()) {
        auto* character = engine::refCast<Character>(entry.object);
        if (!character) continue;
        SavedCharacter saved;
        saved.characterId = character->getCharacterId();
        saved.level = character->getLevel();
        saved.timeToNextUpgrade = character->getTimeToNextUpgrade();
        saved.upgradeLevel = character->getUpgradeLevel();
        saved.characterMoney = decimalText(character->getCharacterMoney());
        if (engine::Array* earned = character->getUpgradeLevelEarn()) {
            for (size_t i = 0; i < earned->count(); ++i) {
                saved.upgradeLevelEarn.push_back(decimalText(earned->getObjectAtIndex<BigNumber>(i)));
            }
        }
        game.characters.push_back(std::move(saved));
    }
    game.money = decimalText(score_);
    game.fingerLevel = finger_->getLevel();
    game.fingerNextUpgrade = finger_->getTimeToNextUpgrade();
    game.fingerUpgradeLevel = finger_->getUpgradeLevel();
    game.fingerBonusLevel = finger_->getBonusLevel();
    game.atmBonusLevel = atm_->getBonusLevel();
    const bool saved = SaveCodec::saveUser(game);
    noteSave(SAVE_USER_FILE, saved);
    if (saved) OfflineEarnings::noteSaved();
}

void GameModel::saveCounter() {
    SavedCounter saved;
    saved.totalMoney = decimalText(counter_->getTotalMoney());
    saved.touchNumbers = decimalText(counter_->getTouchNumbers());
    saved.touchMoney = decimalText(counter_->getTouchMoney());
    saved.timePlay = counter_->getTimePlay();
    const bool written = SaveCodec::saveCounter(saved);
    noteSave(SAVE_COUNTER_FILE, written);
    // The counters are saved last, after the game itself: the moment for a snapshot of play.
    if (written && !SaveCodec::areSavesHeld())
        Snapshots::afterSave(engine::FileUtils::getInstance()->getWritablePath(), saved.timePlay);
}

void GameModel::saveStatusAchievement() {
    std::vector<int> statuses;
    for (size_t i = 0; i < achievements_->count(); ++i) {
        auto* achievement = achievements_->getObjectAtIndex<AbstractAchievement>(i);
        // A null achievement still takes a slot, because loadStatusAchievement matches statuses to
        // achievements by position alone.
        statuses.push_back(achievement ? achievement->getStatus() : 0);
    }
    noteSave(SAVE_STATUS_FILE, SaveCodec::saveStatuses(statuses));
}

// Keeps one problem per file name, so a good write of one file clears its own entry and leaves
// another file's failure standing. Call it straight after the write, since the reason comes from
// the last write error.
void GameModel::noteSave(const char* fileName, bool saved) {
    if (saved) {
        saveProblems_.erase(fileName);
        return;
    }
    const std::string& reason = Utils::getLastWriteError();
    saveProblems_[fileName] = reason.empty() ? "the file could not be written" : reason;
}

// With several files failing, this gives the first entry only; the next shows once that one is
// cleared. An empty text means no problem is on record. The result is a copy, so it stays valid
// when the entries change.
std::string GameModel::getSaveProblem() const {
    return saveProblems_.empty() ? std::string() : saveProblems_.begin()->second;
}

void GameModel::loadGame() {
    engine::Array* fingerSteps = fingerInformation_->getUpgradeInfo();
    SavedGame game;
    PlayerText damage;
    const SaveCodec::LoadResult loaded = SaveCodec::loadUser(game, &damage);
    if (loaded == SaveCodec::LoadResult::RESTORED) saveRestored_ = true;
    if (loaded == SaveCodec::LoadResult::DAMAGED) saveDamage_.push_back(damage);
    if (loaded == SaveCodec::LoadResult::NONE || loaded == SaveCodec::LoadResult::DAMAGED) {
        score_ = numberFromInt(0);
        finger_->setLevel(1);
        finger_->setUpgradeLevel(0);
        finger_->setBonusLevel(0);
        finger_->upLevel(fingerInformation_, 1, 0, getTotalCharactersLevel());
        auto* first = fingerSteps ? fingerSteps->getObjectAtIndex<FingerUpgrade>(0) : nullptr;
        finger_->setTimeToNextUpgrade(first ? first->getTimeWaiting() : 0);
        atm_->setBonusLevel(0);
        engine::log("Failed to parse JSON");
        return;
    }
    savedGame_ = true;

    for (const SavedCharacter& saved : game.characters) {
        EntityCharacter* entity = getEntityCharacter(saved.characterId);
        if (!entity) {
            engine::log("Save: character %d has no design record, skipped", saved.characterId);
            continue;
        }
        const int id = entity->getCharacterId();
        // Put in under its id like every other entry: a second entry for an id takes the
        // first one's place, as the character table itself does.
        if (characters_->containsKey(id)) {
            engine::log("Save: character %d is listed twice, the later one kept", id);
        }
        const std::string who = "character " + std::to_string(id);
        engine::Array* avatars = entity->getAvatars();
        const int steps = avatars ? int(avatars->count()) : 0;
        const int upgradeLevel = clampLoaded(saved.upgradeLevel, 0, steps - 1, who + " upgrade level");
        const int level = clampLoaded(saved.level, 0, MAX_LOADED_LEVEL, who + " level");

        Character* character = Character::create();
        character->initCharacter(id, upgradeLevel);
        character->initUpgradeLevel(steps);
        engine::Array* earned = character->getUpgradeLevelEarn();
        const size_t kept = std::min(saved.upgradeLevelEarn.size(), size_t(steps));
        for (size_t i = 0; i < kept; ++i)
            earned->replaceObjectAtIndex(i, numberOf(saved.upgradeLevelEarn[i]));
        character->setName(entity->getName());
        character->setTimeToNextUpgrade(saved.timeToNextUpgrade);
        character->upLevel(entity, level, upgradeLevel);
        character->setUpgradeLevel(upgradeLevel);
        character->setCharacterMoney(numberOf(saved.characterMoney));
        character->setMoneyPerSec(numberFromInt(0));
        character->setMoneyPerAtt(numberFromInt(0));
        characters_->setObject(character, character->getCharacterId());
    }

    score_ = numberOf(game.money);
    const int fingerLevel = clampLoaded(game.fingerLevel, 0, MAX_LOADED_LEVEL, "finger level");
    const int fingerUpgrade =
        clampLoaded(game.fingerUpgradeLevel, 0, lastIndexOf(fingerSteps), "finger upgrade level");
    finger_->setLevel(fingerLevel);
    finger_->setUpgradeLevel(fingerUpgrade);
    const engine::Array* fingerBonuses = fingerInformation_->getBonusInfo();
    finger_->setBonusLevel(clampLoaded(
        game.fingerBonusLevel, 0, fingerBonuses ? int(fingerBonuses->count()) : 0, "finger bonus level"));
    finger_->setTimeToNextUpgrade(game.fingerNextUpgrade);
    finger_->upLevel(fingerInformation_, fingerLevel, fingerUpgrade, getTotalCharactersLevel());
    atm_->setBonusLevel(clampLoaded(game.atmBonusLevel, 0, lastIndexOf(atmInformation_->getBonusInfo()),
                                    "machine bonus level"));
}

// Completes the staff at level 0. After a save holding only 2 and 6, those two stay first and the
// others are added behind them.
void GameModel::loadDefault() {
    for (const int id : DEFAULT_CHARACTER_ORDER.ids) {
        // Without this check a loaded character would be replaced by a fresh one and lose its
        // level and money.
        if (characters_->containsKey(id)) continue;
        EntityCharacter* entity = getEntityCharacter(id);
        // A table without this character is reported once by the start-up check.
        if (!entity) continue;
        engine::Array* avatars = entity->getAvatars();
        Character* character = Character::create();
        character->initCharacter(id, 0);
        character->initUpgradeLevel(avatars ? int(avatars->count()) : 0);
        character->setName(entity->getName());
        character->setCharacterMoney(numberFromInt(0));
        character->setMoneyPerSec(numberFromInt(0));
        character->setMoneyPerAtt(numberFromInt(0));
        character->upLevel(entity, 0, 0);
        characters_->setObject(character, id);
    }
}

void GameModel::loadCounter() {
    SavedCounter saved;
    PlayerText damage;
    const SaveCodec::LoadResult loaded = SaveCodec::loadCounter(saved, &damage);
    if (loaded == SaveCodec::LoadResult::RESTORED) saveRestored_ = true;
    if (loaded == SaveCodec::LoadResult::DAMAGED) saveDamage_.push_back(damage);
    if (loaded == SaveCodec::LoadResult::LOADED || loaded == SaveCodec::LoadResult::RESTORED) {
        counter_->setTotalMoney(numberOf(saved.totalMoney));
        counter_->setTouchNumbers(numberOf(saved.touchNumbers));
        counter_->setTouchMoney(numberOf(saved.touchMoney));
        counter_->setTimePlay(saved.timePlay);
    } else {
        counter_->setTotalMoney(numberFromInt(0));
        counter_->setTouchNumbers(numberFromInt(0));
        counter_->setTouchMoney(numberFromInt(0));
        counter_->setTimePlay(0);
    }
    counter_->setTimeSession(0);
}

void GameModel::loadStatusAchievement() {
    std::vector<int> statuses;
    PlayerText damage;
    const SaveCodec::LoadResult loaded = SaveCodec::loadStatuses(statuses, &damage);
    if (loaded == SaveCodec::LoadResult::DAMAGED) saveDamage_.push_back(damage);
    if (loaded == SaveCodec::LoadResult::NONE || loaded == SaveCodec::LoadResult::DAMAGED) return;
    if (loaded == SaveCodec::LoadResult::RESTORED) saveRestored_ = true;
    const size_t kept = std::min(statuses.size(), achievements_->count());
    for (size_t i = 0; i < kept; ++i) {
        if (auto* achievement = achievements_->getObjectAtIndex<AbstractAchievement>(i)) {
            // 0 locked, 1 revealed, 2 unlocked: anything else is no status the boards can show.
            achievement->setStatus(
                clampLoaded(statuses[i], 0, 2, "achievement " + std::to_string(i) + " status"));
        }
    }
}
