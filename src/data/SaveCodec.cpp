/*
 * Turns the saved records into JSON text and back, and keeps one earlier copy beside each file it
 * replaces. Building is plain concatenation; parsing goes through small read helpers that repair a
 * bad value on the spot and log it, so one bad value costs that value and not the file. The file
 * side is two templates, one for saving and one for loading, that take the parse function as an
 * argument, so both judge a stored file by the same test. A caller's record changes only when a
 * parse succeeds.
 */
#include "data/SaveCodec.h"

#include <cmath>
#include <cstdio>

#include "data/FileStore.h"
#include "data/JsonReader.h"
#include "engine/Log.h"

namespace {

std::string formatInt(int value) {
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// "%f" of a NaN or an infinity is not JSON, and one such value would make the whole file
// unreadable on the next start, so it is written as zero.
std::string formatTime(double value, const char* key) {
    if (!std::isfinite(value)) {
        engine::log("Save: %s is not a finite number, writing 0", key);
        value = 0;
    }
    // The first call only measures: 1.5 becomes "1.500000", size 8. A fixed buffer would not do,
    // since "%f" writes a very large double with over 300 digits.
    const int size = std::snprintf(nullptr, 0, "%f", value);
    std::string text(size_t(size), '\0');
    // The + 1 makes room for the terminator, which lands on the one the string already has;
    // without it the last digit would be cut off.
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    return text;
}

// A value that is there but of another JSON type than the key's is logged and counts as missing.
bool isWrongType(const JsonNode& node, bool wanted, const char* key, const char* type) {
    // A missing key is no error and gets no log line; the caller goes on and its accessor is given
    // the default.
    if (node.isMissing() || wanted) return false;
    engine::log("Save: %s is not a %s, using the default", key, type);
    return true;
}

int readInt(const JsonNode& object, const char* key, int fallback) {
    const JsonNode node = object.member(key);
    if (isWrongType(node, node.isNumber(), key, "number")) return fallback;
    return node.asInt(fallback);
}

// The fallback serves only a missing or mistyped key. A negative level becomes 0 even where the
// fallback is higher: fingerLevel falls back to 1, but -2 is read as 0.
int readLevel(const JsonNode& object, const char* key, int fallback) {
    const int value = readInt(object, key, fallback);
    if (value >= 0) return value;
    engine::log("Save: %s %d is below zero, using 0", key, value);
    return 0;
}

float readTime(const JsonNode& object, const char* key) {
    const JsonNode node = object.member(key);
    if (isWrongType(node, node.isNumber(), key, "number")) return 0;
    const float value = node.asFloat(0);
    // Only infinities and NaN are turned away; a negative time passes unchanged, and the upgrade
    // timers use one to say that no wait runs.
    if (std::isfinite(value)) return value;
    engine::log("Save: %s is out of range, using 0", key);
    return 0;
}

// Takes the node rather than an object and a key, so that it serves list elements as well as
// members.
std::string readAmount(const JsonNode& node, const char* key) {
    if (isWrongType(node, node.isString(), key, "text of digits")) return "0";
    return SaveCodec::cleanAmount(node.asString("0"), key);
}

// The list of that key; a value that is not a list counts as an empty one.
JsonNode readList(const JsonNode& object, const char* key) {
    const JsonNode node = object.member(key);
    if (isWrongType(node, node.isArray(), key, "list")) return {};
    return node;
}

// Only an object is a save; [] or 42 would otherwise pass for a game with every value at its default.
bool parseObject(JsonReader& reader, const std::string& text) {
    return reader.parse(text) && reader.root().isObject();
}

std::string backupName(const char* fileName) {
    return std::string(fileName) + ".bak";
}

template <typename Record>
using Parser = bool (*)(const std::string&, Record&);

// Whether the file as the store holds it parses.
template <typename Record>
bool storedFileLoads(const char* fileName, Parser<Record> parse) {
    // With nothing stored there is nothing to copy, so a first save makes no .bak.
    if (!Utils::hasStoredFile(fileName)) return false;
    // Only asking: repairs were reported when the file was loaded.
    engine::LogCapture quiet;
    // The parse needs a record to fill; only its verdict is used.
    Record scratch;
    return parse(Utils::readFile(fileName, false, true), scratch);
}

// No record is passed in, so Record is deduced from the parse function alone.
template <typename Record>
bool saveWithBackup(const char* fileName, const std::string& text, Parser<Record> parse) {
    // A file that does not load is no earlier good copy: the .bak it would replace may be.
    if (storedFileLoads(fileName, parse)) Utils::keepCopy(fileName, backupName(fileName), 1);
    // The write comes after the copy because it replaces the bytes the copy is made from.
    return Utils::writeFile(text, fileName, true);
}

template <typename Record>
SaveCodec::LoadResult loadWithBackup(const char* fileName, Record& record, Parser<Record> parse) {
    // Asked before the read, because reading a missing file can leave an empty one behind, which
    // would blur missing and damaged.
    const bool stored = Utils::hasStoredFile(fileName);
    if (parse(Utils::readFile(fileName, false, true), record)) return SaveCodec::LoadResult::LOADED;
    // Whatever happens next, the damaged bytes stay somewhere until the player deletes them.
    if (stored) Utils::keepCopy(fileName, std::string(fileName) + ".damaged", SaveCodec::DAMAGED_KEPT);
    const std::string backup = backupName(fileName);
    // On NONE the record still holds what the caller put in it, since a failed parse does not
    // touch it.
    if (!Utils::hasStoredFile(backup)) return SaveCodec::LoadResult::NONE;
    if (!parse(Utils::readFile(backup, false, true), record)) {
        engine::log("Save: %s and its copy %s are both damaged", fileName, backup.c_str());
        return SaveCodec::LoadResult::NONE;
    }
    engine::log("Save: %s is %s, loaded the earlier copy %s", fileName,
                stored ? "damaged" : "missing or empty", backup.c_str());
    // Nothing is written back here. The next save fills the main file again, and as long as that
    // file does not load, storedFileLoads keeps the save from replacing the good .bak.
    return SaveCodec::LoadResult::RESTORED;
}

}  // namespace

namespace SaveCodec {

std::string cleanAmount(const std::string& text, const char* key) {
    // Starting from the emptiness test makes "" fail like "-5", "1.5" or "1e9"; the loop alone
    // would let it through.
    bool digitsOnly = !text.empty();
    for (const char c : text) digitsOnly = digitsOnly && c >= '0' && c <= '9';
    if (!digitsOnly) {
        engine::log("Save: %s is not a whole number, using 0", key);
        return "0";
    }
    // "00120" has its first other digit at index 2 and gives "120"; "000" has none and gives "0".
    const size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
}

std::string buildUserText(const SavedGame& game) {
    // The keys must match those in parseUserText letter for letter, "upgrade-level" and
    // "upgradeLvlEarn" included: a key that differs would be read as missing and silently take its
    // default.
    std::string text = "{\"characters\":[";
    for (size_t i = 0; i < game.characters.size(); ++i) {
        const SavedCharacter& c = game.characters[i];
        if (i > 0) text += ",";
        text += "{\"characterId\":" + formatInt(c.characterId);
        text += ",\"level\":" + formatInt(c.level);
        text += ",\"timeToNextUpgrade\": " + formatTime(c.timeToNextUpgrade, "timeToNextUpgrade");
        text += ",\"upgrade-level\":" + formatInt(c.upgradeLevel);
        // Amounts go between the quotes unescaped, so they must hold no quote or backslash; the
        // digits that cleanAmount returns meet this.
        text += ",\"characterMoney\":\"" + c.characterMoney + "\"";
        text += ",\"upgradeLvlEarn\":[";
        for (size_t k = 0; k < c.upgradeLevelEarn.size(); ++k) {
            if (k > 0) text += ",";
            text += "\"" + c.upgradeLevelEarn[k] + "\"";
        }
        text += "]}";
    }
    text += "], \"money\": \"" + game.money;
    text += "\", \"fingerLevel\": " + formatInt(game.fingerLevel);
    text += ", \"fingerNextUpgrade\": " + formatTime(game.fingerNextUpgrade, "fingerNextUpgrade");
    text += ", \"fingerUpgradeLevel\": " + formatInt(game.fingerUpgradeLevel);
    text += ", \"fingerBonusLevel\": " + formatInt(game.fingerBonusLevel);
    text += ", \"atmBonusLevel\": " + formatInt(game.atmBonusLevel);
    text += "}";
    return text;
}

std::string buildCounterText(const SavedCounter& counter) {
    return "{\"totalMoney\":\"" + counter.totalMoney + "\",\"touchNumbers\":\"" + counter.touchNumbers +
           "\",\"touchMoney\":\"" + counter.touchMoney +
           "\",\"timePlay\":" + formatTime(counter.timePlay, "timePlay") + "}";
}

std::string buildStatusText(const std::vector<int>& statuses) {
    std::string text = "{\"achievements\": [";
    for (size_t i = 0; i < statuses.size(); ++i) {
        // {1, 0} gives "[1,\n0]". The line feed is plain JSON white space, and one of the
        // characters the scramble mask must not equal.
        if (i > 0) text += ",\n";
        text += formatInt(statuses[i]);
    }
    return text + "]}";
}

bool parseUserText(const std::string& text, SavedGame& game) {
    JsonReader reader;
    if (!parseObject(reader, text)) return false;
    const JsonNode root = reader.root();
    // Starts from the defaults, so a key missing from the text does not keep the caller's old
    // value.
    SavedGame parsed;
    const JsonNode characters = readList(root, "characters");
    for (size_t i = 0; i < characters.count(); ++i) {
        const JsonNode item = characters.element(i);
        SavedCharacter c;
        if (!item.isObject()) {
            engine::log("Save: an entry of characters is not an object, skipped");
            // A skipped entry leaves no gap: the characters after it move up one place, so they
            // are to be told apart by characterId and not by index.
            continue;
        }
        c.characterId = readInt(item, "characterId", 0);
        c.level = readLevel(item, "level", 0);
        c.timeToNextUpgrade = readTime(item, "timeToNextUpgrade");
        c.upgradeLevel = readLevel(item, "upgrade-level", 0);
        c.characterMoney = readAmount(item.member("characterMoney"), "characterMoney");
        const JsonNode earned = readList(item, "upgradeLvlEarn");
        for (size_t k = 0; k < earned.count(); ++k) {
            // A bad amount is kept as "0" rather than dropped, so the later upgrade steps stay at
            // their own index.
            c.upgradeLevelEarn.push_back(readAmount(earned.element(k), "upgradeLvlEarn"));
        }
        parsed.characters.push_back(std::move(c));
    }
    parsed.money = readAmount(root.member("money"), "money");
    parsed.fingerLevel = readLevel(root, "fingerLevel", 1);
    parsed.fingerNextUpgrade = readTime(root, "fingerNextUpgrade");
    parsed.fingerUpgradeLevel = readLevel(root, "fingerUpgradeLevel", 0);
    parsed.fingerBonusLevel = readLevel(root, "fingerBonusLevel", 0);
    parsed.atmBonusLevel = readLevel(root, "atmBonusLevel", 0);
    game = std::move(parsed);
    return true;
}

bool parseCounterText(const std::string& text, SavedCounter& counter) {
    JsonReader reader;
    if (!parseObject(reader, text)) return false;
    const JsonNode root = reader.root();
    SavedCounter parsed;
    parsed.totalMoney = readAmount(root.member("totalMoney"), "totalMoney");
    parsed.touchNumbers = readAmount(root.member("touchNumbers"), "touchNumbers");
    parsed.touchMoney = readAmount(root.member("touchMoney"), "touchMoney");
    // Kept in single precision on the way in, as the file has always been read.
    parsed.timePlay = double(readTime(root, "timePlay"));
    counter = parsed;
    return true;
}

bool parseStatusText(const std::string& text, std::vector<int>& statuses) {
    JsonReader reader;
    if (!parseObject(reader, text)) return false;
    const JsonNode list = readList(reader.root(), "achievements");
    std::vector<int> parsed;
    for (size_t i = 0; i < list.count(); ++i) {
        const JsonNode status = list.element(i);
        // A bad entry becomes 0 instead of being skipped, because a status belongs to its
        // achievement by position alone. Numbers are not checked for range here.
        parsed.push_back(
            isWrongType(status, status.isNumber(), "an achievement status", "number") ? 0 : status.asInt(0));
    }
    statuses = std::move(parsed);
    return true;
}

// The result is that of the write alone; whether a .bak was made does not show in it.
bool saveUser(const SavedGame& game) {
    return saveWithBackup(SAVE_USER_FILE, buildUserText(game), &parseUserText);
}

bool saveCounter(const SavedCounter& counter) {
    return saveWithBackup(SAVE_COUNTER_FILE, buildCounterText(counter), &parseCounterText);
}

bool saveStatuses(const std::vector<int>& statuses) {
    return saveWithBackup(SAVE_STATUS_FILE, buildStatusText(statuses), &parseStatusText);
}

// RESTORED also means that the record is filled, but from the earlier copy, so it may lack the
// latest progress.
LoadResult loadUser(SavedGame& game) {
    return loadWithBackup(SAVE_USER_FILE, game, &parseUserText);
}

LoadResult loadCounter(SavedCounter& counter) {
    return loadWithBackup(SAVE_COUNTER_FILE, counter, &parseCounterText);
}

LoadResult loadStatuses(std::vector<int>& statuses) {
    return loadWithBackup(SAVE_STATUS_FILE, statuses, &parseStatusText);
}

}  // namespace SaveCodec
