#pragma once

#include <string>
#include <vector>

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

// Each parse returns false, leaving the record untouched, when the text is not a JSON object (the
// empty text, damaged text and JSON of another shape such as [] or 42 included). Otherwise the
// record is filled afresh: a key missing from the text takes the default above (an empty list
// for a missing array), levels below zero become zero, times that are not finite become zero,
// money texts that are not plain digits become "0", and a value of the wrong JSON type counts as
// missing; each repair with one log line.
bool parseUserText(const std::string& text, SavedGame& game);
bool parseCounterText(const std::string& text, SavedCounter& counter);
bool parseStatusText(const std::string& text, std::vector<int>& statuses);

// How a load went: the file itself, its last good copy ("<name>.bak") because the file was
// missing, empty or damaged, or neither.
enum class LoadResult { LOADED, RESTORED, NONE };

// Through the scrambled file store. Before a save replaces a file that loads, that file is kept
// as "<name>.bak". A write that fails keeps the previous file and returns false
// (Utils::getLastWriteError says why). A load falls back to the .bak with one log line; a damaged
// file is kept as "<name>.damaged" (the newest DAMAGED_KEPT of them) before anything replaces it.
constexpr int DAMAGED_KEPT = 3;
bool saveUser(const SavedGame& game);
bool saveCounter(const SavedCounter& counter);
bool saveStatuses(const std::vector<int>& statuses);
LoadResult loadUser(SavedGame& game);
LoadResult loadCounter(SavedCounter& counter);
LoadResult loadStatuses(std::vector<int>& statuses);

// The digits of a money text with leading zeros removed, or "0" with one log line naming the key
// when the text is empty or holds anything but decimal digits.
std::string cleanAmount(const std::string& text, const char* key);

}  // namespace SaveCodec
