#include "data/Snapshots.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>

#include "data/FileStore.h"
#include "data/SaveBundle.h"
#include "data/SaveCodec.h"
#include "engine/Log.h"

namespace {

std::function<std::int64_t()>& wallClock() {
    static std::function<std::int64_t()> now;
    return now;
}

std::int64_t now() {
    return wallClock() ? wallClock()() : std::int64_t(std::time(nullptr));
}

std::string inFolder(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string backupsOf(const std::string& folder) {
    return inFolder(folder, Snapshots::FOLDER) + "/";
}

// The snapshot folder, made when missing; a link or a file there is no place to write to.
bool makeBackups(const std::string& folder, std::string& error) {
    const std::string path = inFolder(folder, Snapshots::FOLDER);
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) == 0) {
        if (S_ISDIR(entry.st_mode)) return true;
        error = std::string(Snapshots::FOLDER) + " in the save folder is not a folder";
        return false;
    }
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    error = std::string(Snapshots::FOLDER) + ": " + std::strerror(errno);
    return false;
}

std::string stamp(std::int64_t time) {
    const std::time_t t = std::time_t(time);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// KIND-YYYYMMDD-HHMMSS[-N].txt: the kind and the time, or false for any other name.
bool parseName(const std::string& name, std::string& kind, std::int64_t& time) {
    const size_t dash = name.find('-');
    if (dash == std::string::npos || dash == 0 || name.size() < dash + 20) return false;
    if (name.compare(name.size() - 4, 4, ".txt") != 0) return false;
    const std::string when = name.substr(dash + 1, 15);
    std::tm parts{};
    if (when[8] != '-' || std::sscanf(when.c_str(), "%4d%2d%2d-%2d%2d%2d", &parts.tm_year, &parts.tm_mon,
                                      &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec) != 6)
        return false;
    const std::string rest = name.substr(dash + 16, name.size() - 4 - dash - 16);
    if (!rest.empty() &&
        (rest[0] != '-' || rest.size() < 2 || rest.find_first_not_of("0123456789", 1) != std::string::npos))
        return false;
    kind = name.substr(0, dash);
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    time = std::int64_t(timegm(&parts));
    return true;
}

struct Entry {
    std::string name;
    std::string kind;
    std::int64_t time = 0;
};

// Newest first; of two taken in the same second, the later name first.
std::vector<Entry> entries(const std::string& folder) {
    std::vector<Entry> found;
    DIR* dir = ::opendir(backupsOf(folder).c_str());
    if (!dir) return found;
    while (const dirent* item = ::readdir(dir)) {
        Entry entry;
        entry.name = item->d_name;
        if (parseName(entry.name, entry.kind, entry.time)) found.push_back(entry);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        if (a.time != b.time) return a.time > b.time;
        if (a.name.size() != b.name.size()) return a.name.size() > b.name.size();
        return a.name > b.name;
    });
    return found;
}

int keptOf(const std::string& kind) {
    for (const Snapshots::Tier& tier : Snapshots::tiers())
        if (kind == tier.kind) return tier.kept;
    return Snapshots::EVENT_KEPT;
}

void prune(const std::string& folder, const std::string& kind) {
    int seen = 0;
    for (const Entry& entry : entries(folder)) {
        if (entry.kind != kind || ++seen <= keptOf(kind)) continue;
        const std::string path = backupsOf(folder) + entry.name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    }
}

// The saved game a snapshot text holds, or false with why.
bool readSnapshot(const std::string& path, SaveBundle::Files& files, std::string& error) {
    std::string text;
    if (!SaveBundle::readTextFile(path, text, error)) return false;
    SaveBundle::Files stored;
    return SaveBundle::decode(text, files, error, &stored);
}

// What afterSave knows of a folder: the play time of the newest snapshot of each tier.
struct Schedule {
    std::string folder;
    std::map<std::string, double> last;
};

Schedule& schedule() {
    static Schedule known;
    return known;
}

}  // namespace

