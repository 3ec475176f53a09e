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

// The shape of a save: each key the game has always written must be there with its JSON type. A
// file that lacks one is no save of this game ({} or a list where the game keeps an object would
// otherwise load as a new game and be saved over the good copy), so the whole file is damaged.
// The first problem found is kept to tell the player.
class Shape {
public:
    explicit Shape(std::string* problem) : problem_(problem) {}
    bool ok() const { return ok_; }

    JsonNode need(const JsonNode& object, const char* key, bool (JsonNode::*is)() const, const char* type) {
        const JsonNode node = object.member(key);
        if (node.isMissing()) {
            fail(std::string("\"") + key + "\" is missing");
        } else if (!(node.*is)()) {
            fail(std::string("\"") + key + "\" is not a " + type);
        }
        return node;
    }
    void fail(const std::string& problem) {
        if (ok_ && problem_) *problem_ = problem;
        ok_ = false;
    }

private:
    std::string* problem_;
    bool ok_ = true;
};

int readInt(Shape& shape, const JsonNode& object, const char* key) {
    return shape.need(object, key, &JsonNode::isNumber, "number").asInt(0);
}

int readLevel(Shape& shape, const JsonNode& object, const char* key) {
    const int value = readInt(shape, object, key);
    if (value >= 0) return value;
    engine::log("Save: %s %d is below zero, using 0", key, value);
    return 0;
}

float readTime(Shape& shape, const JsonNode& object, const char* key) {
    const float value = shape.need(object, key, &JsonNode::isNumber, "number").asFloat(0);
    if (std::isfinite(value)) return value;
    engine::log("Save: %s is out of range, using 0", key);
    return 0;
}

std::string readAmount(Shape& shape, const JsonNode& object, const char* key) {
    const JsonNode node = shape.need(object, key, &JsonNode::isString, "text of digits");
    return node.isString() ? SaveCodec::cleanAmount(node.asString("0"), key) : "0";
}

JsonNode readList(Shape& shape, const JsonNode& object, const char* key) {
    return shape.need(object, key, &JsonNode::isArray, "list");
}

// Only an object is a save; [] or 42 would otherwise pass for a game with every value at its default.
bool parseObject(JsonReader& reader, const std::string& text, Shape& shape) {
    if (!reader.parse(text)) {
        shape.fail(text.empty() ? "it is empty" : "it is not valid JSON");
        return false;
    }
    if (!reader.root().isObject()) {
        shape.fail("it is not a JSON object");
        return false;
    }
    return true;
}

std::string backupName(const char* fileName) {
    return std::string(fileName) + ".bak";
}

template <typename Record>
using Parser = bool (*)(const std::string&, Record&, std::string*);

// Whether the file as the store holds it parses.
template <typename Record>
bool storedFileLoads(const char* fileName, Parser<Record> parse) {
    if (!Utils::hasStoredFile(fileName)) return false;
    // Only asking: repairs were reported when the file was loaded.
    engine::LogCapture quiet;
    Record scratch;
    return parse(Utils::readFile(fileName, false, true), scratch, nullptr);
}

bool savesHeld = false;
bool readOnlyRun = false;

template <typename Record>
bool saveWithBackup(const char* fileName, const std::string& text, Parser<Record> parse) {
    if (savesHeld || readOnlyRun) return true;
    // A file that does not load is no earlier good copy: the .bak it would replace may be.
    if (storedFileLoads(fileName, parse)) Utils::keepCopy(fileName, backupName(fileName), 1);
    return Utils::writeFile(text, fileName, true);
}

template <typename Record>
SaveCodec::LoadResult loadWithBackup(const char* fileName, Record& record, Parser<Record> parse,
                                     const char* startsFrom, PlayerText* report) {
    const bool stored = Utils::hasStoredFile(fileName);
    std::string problem;
    if (parse(Utils::readFile(fileName, false, true), record, &problem)) return SaveCodec::LoadResult::LOADED;
    // Whatever happens next, the damaged bytes stay somewhere until the player deletes them.
    const std::string damaged = std::string(fileName) + ".damaged";
    const bool kept = stored && Utils::keepCopy(fileName, damaged, SaveCodec::DAMAGED_KEPT);
    const std::string backup = backupName(fileName);
    std::string backupProblem;
    const bool backupThere = Utils::hasStoredFile(backup);
    if (backupThere && parse(Utils::readFile(backup, false, true), record, &backupProblem)) {
        engine::log("Save: %s is %s, loaded the earlier copy %s", fileName,
                    stored ? ("damaged (" + problem + ")").c_str() : "missing or empty", backup.c_str());
        return SaveCodec::LoadResult::RESTORED;
    }
    if (!stored) return SaveCodec::LoadResult::NONE;
    // Never a silent reset: which file, what the game starts from, where the bytes are.
    PlayerText line;
    if (backupThere && kept)
        line = PlayerText(
            "{file} was damaged ({problem}) and so was {backup}; {outcome}. The damaged "
            "file is kept as {kept}.");
    else if (backupThere)
        line = PlayerText(
            "{file} was damaged ({problem}) and so was {backup}; {outcome}. The damaged "
            "file could not be kept.");
    else if (kept)
        line = PlayerText(
            "{file} was damaged ({problem}), with no earlier copy; {outcome}. The damaged "
            "file is kept as {kept}.");
    else
        line = PlayerText(
            "{file} was damaged ({problem}), with no earlier copy; {outcome}. The damaged "
            "file could not be kept.");
    // The parser's words are a programmer's: the same in every language.
    line.with("file", fileName)
        .with("problem", problem)
        .with("backup", backup)
        .with("outcome", PlayerText(startsFrom))
        .with("kept", damaged);
    engine::log("Save: %s", line.english().c_str());
    if (report) *report = line;
    return SaveCodec::LoadResult::DAMAGED;
}

}  // namespace

