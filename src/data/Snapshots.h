#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/PlayerText.h"

// Rotating backups of the whole game, as the genre's best keep them: besides each file's .bak, the
// three save files and the settings in the export text (SaveBundle), in the folder "backups" of
// the save folder. Taken every 10 minutes of play (the last 6 kept), every hour of play (the last
// 24) and every day of play (the last 7), and before each import, restore and new version of the
// game (the last 5 of each). Each is written the safe way (Utils::replaceFile); a snapshot is a
// few kilobytes, so the folder stays under a megabyte or so.
//
// A snapshot is named KIND-YYYYMMDD-HHMMSS.txt by the time (UTC) it was taken.
namespace Snapshots {

constexpr const char* FOLDER = "backups";
constexpr const char* BEFORE_IMPORT = "import";
constexpr const char* BEFORE_RESTORE = "restore";
constexpr const char* BEFORE_VERSION = "version";
// Of each kind taken before an import, a restore or a new version.
constexpr int EVENT_KEPT = 5;

struct Tier {
    const char* kind;
    double seconds;  // of play between two
    int kept;
};
// The ones taken by play time, shortest first: "10min", "hour", "day".
const std::vector<Tier>& tiers();

// One snapshot as the restore board and `cash-files backups` show it.
struct Info {
    std::string name;
    std::string kind;
    std::int64_t time = 0;  // when it was taken, seconds since 1970
    bool readable = false;  // false: damaged, with problem saying why
    std::string problem;
    std::string money = "0";
    double playTime = 0;
};

// The wall clock the names and times come from (tests put their own in; null restores it).
void setClock(std::function<std::int64_t()> clock);

// Keeps the game in the save folder as a snapshot of that kind and drops the oldest of the kind
// beyond what is kept. False with the reason (no readable game, a write that failed).
bool take(const std::string& folder, const std::string& kind, std::string& error);
// Called after every save of the counters with the play time they hold: takes the snapshots of
// play whose time has come. A play time that went back (a restore, an import) starts the count
// again from there. A snapshot that cannot be written is logged.
void afterSave(const std::string& folder, double playSeconds);
// Drops what afterSave remembers of a folder's snapshots, so it looks at the folder again.
void forget();

// Every snapshot in the folder, newest first.
std::vector<Info> list(const std::string& folder);
// Makes the snapshot the saved game in the folder, with SaveBundle::writeFolder's checks (all or
// nothing), the current game first kept as a "restore" snapshot. A damaged snapshot, an unknown
// name or a failure changes nothing and says why.
bool restore(const std::string& folder, const std::string& name, std::string& error);
bool restore(const std::string& folder, const std::string& name, PlayerText& error);
// Keeps a "version" snapshot when the game in the folder was last played by another version of
// the game than this one, and notes this version. False with the reason when that fails.
bool noteVersion(const std::string& folder, const std::string& version, std::string& error);

// "2027-01-03 06:29" in local time, and "3 h 20 min" of play, as the tool lists them (the restore
// board says the play time in the player's language).
std::string timeText(std::int64_t time);
std::string playText(double seconds);

}  // namespace Snapshots
