/*
 * Walks the model's design tables in a fixed order and returns a sentence about the first one that
 * is too short, so that AppDelegate can log it and stop the launch before the model is
 * initialized.
 */
#include "app/DesignCheck.h"

#include <cstdio>

#include "data/AtmInformation.h"
#include "data/DesignTables.h"
#include "data/EntityCharacter.h"
#include "data/FingerInformation.h"
#include "engine/Array.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"

namespace {

constexpr size_t MIN_LIST_ENTRIES = 2;

// Counts a missing list as empty, so it is reported as having 0 entries instead of being
// dereferenced.
size_t sizeOf(const engine::Array* list) {
    return list ? list->count() : 0;
}

// Words the message for a list that is too short. A text beyond the buffer is cut off, not written
// past its end.
std::string shortList(const char* file, const std::string& list, size_t size) {
    char text[200];
    std::snprintf(text, sizeof text, "The design table %s has %zu %s; the game needs at least %zu", file,
                  size, list.c_str(), MIN_LIST_ENTRIES);
    return text;
}

}  // namespace

// Stops at the first problem, so a second faulty table shows up only once the first is mended. The
// model must already hold its finger and machine information objects; only the lists inside them
// may be null.
std::string findDesignTableProblem(const GameModel* model) {
    for (int id = 0; id < CHARACTER_COUNT; ++id) {
        const EntityCharacter* record = model->getEntityCharacter(id);
        if (!record) {
            return std::string("The design table ") + CHARACTER_TABLE_FILE + " has no character " +
                   std::to_string(id) + "; the game needs the characters 0 to " +
                   std::to_string(CHARACTER_COUNT - 1);
        }
        const size_t steps = sizeOf(record->getAvatars());
        if (steps < MIN_LIST_ENTRIES) {
            return shortList(CHARACTER_TABLE_FILE, "upgrade steps for character " + std::to_string(id),
                             steps);
        }
    }
    const size_t fingerSteps = sizeOf(model->getFingerInformation()->getUpgradeInfo());
    if (fingerSteps < MIN_LIST_ENTRIES) return shortList(FINGER_TABLE_FILE, "finger upgrades", fingerSteps);
    const size_t atmSteps = sizeOf(model->getAtmInformation()->getBonusInfo());
    if (atmSteps < MIN_LIST_ENTRIES) return shortList(ATM_TABLE_FILE, "machine bonuses", atmSteps);
    const size_t achievements = sizeOf(model->getAchievements());
    if (achievements < MIN_LIST_ENTRIES)
        return shortList(ACHIEVEMENT_TABLE_FILE, "achievements", achievements);
    return {};
}
