#pragma once

#include <functional>
#include <string>

#include "engine/Array.h"
#include "engine/Sprite.h"

class AtmInformation;
class EntityRepository;
class FingerInformation;

// The packaged design tables. Each is read with Utils::readFile(name, true, true), so the
// packaged copy is refreshed into the writable directory on every start.
inline constexpr const char* CHARACTER_TABLE_FILE = "character.dat";
inline constexpr const char* FINGER_TABLE_FILE = "fingers.dat";
inline constexpr const char* ATM_TABLE_FILE = "atm.dat";
inline constexpr const char* ACHIEVEMENT_TABLE_FILE = "achievement.dat";

// Loaders of the design tables. Each takes the plain JSON text of one table and fills records
// that already exist. A text that is not valid JSON (the empty text included) changes nothing
// and returns false, logging one line for the first three tables. A valid text returns true;
// missing members take the table's defaults and missing arrays read as empty. Nothing is
// checked beyond that: prices, levels and times are taken as written.

// "characters": one EntityCharacter per element, put into the repository's character list under
// its characterId (a later element with the same id replaces the earlier one, keeping the id's
// first place). Logs "Failed to parse JSON".
bool loadCharacterTable(const std::string& text, EntityRepository& out);

// Element 0 of "fingers" only; an empty or missing array leaves the record as it is. Upgrades
// and bonuses are appended. Logs "Failed to parse FINGER JSON".
bool loadFingerTable(const std::string& text, FingerInformation& out);

// Element 0 of "atm" only, as for the finger. Bonuses are appended. Logs "Failed to parse ATM JSON".
bool loadAtmTable(const std::string& text, AtmInformation& out);

// Makes an achievement's face from a sprite-frame name; may return null.
using AchievementFaceMaker = std::function<engine::Sprite*(const std::string& frameName)>;

// "achievement": one record per element, appended to out in file order: MoneyAchievement for
// type 0, LevelAchievement for 1, OtherAchievement for 2; other types are skipped, so the next
// one takes their place. Every record starts locked with the face frame ACHIEVEMENT_LOCKED_FRAME,
// and with a face from makeFace when one is given. Logs nothing.
bool loadAchievementTable(const std::string& text, engine::Array& out,
                          const AchievementFaceMaker& makeFace = nullptr);
