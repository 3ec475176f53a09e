#pragma once

#include <string>
#include <vector>

#include "data/PlayerText.h"

// The three save files in the writable directory, as plain records. The texts are built by hand
// from fixed pieces (so the spacing never changes between versions) and parsed back with a
// default for every missing key. These records know nothing of the live game objects; the model
// translates between the two and checks what only the design tables can tell (ids, list sizes).

constexpr const char* SAVE_USER_FILE = "user.dat";
constexpr const char* SAVE_COUNTER_FILE = "counter.dat";
constexpr const char* SAVE_STATUS_FILE = "statusAchievement.dat";

// Money amounts travel as plain decimal texts. A parsed one is always digits only with no
// leading zeros ("0" for zero), so it reads back as the value it shows.
struct SavedCharacter {
    int characterId = 0;
    int level = 0;
    float timeToNextUpgrade = 0;
    int upgradeLevel = 0;
    std::string characterMoney = "0";
    // The money earned at each upgrade step, lowest step first.
    std::vector<std::string> upgradeLevelEarn;
};

struct SavedGame {
    // In the order of the model's character dictionary.
    std::vector<SavedCharacter> characters;
    std::string money = "0";
    int fingerLevel = 1;
    float fingerNextUpgrade = 0;
    int fingerUpgradeLevel = 0;
    int fingerBonusLevel = 0;
    int atmBonusLevel = 0;
};

struct SavedCounter {
    std::string totalMoney = "0";
    std::string touchNumbers = "0";
    std::string touchMoney = "0";
    double timePlay = 0;
};

namespace SaveCodec {

std::string buildUserText(const SavedGame& game);
std::string buildCounterText(const SavedCounter& counter);
// The statuses in the order of the model's achievement list.
std::string buildStatusText(const std::vector<int>& statuses);

// Each parse returns false, leaving the record untouched and saying why in problem (when given),
// when the text is not a save of its kind: not JSON, not a JSON object, or lacking a key the game
// always writes, or holding it (or an entry of its lists) with another JSON type ({} and
// {"characters": {}} included). Otherwise the record is filled afresh: levels below zero become
// zero, times that are not finite become zero and money texts that are not plain digits become
// "0", each repair with one log line.
bool parseUserText(const std::string& text, SavedGame& game, std::string* problem = nullptr);
bool parseCounterText(const std::string& text, SavedCounter& counter, std::string* problem = nullptr);
bool parseStatusText(const std::string& text, std::vector<int>& statuses, std::string* problem = nullptr);

// How a load went: the file itself; its last good copy ("<name>.bak") because the file was
// missing, empty or damaged; nothing because there was no file (a first start); or nothing
// because the file was damaged and had no good copy (report then holds the one line, also
// logged, that names the file, what the game starts from and where the damaged bytes are kept).
enum class LoadResult { LOADED, RESTORED, NONE, DAMAGED };

// Through the scrambled file store. Before a save replaces a file that loads, that file is kept
// as "<name>.bak". A write that fails keeps the previous file and returns false
// (Utils::getLastWriteError says why). A load falls back to the .bak with one log line; a damaged
// file is kept as "<name>.damaged" (the newest DAMAGED_KEPT of them) before anything replaces it.
constexpr int DAMAGED_KEPT = 3;
// While held, the saves (these and the settings') write nothing and report success: between an
// import and the restart on it the running game must not write itself over the new one.
void holdSaves(bool held);
// A game started read-only holds the saves for its whole run (a restart does not end it).
void setReadOnly(bool readOnly);
bool isReadOnly();
// Held or read-only.
bool areSavesHeld();
bool saveUser(const SavedGame& game);
bool saveCounter(const SavedCounter& counter);
bool saveStatuses(const std::vector<int>& statuses);
LoadResult loadUser(SavedGame& game, PlayerText* report = nullptr);
LoadResult loadCounter(SavedCounter& counter, PlayerText* report = nullptr);
LoadResult loadStatuses(std::vector<int>& statuses, PlayerText* report = nullptr);

// The digits of a money text with leading zeros removed, or "0" with one log line naming the key
// when the text is empty or holds anything but decimal digits.
std::string cleanAmount(const std::string& text, const char* key);

}  // namespace SaveCodec