namespace Snapshots {

const std::vector<Tier>& tiers() {
    static const std::vector<Tier> all = {{"10min", 600, 6}, {"hour", 3600, 24}, {"day", 86400, 7}};
    return all;
}

void setClock(std::function<std::int64_t()> clock) {
    wallClock() = std::move(clock);
}

bool take(const std::string& folder, const std::string& kind, std::string& error) {
    SaveBundle::Files files;
    if (!SaveBundle::readFolder(folder, files, error)) return false;
    if (!makeBackups(folder, error)) return false;
    // What a snapshot cut short by a kill left behind; one game per folder, so none is being written.
    Utils::removeStaleTemporariesIn(backupsOf(folder));
    const std::string base = kind + "-" + stamp(now());
    std::string name = base + ".txt";
    struct stat info {};
    for (int n = 2; ::lstat((backupsOf(folder) + name).c_str(), &info) == 0; ++n)
        name = base + "-" + std::to_string(n) + ".txt";
    if (!Utils::replaceFile(backupsOf(folder) + name, SaveBundle::encode(files) + "\n")) {
        error = std::string(FOLDER) + "/" + name + ": " + Utils::getLastWriteError();
        return false;
    }
    prune(folder, kind);
    return true;
}

void forget() {
    schedule() = Schedule();
}

void afterSave(const std::string& folder, double playSeconds) {
    Schedule& known = schedule();
    if (known.folder != folder) {
        known.folder = folder;
        known.last.clear();
        for (const Info& info : list(folder))
            if (info.readable && !known.last.count(info.kind)) known.last[info.kind] = info.playTime;
    }
    for (const Tier& tier : tiers()) {
        auto it = known.last.find(tier.kind);
        double last = it == known.last.end() ? 0 : it->second;
        // Played time that went back is a game put back: the count starts again from there.
        if (playSeconds < last) {
            known.last[tier.kind] = playSeconds;
            continue;
        }
        if (std::floor(playSeconds / tier.seconds) <= std::floor(last / tier.seconds)) continue;
        std::string error;
        if (!take(folder, tier.kind, error)) {
            engine::log("Backups: no %s snapshot: %s", tier.kind, error.c_str());
            continue;
        }
        known.last[tier.kind] = playSeconds;
    }
}

std::vector<Info> list(const std::string& folder) {
    std::vector<Info> all;
    for (const Entry& entry : entries(folder)) {
        Info info;
        info.name = entry.name;
        info.kind = entry.kind;
        info.time = entry.time;
        SaveBundle::Files files;
        info.readable = readSnapshot(backupsOf(folder) + entry.name, files, info.problem);
        if (info.readable) {
            engine::LogCapture quiet;
            SavedGame game;
            if (SaveCodec::parseUserText(files[SAVE_USER_FILE], game)) info.money = game.money;
            SavedCounter counter;
            if (files.count(SAVE_COUNTER_FILE) &&
                SaveCodec::parseCounterText(files[SAVE_COUNTER_FILE], counter))
                info.playTime = counter.timePlay;
        }
        all.push_back(std::move(info));
    }
    return all;
}

bool restore(const std::string& folder, const std::string& name, PlayerText& error) {
    std::string kind;
    std::int64_t time = 0;
    struct stat info {};
    const std::string path = backupsOf(folder) + name;
    if (!parseName(name, kind, time) || ::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = PlayerText("There is no backup {name}; nothing was changed.").with("name", name);
        return false;
    }
    // Read whole before anything else: keeping the current game may drop the oldest snapshot.
    std::string text;
    SaveBundle::Files files, stored;
    PlayerText problem;
    if (!SaveBundle::readTextFile(path, text, problem) ||
        !SaveBundle::decode(text, files, problem, &stored)) {
        error = PlayerText("The backup {name} is damaged ({problem}); nothing was changed.")
                    .with("name", name)
                    .with("problem", problem);
        return false;
    }
    SaveBundle::Files current;
    std::string none, why;
    if (SaveBundle::readFolder(folder, current, none) && !take(folder, BEFORE_RESTORE, why)) {
        error = PlayerText(
                    "Could not keep the current game as a backup first ({problem}); nothing was "
                    "changed.")
                    .with("problem", why);
        return false;
    }
    return SaveBundle::writeFolder(folder, files, error, &stored);
}

bool restore(const std::string& folder, const std::string& name, std::string& error) {
    PlayerText message;
    const bool ok = restore(folder, name, message);
    if (!ok) error = message.english();
    return ok;
}

bool noteVersion(const std::string& folder, const std::string& version, std::string& error) {
    const std::string path = backupsOf(folder) + "version";
    std::string noted;
    const bool known = SaveBundle::readTextFile(path, noted, error);
    if (known && noted == version + "\n") return true;
    SaveBundle::Files current;
    std::string none;
    if (SaveBundle::readFolder(folder, current, none) && !take(folder, BEFORE_VERSION, error)) return false;
    if (!makeBackups(folder, error)) return false;
    if (!Utils::replaceFile(path, version + "\n")) {
        error = std::string(FOLDER) + "/version: " + Utils::getLastWriteError();
        return false;
    }
    return true;
}

std::string timeText(std::int64_t time) {
    const std::time_t t = std::time_t(time);
    std::tm parts{};
    localtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

std::string playText(double seconds) {
    const long minutes = std::isfinite(seconds) && seconds > 0 ? long(seconds / 60) : 0;
    if (minutes < 1) return "under a minute";
    if (minutes < 60) return std::to_string(minutes) + " min";
    if (minutes < 24 * 60)
        return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
    return std::to_string(minutes / (24 * 60)) + " d " + std::to_string(minutes / 60 % 24) + " h";
}

}  // namespace Snapshots
