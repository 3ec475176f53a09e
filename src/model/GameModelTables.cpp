// The design tables, read once when the model is made. The packaged copy of each table is
// refreshed into the writable directory and read back from there.
#include "data/AtmInformation.h"
#include "data/DesignTables.h"
#include "data/EntityRepository.h"
#include "data/FileStore.h"
#include "data/FingerInformation.h"
#include "model/GameModel.h"
#include "world/Face.h"

namespace {

std::string readTable(const char* fileName) {
    return Utils::readFile(fileName, true, true);
}

}  // namespace

void GameModel::loadCharacter() {
    loadCharacterTable(readTable(CHARACTER_TABLE_FILE), *ettRepository_);
}

void GameModel::loadFinger() {
    loadFingerTable(readTable(FINGER_TABLE_FILE), *fingerInformation_);
}

void GameModel::loadAtm() {
    loadAtmTable(readTable(ATM_TABLE_FILE), *atmInformation_);
}

void GameModel::loadAchievement() {
    loadAchievementTable(
        readTable(ACHIEVEMENT_TABLE_FILE), *achievements_,
        [](const std::string& frame) -> engine::Sprite* { return Face::createWithSpriteFrameName(frame); });
}