namespace SaveCodec {

void holdSaves(bool held) {
    savesHeld = held;
}

void setReadOnly(bool readOnly) {
    readOnlyRun = readOnly;
}

bool isReadOnly() {
    return readOnlyRun;
}

bool areSavesHeld() {
    return savesHeld || readOnlyRun;
}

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

bool parseUserText(const std::string& text, SavedGame& game, std::string* problem) {
    JsonReader reader;
    Shape shape(problem);
    if (!parseObject(reader, text, shape)) return false;
    const JsonNode root = reader.root();
    SavedGame parsed;
    const JsonNode characters = readList(shape, root, "characters");
    for (size_t i = 0; i < characters.count() && shape.ok(); ++i) {
        const JsonNode item = characters.element(i);
        if (!item.isObject()) {
            shape.fail("an entry of \"characters\" is not an object");
            break;
        }
        SavedCharacter c;
        c.characterId = readInt(shape, item, "characterId");
        c.level = readLevel(shape, item, "level");
        c.timeToNextUpgrade = readTime(shape, item, "timeToNextUpgrade");
        c.upgradeLevel = readLevel(shape, item, "upgrade-level");
        c.characterMoney = readAmount(shape, item, "characterMoney");
        const JsonNode earned = readList(shape, item, "upgradeLvlEarn");
        for (size_t k = 0; k < earned.count(); ++k) {
            const JsonNode amount = earned.element(k);
            if (!amount.isString()) {
                shape.fail("an entry of \"upgradeLvlEarn\" is not a text of digits");
                break;
            }
            c.upgradeLevelEarn.push_back(SaveCodec::cleanAmount(amount.asString("0"), "upgradeLvlEarn"));
        }
        parsed.characters.push_back(std::move(c));
    }
    parsed.money = readAmount(shape, root, "money");
    parsed.fingerLevel = readLevel(shape, root, "fingerLevel");
    parsed.fingerNextUpgrade = readTime(shape, root, "fingerNextUpgrade");
    parsed.fingerUpgradeLevel = readLevel(shape, root, "fingerUpgradeLevel");
    parsed.fingerBonusLevel = readLevel(shape, root, "fingerBonusLevel");
    parsed.atmBonusLevel = readLevel(shape, root, "atmBonusLevel");
    if (!shape.ok()) return false;
    game = std::move(parsed);
    return true;
}

bool parseCounterText(const std::string& text, SavedCounter& counter, std::string* problem) {
    JsonReader reader;
    Shape shape(problem);
    if (!parseObject(reader, text, shape)) return false;
    const JsonNode root = reader.root();
    SavedCounter parsed;
    parsed.totalMoney = readAmount(shape, root, "totalMoney");
    parsed.touchNumbers = readAmount(shape, root, "touchNumbers");
    parsed.touchMoney = readAmount(shape, root, "touchMoney");
    // Kept in single precision on the way in, as the file has always been read.
    parsed.timePlay = double(readTime(shape, root, "timePlay"));
    if (!shape.ok()) return false;
    counter = parsed;
    return true;
}

bool parseStatusText(const std::string& text, std::vector<int>& statuses, std::string* problem) {
    JsonReader reader;
    Shape shape(problem);
    if (!parseObject(reader, text, shape)) return false;
    const JsonNode list = readList(shape, reader.root(), "achievements");
    std::vector<int> parsed;
    for (size_t i = 0; i < list.count(); ++i) {
        const JsonNode status = list.element(i);
        if (!status.isNumber()) {
            shape.fail("an entry of \"achievements\" is not a number");
            break;
        }
        parsed.push_back(status.asInt(0));
    }
    if (!shape.ok()) return false;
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

LoadResult loadUser(SavedGame& game, PlayerText* report) {
    return loadWithBackup(SAVE_USER_FILE, game, &parseUserText, textMark("a new game starts"), report);
}

LoadResult loadCounter(SavedCounter& counter, PlayerText* report) {
    return loadWithBackup(SAVE_COUNTER_FILE, counter, &parseCounterText,
                          textMark("the statistics start from zero"), report);
}

LoadResult loadStatuses(std::vector<int>& statuses, PlayerText* report) {
    return loadWithBackup(SAVE_STATUS_FILE, statuses, &parseStatusText,
                          textMark("the achievements start as in a new game"), report);
}

}  // namespace SaveCodec
